// Reports taken from a mailbox into the store, on both engines: each report
// once, each mail it came by an arrival of it; a message read before is not
// read again; the case in the subject filters --history and the summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_store.h"
#include "triage/engines/test_stores.h"
#include "triage/mail_fixtures.h"
#include "triage/store_files.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

constexpr char kPc[] = "A4:BB:6D:12:34:56";

class MailArrivalsTest : public ScannerPcTest, public testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    // A byte of code page 1252 in the report, which the body's charset
    // must bring through.
    fake::FileStore().currentDirectory = "C:\\Users\\J\xFCrgen\\Desktop";
    report_ = GatherWholeReport();
    reportFile_ = folder_.Write("ds_1A2B.tmp.txt", report_);
    store_ = MakeTestStore(GetParam(), folder_);
    store_->Make();
  }
  ProgramRun Run(const std::vector<std::string>& args) { return ProgramRun(folder_.Path(""), args); }

  std::string Maildir(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& messages) {
    const std::string box = folder_.Path(name);
    for (const char* sub : {"cur", "new", "tmp"}) std::filesystem::create_directories(box + "/" + sub);
    for (const auto& [file, bytes] : messages) folder_.Write(name + "/cur/" + file, bytes);
    return box;
  }
  static MailHeaders Headers(const std::string& id, const std::string& subject) {
    MailHeaders headers;
    headers.messageId = "<" + id + "@hospital.example>";
    headers.subject = subject;
    return headers;
  }
  static std::string Mailer(const std::string& id, const std::string& subject,
                            const std::string& report) {
    return MailerMessage("<" + id + "@hospital.example>",
                         MailerRecord(subject, "C:\\Users\\tech\\AppData\\Local\\Temp\\ds_1A2B.tmp.txt"),
                         report);
  }

  TempFolder folder_;
  std::string report_, reportFile_;
  std::unique_ptr<TestStore> store_;
};

// The report stored from its file gains the mailer's message and its
// forward as two arrivals; the next run reads only the message it has not
// read, and a message delivered again is not read again.
TEST_P(MailArrivalsTest, AReportMailedTwiceIsOneReportWithTwoArrivals) {
  ProgramRun file = Run({"--store", store_->Argument(), reportFile_});
  ASSERT_EQ(file.Wait(), 0) << file.err();
  const std::string relay = Mailer("relay-1", "Lumora II case 123456", report_);
  const std::string box = Maildir(
      "Maildir", {{"1.eml", relay},
                  {"2.eml", ForwardedMessage(Headers("fwd-1", "Fwd: Lumora II Case 123456"), relay)},
                  {"3.eml", HtmlOnlyMessage(Headers("html-1", "Lumora II"))}});
  ProgramRun first = Run({"--store", store_->Argument(), "--from-mail", box});
  ASSERT_EQ(first.Wait(), 0) << first.err();
  EXPECT_NE(first.out().find(box + ": 3 messages: 2 reports (0 stored, 2 already there), 1 with "
                                   "no report, 0 read before, 0 damaged\n"),
            std::string::npos)
      << first.out();
  EXPECT_EQ(store_->One("SELECT count(*) FROM reports"), "1");
  EXPECT_EQ(store_->Column("SELECT message_id || '|' || sent_at || '|' || sender || '|' || subject "
                           "|| '|' || case_number || '|' || part FROM arrivals ORDER BY message_id"),
            (std::vector<std::string>{
                "fwd-1@hospital.example|2026-12-29 09:00:00|Field Technician "
                "<tech@hospital.example>|Fwd: Lumora II Case 123456|123456|ds_1A2B.tmp.txt",
                "relay-1@hospital.example|2026-12-29 09:00:00|Field Technician "
                "<tech@hospital.example>|Lumora II case 123456|123456|ds_1A2B.tmp.txt"}));
  EXPECT_EQ(store_->One("SELECT count(*) FROM arrivals a JOIN reports r ON r.id = a.report_id "
                        "WHERE a.digest = r.digest AND r.file_name = '" + reportFile_ + "'"),
            "2");

  // The same message delivered once more, and one new.
  folder_.Write("Maildir/cur/4.eml", relay);
  folder_.Write("Maildir/cur/5.eml", Mailer("relay-2", "Lumora II", report_));
  ProgramRun again = Run({"--store", store_->Argument(), "--from-mail", box});
  ASSERT_EQ(again.Wait(), 0) << again.err();
  EXPECT_NE(again.out().find(box + ": 5 messages: 1 reports (0 stored, 1 already there), 1 with "
                                   "no report, 3 read before, 0 damaged\n"),
            std::string::npos)
      << again.out();
  EXPECT_EQ(store_->One("SELECT count(*) FROM arrivals"), "3");
  EXPECT_EQ(store_->One("SELECT coalesce(case_number, 'null') FROM arrivals WHERE message_id = "
                        "'relay-2@hospital.example'"),
            "");
}

// The MAPI note, a windows-1252 quoted-printable flowed body, is stored as
// the report file's text, line for line and byte for byte.
TEST_P(MailArrivalsTest, TheMapiBodyIsStoredAsTheReportFilesText) {
  ProgramRun file = Run({"--store", store_->Argument(), reportFile_});
  ASSERT_EQ(file.Wait(), 0) << file.err();
  const std::string box =
      Maildir("Maildir", {{"1.eml", MapiMessage(Headers("mapi-1", "Lumora II"), report_)}});
  ProgramRun mail = Run({"--store", store_->Argument(), "--from-mail", box});
  ASSERT_EQ(mail.Wait(), 0) << mail.err();
  const auto sections = [this](const std::string& file) {
    return store_->Column("SELECT s.first_line || ' ' || s.title || ' ' || s.body FROM "
                          "report_sections s JOIN reports r ON r.id = s.report_id WHERE "
                          "r.file_name = '" + file + "' ORDER BY s.ordinal");
  };
  const auto fromFile = sections(reportFile_);
  ASSERT_GT(fromFile.size(), 10u);
  EXPECT_EQ(sections(box + "/cur/1.eml [body]"), fromFile);
  EXPECT_NE(store_->One("SELECT count(*) FROM report_sections WHERE body LIKE '%J\xC3\xBCrgen%'"),
            "0");
}

// The case in the subject, by the default pattern or one given, is what
// --case filters the history and the summary by; the mail's texts are
// shown escaped.
TEST_P(MailArrivalsTest, TheCaseFiltersTheHistoryAndTheSummary) {
  fake::Clock().now = {2020, 4, 26, 9, 0, 0};
  ClearProbeProblem();
  const std::string later = GatherWholeReport();
  const std::string first = Maildir(
      "first", {{"1.eml", Mailer("relay-1", "=?utf-8?q?Lumora_II_case_111111_=1B]0;x=07?=",
                                 report_)}});
  const std::string second =
      Maildir("second", {{"1.eml", Mailer("relay-2", "Lumora II REF-ab77", later)}});
  ProgramRun byDefault = Run({"--store", store_->Argument(), "--from-mail", first});
  ASSERT_EQ(byDefault.Wait(), 0) << byDefault.err();
  ProgramRun byPattern = Run({"--store", store_->Argument(), "--from-mail", second,
                              "--case-pattern", "REF-([A-Z]{2}[0-9]+)"});
  ASSERT_EQ(byPattern.Wait(), 0) << byPattern.err();
  EXPECT_EQ(store_->Column("SELECT case_number FROM arrivals ORDER BY case_number"),
            (std::vector<std::string>{"111111", "ab77"}));

  ProgramRun history =
      Run({"--store", store_->Argument("engineer"), "--history", kPc, "--case", "111111"});
  ASSERT_EQ(history.Wait(), 0) << history.err();
  EXPECT_NE(history.out().find("2020-04-24 08:46:30  " + first + "/cur/1.eml [ds_1A2B.tmp.txt]\n"
                               "  mailed 2026-12-29 09:00:00 by Field Technician "
                               "<tech@hospital.example>: Lumora II case 111111 \\x1B]0;x\\x07 "
                               "(case 111111)\n"),
            std::string::npos)
      << history.out();
  EXPECT_EQ(history.out().find(second), std::string::npos) << history.out();
  EXPECT_EQ(history.out().find('\x1b'), std::string::npos);

  ProgramRun summary = Run({"--store", store_->Argument("engineer"), "--summary", "--case", "ab77"});
  EXPECT_EQ(summary.Wait(), 1) << summary.err();
  EXPECT_NE(summary.out().find("\n1 reports of 1 PCs\n"), std::string::npos) << summary.out();
  EXPECT_NE(summary.out().find(second + "/cur/1.eml"), std::string::npos) << summary.out();
  EXPECT_EQ(summary.out().find(first + "/cur/1.eml"), std::string::npos) << summary.out();

  ProgramRun none = Run({"--store", store_->Argument("engineer"), "--history", kPc, "--case", "1"});
  EXPECT_EQ(none.Wait(), 2);
  EXPECT_NE(none.err().find(": no report of A4:BB:6D:12:34:56 in case 1\n"), std::string::npos)
      << none.err();
}

INSTANTIATE_TEST_SUITE_P(Engines, MailArrivalsTest,
                         testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace triage_test
