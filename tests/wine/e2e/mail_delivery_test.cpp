// E-mail delivery of the real program under Wine, through the stand-ins for
// the maker's mailer and the system's MAPI library: what they received,
// against the log file of the same run.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_paths.h"
#include "program_fixture.h"

namespace e2e {
namespace {

using std::chrono::seconds;

constexpr char kMailerPath[] = "C:\\KORAVEL\\Service Tools\\RelayMail.exe";
constexpr char kMailerRecord[] = "C:\\KORAVEL\\Service Tools\\RelayMail.record";
constexpr char kMapiRecordFolder[] = "C:\\mapi-record";
constexpr char kMapiCalls[] = "C:\\mapi-record\\calls.txt";
constexpr char kMapiNote[] = "C:\\mapi-record\\note.bin";
constexpr char kToolsFolder[] = "C:\\test tools";
// Where the program must take the library from: the system folder.
constexpr char kSystemMapi[] = "C:\\windows\\syswow64\\mapi32.dll";
constexpr char kLoadedSystemMapi[] = "load c:\\windows\\system32\\mapi32.dll";
constexpr int kSendEmailId = 1001;
constexpr int kExitId = 1;
// The mailer runs on after the program; it only writes a line. With the
// gathering's own limit this keeps a case within the test's five minutes.
constexpr seconds kMailerTimeout{30};

constexpr char kUserTemp[] = R"(C:\\users\\[^\\]+\\Temp\\)";
constexpr char kDriveRoot[] = R"(c:\\)";

const std::string kLongRecipient = std::string(240, 'r') + "@koravel.example";
const std::string kLongSubject(250, 's');

std::string Literal(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string UserName() {
  const passwd* user = ::getpwuid(::geteuid());
  return user ? user->pw_name : "";
}

class MailDeliveryTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    session_.OverrideDll("mapi32", "n");
    session_.SetEnvironment("MAPI_STANDIN_DIR", kMapiRecordFolder);
    session_.CopyIn(std::string(kStandinsFolder) + "/mapi32.dll", kSystemMapi);
    // Copies beside the program and in the working directory are never loaded.
    InstallStandin("mapi32.dll", kProgramFolder);
    InstallStandin("mapi32.dll", kWorkFolder);
  }

  // The attachment is the report byte for byte, in the folder the pattern
  // matches; the empty temporary file its name was made with is gone.
  void ExpectAttachment(const std::string& path, const std::string& folderPattern) {
    EXPECT_TRUE(std::regex_match(path, std::regex(folderPattern + R"(ds_[0-9A-Fa-f]+\.tmp\.txt)")))
        << "attachment name: " << path;
    const std::string log = Log();
    ASSERT_FALSE(log.empty()) << "no log file";
    EXPECT_EQ(session_.ReadFile(path), log) << "the attachment differs from the report: " << path;
    const std::string temporary = path.substr(0, path.size() - 4);
    EXPECT_EQ(session_.ReadFile(temporary), std::nullopt)
        << "the empty temporary file is left behind: " << temporary;
  }
};

// Through the mailer beside the program.
struct MailerCase {
  const char* name;
  std::vector<std::string> arguments;
  // Sent with the Send E-mail button, then Exit, instead of "-send -quit".
  bool byButton;
  // The user's temporary folder is gone, so the delivery makes it itself.
  bool freshTemp;
  // What follows the quoted mailer path and a space, up to the attachment.
  std::string argumentsBeforeAttachment;
  const char* attachmentFolder;
};

class MailerDeliveryTest : public MailDeliveryTest,
                           public ::testing::WithParamInterface<MailerCase> {};

TEST_P(MailerDeliveryTest, MailerGetsTheArgumentsAndTheReportAsAttachment) {
  const MailerCase& param = GetParam();
  InstallStandin("RelayMail.exe", kProgramFolder);
  if (param.freshTemp) {
    const std::string temp = session_.HostPath("C:\\users\\" + UserName() + "\\Temp");
    ASSERT_GT(std::filesystem::remove_all(temp), 0u) << "no temporary folder at " << temp;
  }

  if (param.byButton) {
    const std::string clicker = InstallStandin("press_buttons.exe", kToolsFolder);
    std::vector<std::string> args = {kProgramPath};
    args.insert(args.end(), param.arguments.begin(), param.arguments.end());
    Subprocess program = session_.StartWine(args, session_.HostPath(kWorkFolder));
    const CommandResult clicked =
        session_.Wine({clicker, std::to_string(kSendEmailId), std::to_string(kExitId)},
                      session_.Root(), kGatheringTimeout);
    ASSERT_TRUE(clicked.finished && clicked.exitCode == 0)
        << "the clicks failed (" << clicked.exitCode << "): " << clicked.output;
    ASSERT_TRUE(program.Wait(seconds(30))) << "the program did not end after Exit";
    EXPECT_EQ(program.ExitCode(), 0);
  } else {
    RunWithArguments(param.arguments);
  }

  const std::optional<std::string> record = session_.WaitForFile(kMailerRecord, kMailerTimeout);
  ASSERT_TRUE(record) << "the mailer was not started";
  EXPECT_TRUE(session_.WaitForNoProcess("RelayMail.exe", kMailerTimeout));
  const std::string start = std::string("\"") + kMailerPath + "\" " + param.argumentsBeforeAttachment;
  ASSERT_EQ(record->substr(0, start.size()), start) << "mailer command line: " << *record;
  const std::string rest = record->substr(start.size());
  ASSERT_GE(rest.size(), 3u) << "mailer command line: " << *record;
  ASSERT_EQ(rest.substr(rest.size() - 3), "^#^")
      << "the argument string is not closed: " << *record;
  ExpectAttachment(rest.substr(0, rest.size() - 3), param.attachmentFolder);
  EXPECT_FALSE(session_.ReadFile(kMapiCalls)) << "MAPI was tried after the mailer";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MailerDeliveryTest,
    ::testing::Values(
        MailerCase{"Switches",
                   {"help@koravel.example", "Probe ^#^-attach^#^ x", "-send", "-disable_initialize",
                    "-disable_logon", "-quit"},
                   false,
                   false,
                   "^#^-disable_initialize^#^-disable_logon^#^-to^#^help@koravel.example"
                   "^#^-subject^#^Probe ^#^-attach^#^ x^#^-attach^#^",
                   kUserTemp},
        // A temporary folder the delivery has to make itself is not used.
        MailerCase{"FreshTemp",
                   {kLongRecipient, kLongSubject, "-send", "-quit"},
                   false,
                   true,
                   "^#^-to^#^" + kLongRecipient + "^#^-subject^#^" + kLongSubject + "^#^-attach^#^",
                   kDriveRoot},
        // The button ignores the disable switches of the command line.
        MailerCase{"Button",
                   {"help@koravel.example", "Probe", "-disable_initialize", "-disable_logon"},
                   true,
                   false,
                   "^#^-to^#^help@koravel.example^#^-subject^#^Probe^#^-attach^#^",
                   kUserTemp}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the system's MAPI library, when there is no mailer.
struct MapiCase {
  const char* name;
  const char* sendMailResult;
  std::vector<std::string> arguments;
  // Each call the library recorded after its loading, as a pattern; a group
  // in one of them is the path of the attachment sent as a file.
  std::vector<std::string> calls;
};

class MapiDeliveryTest : public MailDeliveryTest,
                         public ::testing::WithParamInterface<MapiCase> {};

TEST_P(MapiDeliveryTest, LibraryGetsTheCallsAndTheReportAsNote) {
  const MapiCase& param = GetParam();
  session_.SetEnvironment("MAPI_STANDIN_SENDMAIL", param.sendMailResult);
  RunWithArguments(param.arguments);

  const std::optional<std::string> calls = session_.ReadFile(kMapiCalls);
  ASSERT_TRUE(calls) << "MAPI was not called";
  const std::vector<std::string> lines = Lines(*calls);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Lowered(lines[0]), kLoadedSystemMapi) << "library loaded: " << lines[0];
  ASSERT_EQ(lines.size(), param.calls.size() + 1) << "MAPI calls:\n" << *calls;
  std::string attachment;
  for (size_t i = 0; i < param.calls.size(); ++i) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(lines[i + 1], match, std::regex(param.calls[i])))
        << "call " << i + 1 << ": " << lines[i + 1] << "\nexpected: " << param.calls[i];
    if (match.size() > 1) attachment = match[1];
  }
  EXPECT_EQ(session_.ReadFile(kMapiNote), Log()) << "the note text differs from the report";
  if (!attachment.empty()) ExpectAttachment(attachment, kUserTemp);
}

std::string SendMailCall(const std::string& subject, const std::string& address,
                         const std::string& result) {
  return Literal("MAPISendMail session=0 window=0 flags=9 reserved=0 subject='" + subject +
                 "' type=null originator=null messageFlags=0 recipients=1 files=0 class=1 "
                 "name=null address='" + address + "' result=" + result);
}

const std::string kInitialize = Literal("MAPIInitialize init=null");
const std::string kLogon =
    Literal("MAPILogon window=0 profile='' password=null flags=9 reserved=0 result=0");
const std::string kLogoff = Literal("MAPILogoff session=24149 window=0 flags=0 reserved=0");
const std::string kUninitialize = Literal("MAPIUninitialize");
const std::string kUnload = Literal("unload");

INSTANTIATE_TEST_SUITE_P(
    Cases, MapiDeliveryTest,
    ::testing::Values(
        MapiCase{"Note",
                 "0",
                 {"help@koravel.example", "Probe", "-send", "-quit"},
                 {kInitialize, kLogon, SendMailCall("Probe", "help@koravel.example", "0"), kLogoff,
                  kUninitialize, kUnload}},
        // The user cancelled in the mail client: nothing is sent as a file.
        MapiCase{"Abort",
                 "1",
                 {"help@koravel.example", "Probe", "-send", "-quit"},
                 {kInitialize, kLogon, SendMailCall("Probe", "help@koravel.example", "1"), kLogoff,
                  kUninitialize, kUnload}},
        // Any other failure sends the report as a file; texts are cut to 199.
        MapiCase{"Fallback",
                 "2",
                 {kLongRecipient, kLongSubject, "-send", "-disable_initialize", "-disable_logon",
                  "-quit"},
                 {SendMailCall(kLongSubject.substr(0, 199), kLongRecipient.substr(0, 199), "2"),
                  Literal("MAPISendDocuments window=0 delimiters=';' paths='") + "([^']+)" +
                      Literal("' names='' reserved=0"),
                  kUnload}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
