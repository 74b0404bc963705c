#include "fault_sweep/documented_outcomes.h"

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

const std::vector<DocumentedFailure> kDocumentedFailures = {
    // The scanning software counts as not running when no mutex came back.
    {"mutex.Create", 10, 1, Placement::kBegins,
     "\r\nNow ultrasound scanning software is not running.\r\n"},
    // The update agent's object cannot be created; the line follows the
    // operating-system section.
    {"windows_update.CreateAutomaticUpdates", 1, 1, Placement::kHolds,
     "Windows Updates: cannot initialize.\r\n"},
    // Any step of opening WMI failing: an empty inventory, so the warning and
    // the summary lines stand in its place.
    {"wmi.EnterMultithreadedApartment", 12, 1, Placement::kBegins, kWmiUnavailable},
    {"wmi.InitializeSecurity", 12, 1, Placement::kBegins, kWmiUnavailable},
    {"wmi.CreateLocator", 12, 1, Placement::kBegins, kWmiUnavailable},
    {"wmi.ConnectServer", 12, 1, Placement::kBegins, kWmiUnavailable},
    {"wmi.SetProxyBlanket", 12, 1, Placement::kBegins, kWmiUnavailable},
    // The classic reader: the Application log cannot be opened, and nothing
    // follows; the System log cannot be opened, and the block ends there.
    {"event_logs.Open", 23, 1, Placement::kEnds,
     "*** WARNING: Failed to open Application event log.\r\n"},
    {"event_logs.Open", 23, -1, Placement::kEnds,
     "!* WARNING: Failed to open System event log.\r\n"},
    // A device's status query failing prints no problem line under it; the
    // listing goes on.
    {"device_setup.NodeStatus", 14, 0, Placement::kDropsALine, "^ Status code (dec): "},
    {"device_setup.NodeStatus", 15, 0, Placement::kDropsALine, "^ Status code (dec): "},
    {"device_setup.NodeStatus", 16, 0, Placement::kDropsALine, "^ Status code (dec): "},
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
  }
  return false;
}

bool IsCallOf(const DocumentedFailure& failure, const Gathering& clean, uint64_t call) {
  if (clean.StepOf(call) != failure.step || std::string(failure.call) != clean.calls[call - 1]) {
    return false;
  }
  std::vector<uint64_t> same;
  const uint64_t first = failure.step == 0 ? 1 : clean.callsAfter[failure.step - 1] + 1;
  for (uint64_t at = first; at <= clean.callsAfter[failure.step]; ++at) {
    if (std::string(failure.call) == clean.calls[at - 1]) same.push_back(at);
  }
  if (failure.occurrence == 0) return true;
  const size_t index = failure.occurrence < 0 ? same.size() - 1 : failure.occurrence - 1;
  return index < same.size() && same[index] == call;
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
