// Reports taken from a mailbox: the scanner PC's report mailed each way the
// program sends it (and forwarded, replied to, re-saved as UTF-16) reads as
// the report file does; a message without a report is counted, a damaged
// one is said and the others are still read, from a Maildir or an mbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_file_store.h"
#include "triage/input/code_page.h"
#include "triage/input/report_bytes.h"
#include "triage/mail_fixtures.h"
#include "triage/run_command.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

constexpr char kAttachmentName[] = "ds_1A2B.tmp.txt";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class MailIntakeTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    // Started in a folder of a name beyond ASCII: the report holds a byte
    // of code page 1252 that a wrong charset would change.
    fake::FileStore().currentDirectory = "C:\\Users\\J\xFCrgen\\Desktop";
    report_ = GatherWholeReport();
    ASSERT_NE(report_.find("J\xFCrgen"), std::string::npos);
    reportFile_ = folder_.Write(kAttachmentName, report_);
  }

  // A Maildir of these messages, by their file names (in cur/ unless the
  // name begins with "new/").
  std::string Maildir(const std::vector<std::pair<std::string, std::string>>& messages) {
    const std::string box = folder_.Path("Maildir");
    for (const char* sub : {"cur", "new", "tmp"}) std::filesystem::create_directories(box + "/" + sub);
    for (const auto& [name, bytes] : messages)
      folder_.Write("Maildir/" + (name.rfind("new/", 0) == 0 ? name : "cur/" + name), bytes);
    return box;
  }

  MailHeaders Headers(const std::string& id, const std::string& subject) {
    MailHeaders headers;
    headers.messageId = "<" + id + "@hospital.example>";
    headers.subject = subject;
    return headers;
  }

  std::string Mapi(const std::string& id) {
    return MapiMessage(Headers(id, "Lumora II case 123456"), report_);
  }
  std::string Mailer(const std::string& id) {
    return MailerMessage("<" + id + "@hospital.example>",
                         MailerRecord("Lumora II case 123456",
                                      std::string("C:\\Users\\tech\\AppData\\Local\\Temp\\") +
                                          kAttachmentName),
                         report_);
  }

  TempFolder folder_;
  std::string report_;
  std::string reportFile_;
};

// Each way support gets the report: the triage of the mail's part is the
// triage of the report file, finding for finding and line for line.
TEST_F(MailIntakeTest, EachWayAReportIsMailedReadsAsTheReportFile) {
  // The report as Notepad re-saves it in UTF-16.
  const triage::TextEncoding utf16 = triage::TextEncoding::kUtf16Le;
  const std::string utf16Bytes =
      triage::ByteOrderMark(utf16) +
      triage::EncodedReportPiece(triage::CodePage::Find(1252)->ToUtf8(report_), utf16);
  const struct {
    const char* way;
    std::string message;
    const char* part;
  } cases[] = {
      {"the MAPI note, a windows-1252 quoted-printable flowed body", Mapi("mapi-1"), "body"},
      {"the mailer's file, a base64 attachment", Mailer("relay-1"), kAttachmentName},
      {"a UTF-16 attachment",
       MailerMessage("<u16@hospital.example>",
                     MailerRecord("Lumora II", "C:\\Temp\\report-utf16.txt"), utf16Bytes),
       "report-utf16.txt"},
      {"the MAPI message forwarded",
       ForwardedMessage(Headers("fwd-1", "Fwd: Lumora II case 123456"), Mapi("mapi-1")), "body"},
      {"a reply quoting the note, the mailer's file kept",
       ReplyMessage(Headers("re-1", "Re: Lumora II case 123456"), report_, kAttachmentName,
                    report_),
       kAttachmentName},
  };
  const CommandRun file = RunCommand({reportFile_});
  ASSERT_EQ(file.exitCode, 1) << file.err;  // the scanner PC has a critical finding
  for (const auto& test : cases) {
    SCOPED_TRACE(test.way);
    const std::string box = Maildir({{"1.eml", test.message}});
    const CommandRun mail = RunCommand({"--from-mail", box});
    EXPECT_EQ(mail.exitCode, 1) << mail.err;
    EXPECT_EQ(mail.err, "");
    const std::string name = box + "/cur/1.eml [" + test.part + "]";
    EXPECT_EQ(mail.out, Replaced(file.out, reportFile_, name) + box +
                            ": 1 messages: 1 reports, 0 with no report, 0 damaged\n");
    std::filesystem::remove_all(box);
  }
}

// A Maildir and an mbox of the same messages read alike: the report is
// triaged, the HTML-only message and the one without a report are counted,
// the damaged one is one line, and the exit code is 2 for it.
TEST_F(MailIntakeTest, MessagesWithoutAReportAreCountedAndADamagedOneIsSaid) {
  MailHeaders plain = Headers("plain-1", "Lumora II: no report here");
  const std::string noReport = "From: " + plain.from + "\r\nSubject: " + plain.subject +
                               "\r\nMessage-ID: " + plain.messageId +
                               "\r\nContent-Type: text/plain\r\n\r\nFrom the ward: SYSTEM "
                               "INFORMATION follows tomorrow.\r\n";
  const std::vector<std::pair<std::string, std::string>> messages = {
      {"1.eml", HtmlOnlyMessage(Headers("html-1", "Lumora II"))},
      {"2.eml", TruncatedMessage(Headers("cut-1", "Lumora II"), report_)},
      {"3.eml", Mailer("relay-1")},
      {"new/4.eml", noReport}};
  std::vector<std::string> inOrder;
  for (const auto& message : messages) inOrder.push_back(message.second);
  const std::string mbox = folder_.Write("support.mbox", Mbox(inOrder));
  const std::string box = Maildir(messages);
  const struct {
    std::string mailbox, html, damaged, report, noReport;
  } layouts[] = {
      {box, box + "/cur/1.eml", box + "/cur/2.eml", box + "/cur/3.eml", box + "/new/4.eml"},
      {mbox, mbox + "#1", mbox + "#2", mbox + "#3", mbox + "#4"},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.mailbox);
    const CommandRun run = RunCommand({"--from-mail", layout.mailbox});
    EXPECT_EQ(run.exitCode, 2);
    // One line, whatever GMime makes of where the part stops.
    EXPECT_EQ(run.err.rfind("diagsnap-triage: " + layout.damaged + ": a damaged message: ", 0), 0u)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.out.find(layout.html + ": no report (HTML body)\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(layout.noReport + ": no report\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(layout.report + " [" + kAttachmentName + "]:118: critical: device.problem"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(layout.mailbox +
                           ": 4 messages: 1 reports, 2 with no report, 1 damaged\n"),
              std::string::npos)
        << run.out;
  }
}

// The summary of a mailbox counts a report mailed twice once.
TEST_F(MailIntakeTest, TheSummaryCountsAReportMailedTwiceOnce) {
  const std::string box = Maildir({{"1.eml", Mailer("relay-1")}, {"2.eml", Mailer("relay-2")}});
  const CommandRun run = RunCommand({"--summary", "--from-mail", box});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.out.find("\n1 reports of 1 PCs, 1 copies of a report counted once\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(box + ": 2 messages: 2 reports, 0 with no report, 0 damaged\n"),
            std::string::npos)
      << run.out;
}

TEST_F(MailIntakeTest, TheCommandLineTakesAMailboxInsteadOfReports) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--from-mail", "box", reportFile_}, "--from-mail reads the mailbox, not REPORTs"},
      {{"--from-mail", "box", "--redact", "out"}, "--redact copies report files, not mail"},
      {{"--case-pattern", "x", reportFile_}, "--case-pattern needs --from-mail MAILBOX"},
      {{"--from-mail", "box", "--diff"}, "--from-mail does not go with --diff"},
      {{"--store", "s.sqlite", "--case", "1", reportFile_},
       "--case goes with --history or --summary of the stored reports"},
  };
  for (const auto& test : cases) {
    const CommandRun run = RunCommand(test.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, std::string("diagsnap-triage: ") + test.error + "; see --help\n");
  }
  const std::string box = Maildir({{"1.eml", Mapi("mapi-1")}});
  const CommandRun badPattern = RunCommand({"--from-mail", box, "--case-pattern", "(["});
  EXPECT_EQ(badPattern.exitCode, 2);
  EXPECT_EQ(badPattern.err.rfind("diagsnap-triage: --case-pattern is not a pattern: ([ (", 0), 0u)
      << badPattern.err;
  const CommandRun noBox = RunCommand({"--from-mail", folder_.Path("none")});
  EXPECT_EQ(noBox.exitCode, 2);
  EXPECT_EQ(noBox.err, "diagsnap-triage: " + folder_.Path("none") + ": no Maildir or mbox file there\n");
}

}  // namespace
}  // namespace triage_test
