#include "unit/fault_sweep/documented_outcomes.h"

#include "platform/fake/fake_windows_update.h"
#include "unit/fault_sweep/listing_items.h"

namespace fault_sweep {

const char kWmiUnavailable[] =
    "\r\nWARNING. WMI information not available. Will use other methods.\r\n";

namespace {

// How each step begins, whatever failed in it: its header, or the text that
// stands for the whole section when it could not be gathered.
struct Beginning {
  std::string text;
  bool whole = false;  // the step's whole text
};
const std::vector<std::vector<Beginning>> kStepBeginnings = {
    {{"\r\nSYSTEM INFORMATION 2.2\r\n\r\n"}},
    {{"*** Operating System *** \r\n\r\n"}, {"Cannot get OS information."}},
    {{"\r\n*** Microsoft .NET Framework *** \r\n"}},
    {{"\r\n*** Microsoft Visual C++ Redistributable Setups ***\r\n"}},
    {{"\r\n*** DirectX *** \r\n"}},
    {{"\r\n*** Internet Explorer *** \r\n"}},
    {{"\r\n*** Windows Installer (MSI Installer) *** \r\n"}},
    {{"\r\n*** Logical Disks *** \r\n"}},
    {{"*** Memory ***\r\n"}},
    {{"\r\n*** Directories ***\r\n"}},
    {{"\r\nNow ultrasound scanning software is running.\r\n", true},
     {"\r\nNow ultrasound scanning software is not running.\r\n", true}},
    {{"\r\n*** User account ***\r\n"}},
    {{"\r\n*** WMI INFORMATION ***\r\n"}, {kWmiUnavailable}},
    // A class that cannot be resolved or enumerated lists nothing, header
    // included; the tree follows.
    {{"\r\n\r\n*** Universal Serial Bus controllers *** \r\n"}, {"\r\n\r\n"}},
    {{"\r\n*** Sound, video and game controllers *** \r\n"}, {"\r\n", true}},
    {{"\r\n*** Imaging devices *** \r\n"}, {"\r\n", true}},
    {{"\r\n*** Other devices *** \r\n"}, {"\r\n", true}},
    {{"\r\n*** Registry Classes Information ***\r\n"}},
    {{"\r\n*** Files Information ***\r\n"}},
    {{"\r\n*** Installed Software Information ***\r\n"}},
    // No list of processes by either way: no section at all.
    {{"\r\n*** Running Processes ***\r\n"}, {"\r\n", true}},
    {{"\r\n*** 4D ***\r\n"}},
    // The product's logs: nothing, or the first log found.
    {{"", true},
     {"\r\n==========================================\r\n"},
     {"\r\n*** Log File 2 ***\r\n"},
     {"\r\n*** Quorra Log File ***\r\n"}},
    // The event logs: their sections follow, or nothing when WMI cannot be
    // opened.
    {{"\r\n"}},
};

}  // namespace

bool BeginsAsDocumented(int step, const std::string& text) {
  for (const Beginning& beginning : kStepBeginnings[step]) {
    if (beginning.whole ? text == beginning.text : text.rfind(beginning.text, 0) == 0) {
      return true;
    }
  }
  return false;
}

namespace {

constexpr Modes kOnce = Modes::kOnce;
constexpr Modes kForGood = Modes::kForGood;
constexpr Modes kBoth = Modes::kBoth;

const char kNoUser[] =
    "User privilegies: unknown\r\n"
    "WARNING. Please ensure that is used user account with Administrator privilegies.\r\n";
const char kUnknownInstaller[] =
    "*** Windows Installer (MSI Installer) *** \r\nVersion: unknown\r\n";

}  // namespace

const std::vector<DocumentedFailure> kDocumentedFailures = {
    // Filling the version record fails when both version queries fail: the
    // section is that one text, and the updates text follows it directly.
    {{"os_version.GetVersionExtended", 1, 1}, kForGood, Placement::kBegins,
     "Cannot get OS information.Windows Updates: "},
    // Each failure of the update agent replaces the whole updates text; the
    // driver ends it with a line end. Without COM the first creation fails.
    {{"windows_update.EnterComApartment", 1}, kBoth, Placement::kEnds,
     "\r\nWindows Updates: cannot initialize.\r\n"},
    {{"windows_update.CreateAutomaticUpdates", 1}, kBoth, Placement::kEnds,
     "\r\nWindows Updates: cannot initialize.\r\n"},
    {{"windows_update.ServiceEnabled", 1}, kBoth, Placement::kEnds,
     "\r\nWindows Updates: cannot get service status.\r\n"},
    {{"windows_update.CreateAutomaticUpdates2", 1}, kBoth, Placement::kEnds,
     "\r\nWindows Updates: cannot get IAutomaticUpdates2 interface.\r\n"},
    {{"windows_update.Results", 1}, kBoth, Placement::kEnds,
     "\r\nWindows Updates: cannot get results of updates.\r\n"},
    // The installer library's version cannot be read, whichever step of the
    // read fails.
    {{"libraries.SystemFolder", 6}, kBoth, Placement::kEnds, kUnknownInstaller},
    {{"libraries.Load", 6}, kBoth, Placement::kEnds, kUnknownInstaller},
    {{"libraries.Path", 6}, kBoth, Placement::kEnds, kUnknownInstaller},
    {{"version_resources.Read", 6}, kBoth, Placement::kEnds, kUnknownInstaller},
    // The memory query failing: four lines of 0 MB.
    {{"memory_status.QueryStatus", 8}, kBoth, Placement::kEnds,
     "*** Memory ***\r\nRAM Total: 0 MB\r\nRAM Free: 0 MB\r\nRAM + swap Total: 0 MB\r\n"
     "RAM + swap Free: 0 MB\r\n"},
    // The scanning software counts as not running when no mutex came back.
    {{"mutex.Create", 10, 1}, kBoth, Placement::kBegins,
     "\r\nNow ultrasound scanning software is not running.\r\n"},
    // A user name that cannot be obtained or looked up; an elevation type
    // that cannot be read (the prompt level is still judged).
    {{"accounts.UserName", 11, 1}, kBoth, Placement::kHolds, kNoUser},
    {{"accounts.LocalUserPrivilege", 11, 1}, kBoth, Placement::kHolds, kNoUser},
    {{"accounts.TokenElevationType", 11}, kBoth, Placement::kEnds,
     "UAC: status unknown\r\n"
     "UAC level: Please turn off Windows UAC or set its value to Never notify.\r\n"},
    // Any step of opening WMI failing: an empty inventory, so the warning and
    // the summary lines stand in its place; so too a display configuration
    // that cannot be read (the availability test fails).
    {{"wmi.EnterMultithreadedApartment", 12, 1}, kBoth, Placement::kBegins, kWmiUnavailable},
    {{"wmi.InitializeSecurity", 12, 1}, kBoth, Placement::kBegins, kWmiUnavailable},
    {{"wmi.CreateLocator", 12, 1}, kBoth, Placement::kBegins, kWmiUnavailable},
    {{"wmi.ConnectServer", 12, 1}, kBoth, Placement::kBegins, kWmiUnavailable},
    {{"wmi.SetProxyBlanket", 12, 1}, kBoth, Placement::kBegins, kWmiUnavailable},
    {{"wmi.ExecQuery", 12, 3}, kBoth, Placement::kBegins, kWmiUnavailable},
    // The USB controller query failing still writes the USB warning.
    {{"wmi.ExecQuery", 12, 7}, kOnce, Placement::kHolds,
     "Check if computer really has USB 2.0 port and its drivers are properly installed !\r\n"},
    // A string descriptor that cannot be read: its label and "=; ".
    {{"usb_io.DescriptorFromNodeConnection", 13, 0, "code_page.FromUtf16"}, kOnce,
     Placement::kInChange, "]=; "},
    // A device's status query failing prints no problem line under it; the
    // listing goes on.
    {{"device_setup.NodeStatus", 14}, kOnce, Placement::kDropsALine, "^ Status code (dec): "},
    {{"device_setup.NodeStatus", 15}, kOnce, Placement::kDropsALine, "^ Status code (dec): "},
    {{"device_setup.NodeStatus", 16}, kOnce, Placement::kDropsALine, "^ Status code (dec): "},
    // A component that seems missing, one that does not load (the load test
    // of a module that loads, after its version is read or without it).
    {{"disk.Attributes", 18, 0, "libraries.Load"}, kBoth, Placement::kInChange,
     "\r\nFile NOT FOUND.\r\n\r\n"},
    {{"disk.Attributes", 18, 0, "disk.AttributeData"}, kBoth, Placement::kInChange,
     "\r\nFile NOT FOUND.\r\n\r\n"},
    {{"libraries.Load", 18, 0, "disk.AttributeData", "version_resources.Read"}, kBoth,
     Placement::kInChange, " LoadLibrary: FAILED. \r\n"},
    {{"libraries.Load", 18, 0, "disk.AttributeData", "disk.Attributes"}, kBoth,
     Placement::kInChange, "\r\n LoadLibrary: FAILED. \r\n"},
    // A process that cannot be opened: its caret line holds the threads only.
    {{"process_status.Open", 20, 0, "process_status.Memory"}, kOnce, Placement::kInChange,
     "\r\n^\tThreads: "},
    // The 4D check library cannot be loaded, or lacks its entry.
    {{"libraries.Load", 21, 1}, kBoth, Placement::kEnds,
     "RUR4D Requirements: cannot load RURCheckSystem.dll\r\n"},
    {{"libraries.RawEntry", 21, 1}, kBoth, Placement::kEnds,
     "RUR4D Requirements: cannot get address of RUR_CheckSystem\r\n"},
    // The classic reader: the Application log cannot be opened, and nothing
    // follows; the System log cannot be opened, and the block ends there.
    {{"event_logs.Open", 23, 1}, kBoth, Placement::kEnds,
     "*** WARNING: Failed to open Application event log.\r\n"},
    {{"event_logs.Open", 23, -1}, kBoth, Placement::kEnds,
     "!* WARNING: Failed to open System event log.\r\n"},
};

const std::vector<DocumentedAnswer> kDocumentedAnswers = {
    {"the update service is disabled", [] { fake::WindowsUpdateAgent().serviceEnabled = false; },
     1, Placement::kEnds, "\r\nWindows Updates: service disabled.\r\n"},
};

namespace {

// `text` without its first line that begins with `start`.
std::string WithoutALine(const std::string& text, const std::string& start, size_t from) {
  const size_t at = text.find("\n" + start, from);
  if (at == std::string::npos) return text;
  const size_t end = text.find('\n', at + 1);
  return text.substr(0, at + 1) + (end == std::string::npos ? "" : text.substr(end + 1));
}

// Whether `text` is `clean` without one of its lines that begin with `start`.
bool DropsOneLine(const std::string& text, const std::string& clean, const std::string& start) {
  for (size_t from = 0; (from = clean.find("\n" + start, from)) != std::string::npos; ++from) {
    if (WithoutALine(clean, start, from) == text) return true;
  }
  return text == clean;  // a device without a problem line to lose
}

}  // namespace

bool Placed(const std::string& text, const std::string& clean, const DocumentedFailure& failure) {
  const std::string& part = failure.text;
  switch (failure.placement) {
    case Placement::kDropsALine:
      return DropsOneLine(text, clean, part);
    case Placement::kBegins:
      return text.rfind(part, 0) == 0;
    case Placement::kHolds:
      return text.find(part) != std::string::npos;
    case Placement::kEnds:
      return text.size() >= part.size() &&
             text.compare(text.size() - part.size(), part.size(), part) == 0;
    case Placement::kInChange:
      // With a line either side, so that a text that begins or ends with a
      // line end is seen whole.
      return text != clean && ChangedPart(text, clean, 1).find(part) != std::string::npos;
  }
  return false;
}

bool IsCallOf(const DocumentedFailure& failure, const Gathering& clean, uint64_t call,
              fake::FaultPoint::Mode mode) {
  const bool once = mode == fake::FaultPoint::Mode::kOnce;
  if (failure.modes != Modes::kBoth && (failure.modes == Modes::kOnce) != once) return false;
  return IsCallAt(failure.at, clean, call);
}

namespace {

// A failure the report carries on to a later step on purpose, and why. (The
// day-window retries of the event logs share one fetch of the events, so a
// fault in it reaches every retry; they are all of step 23, the step the
// fault falls in.)
struct Carry {
  int from;
  int to;
  const char* reason;
};
const std::vector<Carry> kCarries = {
    {12, kLastStep,
     "A WMI inventory shorter than 10 characters marks WMI as unavailable; the event logs "
     "are then read through the classic reader as well."},
};

}  // namespace

bool Carried(int from, int to, const Gathering& run, const Gathering& clean) {
  for (const Carry& carry : kCarries) {
    if (carry.from == from && carry.to == to && run.wmiAvailable != clean.wmiAvailable) {
      return true;
    }
  }
  return false;
}

}  // namespace fault_sweep
