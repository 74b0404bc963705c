// --redact: copies of a hospital PC's reports without its personal data,
// read by the triage with the same findings as the originals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_process.h"
#include "platform/fake/fake_wmi.h"
#include "triage/fleet/fleet_finding.h"
#include "triage/fleet/redaction.h"
#include "triage/input/code_page.h"
#include "triage/layout/report_texts.h"
#include "triage/run_command.h"
#include "triage/scan/triage.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

constexpr char kProductLog[] = "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt";
// Code page 1252: u and o with diaeresis.
constexpr char kUser[] = "J\xFCrgen";
constexpr char kHost[] = "WARD3-PC";
constexpr char kPatient[] = "Maria Schr\xF6" "der";
constexpr char kMail[] = "jane.doe@st-mary.example.org";
constexpr char kIpv4[] = "192.168.1.20";  // the printer's port
constexpr char kIpv6[] = "fe80::1c2d:3e4f:5a6b:7c8d";
constexpr char kMacs[2][18] = {"A4:BB:6D:12:34:56", "DC:71:96:AB:CD:EF"};

std::string Utf16(const std::string& utf8) {
  std::string wide;
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    unsigned code = byte;
    if (byte >= 0xC0 && i + 1 < utf8.size()) {
      code = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      i += 2;
    } else {
      ++i;
    }
    wide += static_cast<char>(code & 0xFF);
    wide += static_cast<char>(code >> 8);
  }
  return wide;
}

// Every form a value can take in a report: the report's code page, UTF-8
// as a product log may write it, UTF-16 as a re-saved report holds it.
std::vector<std::string> Encodings(const std::string& cp1252) {
  const std::string utf8 = triage::CodePage::Find(1252)->ToUtf8(cp1252);
  return {cp1252, utf8, Utf16(utf8)};
}

using FindingKey = std::tuple<std::string, std::string, uint64_t>;

std::vector<FindingKey> Findings(const std::string& path) {
  std::vector<FindingKey> keys;
  for (const triage::Finding& finding : triage::TriageFile(path, false).findings)
    keys.emplace_back(triage::FindingCode(finding), triage::SeverityName(finding.severity),
                      triage::FindingLine(finding));
  return keys;
}

class RedactionTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    fake::FileStore().currentDirectory = std::string("C:\\Users\\") + kUser + "\\Desktop";
    fake::FileStore().AddFolder(fake::FileStore().currentDirectory);
    fake::Process().words = {std::string("\\\\") + kHost + "\\tools\\diagsnap.exe"};
    InstallProgram("{5F00-REMOTE}",
                   std::string("Lumora Remote Link (") + kMail + ", gateway " + kIpv6 + ")", "1.0");
    // Values learned elsewhere in the report, here in other spellings and
    // settings: upper case in UTF-8, quoted, before an apostrophe, after a
    // no-break space, with a port, in a URL, as an IPv6 form.
    InstallProgram("{5F01-VIEWER}",
                   "Viewer of J\xC3\x9CRGEN, \xABwebadmin\xBB, webadmin\x92s, Dr.\xA0webadmin "
                   "(IP 192.168.1.20:3389, http://192.168.1.20:8080/x, ::ffff:192.168.1.20)",
                   "2.0");
    InstallProgram("{5F02-ADMIN}", "Admin tool (run as WARD3-PC\\webadmin)", "1.0");
    fake::FileStore().AddFile(kProductLog, std::string("2020-04-22 14:03:10 Exam opened: patient ") +
                                               kPatient + ", born 1961-03-02\r\n"
                                               "2020-04-22 14:03:11 Sent to " + kMail + " via " +
                                               kIpv6 + "\r\n2020-04-22 14:03:12 Operator J\xC3\xBCrgen\r\n"
                                               "Current date and time: patient " + kPatient + "\r\n");
    original_ = folder_.Write("diagsnap.log", GatherWholeReport());
  }

  std::string Redact(const std::vector<std::string>& options, const std::string& report) {
    std::vector<std::string> args = {"--redact", folder_.Path("out")};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(report);
    const CommandRun run = RunCommand(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return folder_.Path("out") + "/" + "diagsnap.log";
  }

  TempFolder folder_;
  std::string original_;
};

TEST_F(RedactionTest, NoByteOfThePersonalDataIsLeftAndFindingsStay) {
  const std::string report = ReadBytes(original_);
  const std::vector<std::string> values = {kUser, kHost, kPatient, kMail, kIpv4, kIpv6,
                                           kMacs[0], kMacs[1], "webadmin", "J\xC3\x9CRGEN"};
  for (const std::string& value : values)
    ASSERT_NE(report.find(value), std::string::npos) << "the fixture lacks " << value;

  const std::string copyPath = Redact({"--redact-map", folder_.Path("map.txt")}, original_);
  const std::string copy = ReadBytes(copyPath);
  for (const std::string& value : values)
    for (const std::string& encoded : Encodings(value))
      EXPECT_EQ(copy.find(encoded), std::string::npos) << value;
  EXPECT_EQ(Findings(copyPath), Findings(original_));
  // Lines keep their numbers: the copy has as many line ends.
  EXPECT_EQ(std::count(copy.begin(), copy.end(), '\n'),
            std::count(report.begin(), report.end(), '\n'));
  EXPECT_NE(copy.find("C:\\Users\\user-1\\Desktop"), std::string::npos);
  EXPECT_NE(copy.find("\\\\host-1\\tools\\diagsnap.exe"), std::string::npos);
  EXPECT_NE(copy.find("-> mac-1"), std::string::npos);
  EXPECT_NE(copy.find(std::string(triage::kProductLogPlaceholder) + "\r\n" +
                      triage::kProductLogPlaceholder + "\r\n"),
            std::string::npos);

  const std::string map = ReadBytes(folder_.Path("map.txt"));
  EXPECT_EQ(std::filesystem::status(folder_.Path("map.txt")).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_NE(map.find(std::string("user-1\t") + kUser + "\n"), std::string::npos);
  EXPECT_NE(map.find(std::string("mail-1\t") + kMail + "\n"), std::string::npos);
}

TEST_F(RedactionTest, AReportSavedAsUtf16IsRedactedInUtf16) {
  const std::string utf8 = triage::CodePage::Find(1252)->ToUtf8(ReadBytes(original_));
  std::filesystem::create_directories(folder_.Path("unicode"));
  const std::string report =
      folder_.Write("unicode/diagsnap.log", std::string("\xFF\xFE") + Utf16(utf8));
  const std::string copyPath = Redact({}, report);
  const std::string copy = ReadBytes(copyPath);
  EXPECT_EQ(copy.substr(0, 2), "\xFF\xFE");
  for (const std::string& value : {std::string(kUser), std::string(kHost), std::string(kMacs[0]),
                                   std::string(kPatient), std::string(kMail)})
    for (const std::string& encoded : Encodings(value))
      EXPECT_EQ(copy.find(encoded), std::string::npos) << value;
  EXPECT_NE(copy.find(Utf16("C:\\Users\\user-1\\Desktop")), std::string::npos);
  EXPECT_EQ(Findings(copyPath), Findings(report));
}

// A report far longer than what is read of it at a time, its lines and
// values across every place where one reading ends and the next begins,
// saved in the code page and as UTF-16.
TEST_F(RedactionTest, ALongReportIsCopiedWholeWithEveryValueReplaced) {
  const auto Count = [](const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  };
  constexpr int kLines = 20000;
  std::string added;
  for (int i = 0; i < kLines; ++i)
    added += "2020.04.23  07:01:10 : Winlogon : " + std::string(i % 41, ' ') + kUser +
             " logged on ; \r\n";
  const std::string utf8 =
      triage::CodePage::Find(1252)->ToUtf8(ReadBytes(original_) + added);
  std::filesystem::create_directories(folder_.Path("long"));
  struct Saved {
    std::string bytes, line, lineEnd;
  };
  const std::vector<Saved> saved = {
      {ReadBytes(original_) + added, "user-1 logged on ; \r\n", "\r\n"},
      {std::string("\xFF\xFE") + Utf16(utf8), Utf16("user-1 logged on ; \r\n"), Utf16("\r\n")}};
  for (const auto& [bytes, line, lineEnd] : saved) {
    const std::string report = folder_.Write("long/diagsnap.log", bytes);
    const std::string copy = ReadBytes(Redact({"--force"}, report));
    EXPECT_EQ(Count(copy, line), static_cast<size_t>(kLines));
    for (const std::string& encoded : Encodings(kUser))
      EXPECT_EQ(copy.find(encoded), std::string::npos);
    EXPECT_EQ(Count(copy, lineEnd), Count(bytes, lineEnd)) << "every line stays";
  }
}

// The files copied are the ones the triage reads as reports: the title on
// one of the first five lines, none of them overlong, in any encoding.
TEST_F(RedactionTest, TheFilesCopiedAreTheOnesTheTriageTakesForReports) {
  const auto BigEndian = [](std::string wide) {
    for (size_t i = 0; i + 1 < wide.size(); i += 2) std::swap(wide[i], wide[i + 1]);
    return wide;
  };
  const std::string title = "SYSTEM INFORMATION 2.2\r\n";
  const std::vector<std::string> files = {
      "\r\n" + title,
      "\r\n\r\n\r\n\r\n" + title,
      "\r\n\r\n\r\n\r\n\r\n" + title,
      "\xEF\xBB\xBF" + title,
      "\xFF\xFE" + Utf16("\r\n" + title),
      "\xFE\xFF" + BigEndian(Utf16("\r\n" + title)),
      "\xFE\xFF" + BigEndian(Utf16("\r\n\r\n\r\n\r\n\r\n" + title)),
      std::string(5000, 'x') + "\r\n" + title,
      "\r\n" + std::string(4096, 'x') + "\r\n" + title,
      "SYSTEM INFORMATION",
      "",
  };
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string name = "file" + std::to_string(i) + ".log";
    const std::string path = folder_.Write(name, files[i]);
    const bool report = RunCommand({path}).exitCode != 2;
    const CommandRun run = RunCommand({"--redact", folder_.Path("titles"), path});
    EXPECT_EQ(run.exitCode == 0, report) << i << ": " << run.err;
    EXPECT_EQ(std::filesystem::exists(folder_.Path("titles/" + name)), report) << i;
  }
}

// Without WMI the classic reader's block follows the product log: the
// warning before it is the program's, and stays as it is.
TEST_F(RedactionTest, TheFallBackWarningAfterAProductLogIsKept) {
  fake::Wmi().failingStep = fake::WmiOpenStep::kConnect;
  const std::string report = folder_.Write("nowmi.log", GatherWholeReport());
  const CommandRun run = RunCommand({"--redact", folder_.Path("out"), report});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string copy = ReadBytes(folder_.Path("out/nowmi.log"));
  for (const char* line : {triage::kClassicFallbackLine1, triage::kClassicFallbackLine2,
                           triage::kClassicFallbackLine3})
    EXPECT_NE(copy.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
  EXPECT_NE(copy.find(triage::kProductLogPlaceholder), std::string::npos);
  EXPECT_EQ(Findings(folder_.Path("out/nowmi.log")), Findings(report));
}

TEST_F(RedactionTest, WithoutAMapOptionNoTableIsWrittenAnywhere) {
  const std::string copy = Redact({}, original_);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path("out")),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(Findings(copy), Findings(original_));
}

TEST_F(RedactionTest, KeptProductLogsHaveTheirValuesReplacedToo) {
  const std::string copy = ReadBytes(Redact({"--keep-product-logs"}, original_));
  EXPECT_NE(copy.find("Sent to mail-1 via ip-"), std::string::npos);
  EXPECT_NE(copy.find(std::string("patient ") + kPatient), std::string::npos)
      << "a patient's name has no shape; only the placeholder removes it";
  EXPECT_EQ(copy.find(kMail), std::string::npos);
  EXPECT_NE(copy.find("Operator user-1\r\n"), std::string::npos) << "its UTF-8 spelling";
}

TEST_F(RedactionTest, ReportsOfOneCallShareTheirPseudonymsSoTheyStillCompare) {
  ClearProbeProblem();
  std::filesystem::create_directories(folder_.Path("later"));
  const std::string later = folder_.Write("later/diagsnap.log", GatherWholeReport());
  const CommandRun run = RunCommand({"--redact", folder_.Path("out"), original_, later});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string first = ReadBytes(folder_.Path("out/diagsnap.log"));
  const std::string second = ReadBytes(folder_.Path("out/diagsnap-2.log"));
  EXPECT_NE(second.find("-> mac-1"), std::string::npos);
  EXPECT_NE(second.find("C:\\Users\\user-1\\Desktop"), std::string::npos);

  const CommandRun diff = RunCommand(
      {"--diff", folder_.Path("out/diagsnap.log"), folder_.Path("out/diagsnap-2.log")});
  EXPECT_NE(diff.out.find("Status code (dec): 39"), std::string::npos) << diff.out;
  EXPECT_EQ(diff.out.find("user-"), std::string::npos) << diff.out;
}

TEST_F(RedactionTest, AFileThatIsNoReportIsNotCopiedAndFailsTheRun) {
  const std::string notes = folder_.Write("notes.txt", "call back at 10\r\n");
  const CommandRun run = RunCommand({"--redact", folder_.Path("out"), notes, original_});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("notes.txt"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder_.Path("out/diagsnap.log")));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("out/notes.txt")));
}

// The lines of a copy that hold free text no shape finds a name in, each
// said in the form of a finding, and counted with the values replaced.
TEST_F(RedactionTest, TheLinesLeftToReadAreSaidOrWrittenToAFile) {
  const CommandRun run = RunCommand({"--redact", folder_.Path("out"), original_});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string copyPath = folder_.Path("out/diagsnap.log");
  const std::string copy = ReadBytes(copyPath);
  const size_t viewer = copy.find("Viewer of user-1");
  ASSERT_NE(viewer, std::string::npos);
  const auto lineOf = [&copy](size_t at) {
    return std::to_string(std::count(copy.begin(), copy.begin() + static_cast<long>(at), '\n') + 1);
  };
  EXPECT_NE(run.out.find(copyPath + ":" + lineOf(viewer) + ": note: redaction: a software name"),
            std::string::npos)
      << run.out;
  const size_t device = copy.find("Lumora II Probe");
  ASSERT_NE(device, std::string::npos);
  EXPECT_NE(run.out.find(copyPath + ":" + lineOf(device) + ": note: redaction: a device name"),
            std::string::npos);
  const long notes = std::count(run.out.begin(), run.out.end(), '\n') - 1;
  EXPECT_GT(notes, 2);
  // The summary: values replaced, the two removed product-log lines... and
  // as many lines to read as were said.
  EXPECT_NE(run.out.find(" lines left to read"), std::string::npos);
  EXPECT_NE(run.out.find(", " + std::to_string(notes) + " lines left to read"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find(" 0 values replaced"), std::string::npos) << run.out;

  const CommandRun listed = RunCommand({"--redact", folder_.Path("out2"), "--redact-review",
                                        folder_.Path("review.txt"), original_});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out.find("note: redaction"), std::string::npos) << listed.out;
  const std::string review = ReadBytes(folder_.Path("review.txt"));
  EXPECT_EQ(std::count(review.begin(), review.end(), '\n'), notes);
  EXPECT_NE(review.find(folder_.Path("out2/diagsnap.log") + ":" + lineOf(viewer) +
                        ": note: redaction: a software name"),
            std::string::npos);
}

TEST_F(RedactionTest, TheMapIsMadeOwnerOnlyAndReplacesNothingUnasked) {
  namespace fs = std::filesystem;
  const std::string map = folder_.Write("map.txt", "kept\n");
  const std::string victim = folder_.Write("victim.txt", "victim\n");
  fs::create_symlink(victim, folder_.Path("link.txt"));
  for (const std::string& path : {map, folder_.Path("link.txt")}) {
    const CommandRun run = RunCommand({"--redact", folder_.Path("out"), "--redact-map", path, original_});
    EXPECT_EQ(run.exitCode, 2) << path;
    EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder_.Path("out/diagsnap.log"))) << "no copy before the map";
  }
  EXPECT_EQ(ReadBytes(map), "kept\n");
  const CommandRun forced = RunCommand(
      {"--redact", folder_.Path("out"), "--redact-map", folder_.Path("link.txt"), "--force", original_});
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_EQ(ReadBytes(victim), "victim\n");
  EXPECT_FALSE(fs::is_symlink(folder_.Path("link.txt")));
  EXPECT_EQ(fs::status(folder_.Path("link.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(ReadBytes(folder_.Path("link.txt")).find(std::string("user-1\t") + kUser),
            std::string::npos);
}

TEST_F(RedactionTest, CopiesAreMadeNewBesideNothingTheyShouldNotTouch) {
  namespace fs = std::filesystem;
  const std::string report = ReadBytes(original_);
  fs::create_directories(folder_.Path("inbox/sub"));
  folder_.Write("inbox/diagsnap.log", report);
  folder_.Write("inbox/sub/diagsnap.log", report);

  // A folder's reports keep their places below the folder's name.
  CommandRun run = RunCommand({"--redact", folder_.Path("out"), folder_.Path("inbox")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(folder_.Path("out/inbox/diagsnap.log")));
  EXPECT_TRUE(fs::exists(folder_.Path("out/inbox/sub/diagsnap.log")));
  // Copies that are there are kept unless --force.
  run = RunCommand({"--redact", folder_.Path("out"), folder_.Path("inbox")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
  EXPECT_EQ(RunCommand({"--redact", folder_.Path("out"), "--force", folder_.Path("inbox")}).exitCode, 0);

  // The output inside a folder: the output is not read as reports.
  run = RunCommand({"--redact", folder_.Path("inbox/out"), folder_.Path("inbox")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  run = RunCommand({"--redact", folder_.Path("inbox/out"), "--force", folder_.Path("inbox")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("2 copies in"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(folder_.Path("inbox/out/inbox/out")));

  // A folder named as the output of its own parent: its reports would be
  // their own copies; even --force leaves them, and the parent's report.
  for (const bool force : {false, true}) {
    std::vector<std::string> args = {"--redact", folder_.Path("inbox"), folder_.Path("inbox/sub")};
    if (force) args.insert(args.begin() + 2, "--force");
    run = RunCommand(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(ReadBytes(folder_.Path("inbox/sub/diagsnap.log")), report);
    EXPECT_EQ(ReadBytes(folder_.Path("inbox/diagsnap.log")), report);
  }

  // A link planted in the output is not followed, for a file or a folder.
  const std::string victim = folder_.Write("victim.txt", "victim\n");
  fs::create_directories(folder_.Path("planted"));
  fs::create_symlink(victim, folder_.Path("planted/diagsnap.log"));
  fs::create_directory_symlink(folder_.Path("inbox"), folder_.Path("planted/inbox"));
  for (const std::string& argument : {original_, folder_.Path("inbox")}) {
    run = RunCommand({"--redact", folder_.Path("planted"), argument});
    EXPECT_EQ(run.exitCode, 2) << argument;
  }
  EXPECT_EQ(ReadBytes(victim), "victim\n");
  EXPECT_EQ(ReadBytes(folder_.Path("inbox/diagsnap.log")), report);
}

}  // namespace
}  // namespace triage_test
