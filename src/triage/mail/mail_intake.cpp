#include "triage/mail/mail_intake.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "config/mail_intake.h"
#include "triage/fleet/fleet_errors.h"
#include "triage/input/triage_error.h"
#include "triage/fleet/fleet_summary.h"
#include "triage/input/sha256.h"
#include "triage/mail/case_number.h"
#include "triage/mail/mail_message.h"
#include "triage/output/exit_codes.h"
#include "triage/output/output.h"
#include "triage/scan/pc_identity.h"
#include "triage/scan/triage.h"
#include "triage/store/report_store.h"

namespace triage {
namespace {

namespace fs = std::filesystem;

// The store cannot be reached again: the rest of the mailbox stays unread.
struct StoreGone {};

struct Counts {
  uint64_t messages = 0, reports = 0, stored = 0, known = 0, noReport = 0, readBefore = 0,
           damaged = 0;
};

class Intake {
 public:
  Intake(const MailIntake& intake, const CodePage& codePage, std::ostream& out, std::ostream& err)
      : intake_(intake), codePage_(codePage), casePattern_(intake.casePattern.empty()
                                                               ? config::kDefaultCasePattern
                                                               : intake.casePattern),
        out_(out), err_(err) {
    if (!intake.store.empty())
      store_.emplace(intake.store, ReportStore::Use::kWrite, intake.migrate);
    if (intake.summary) summary_.emplace(nullptr, codePage);
  }

  void Message(const std::string& location, const MailRead& read) {
    ++counts_.messages;
    if (!read.damage.empty()) {
      ++counts_.damaged;
      Fail(location + ": a damaged message: " + read.damage);
      return;
    }
    const MailMessage& message = read.message;
    if (store_ && Stored([&] { return store_->MessageRead(message.messageId); })) {
      ++counts_.readBefore;
      return;
    }
    if (message.reports.empty()) {
      ++counts_.noReport;
      out_ << NameText(location) << (message.htmlBody ? ": no report (HTML body)" : ": no report")
           << "\n";
      return;
    }
    std::vector<ReportStore::ArrivedReport> arrived;
    for (const MailReport& report : message.reports) {
      ++counts_.reports;
      const std::string name = location + " [" + report.part + "]";
      if (Take(name, report)) {
        Sha256 digest;
        digest.Update(report.bytes);
        arrived.push_back({digest.HexDigest(), report.part});
      }
    }
    // A message with a report left out is read again by the next run.
    if (store_ && arrived.size() == message.reports.size()) {
      const ReportStore::Arrival arrival{message.messageId, message.date, message.sender,
                                         message.subject, casePattern_.Find(message.subject)};
      Stored([&] {
        store_->AddArrivals(arrival, arrived);
        return true;
      });
    }
  }

  int Finish() {
    if (summary_) summary_->Print(0, out_);
    out_ << NameText(intake_.mailbox) << ": " << counts_.messages << " messages: "
         << counts_.reports << " reports";
    if (store_) out_ << " (" << counts_.stored << " stored, " << counts_.known << " already there)";
    out_ << ", " << counts_.noReport << " with no report";
    if (store_) out_ << ", " << counts_.readBefore << " read before";
    out_ << ", " << counts_.damaged << " damaged\n";
    return failed_ ? kExitBadInput : critical_ ? kExitCritical : kExitOk;
  }

 private:
  void Fail(const std::string& error) {
    SayFleetError(error, err_);
    failed_ = true;
  }

  // A lost connection loses what was being done; one new connection is
  // made for what follows, and none after a second loss.
  template <typename Work>
  bool Stored(Work work) {
    try {
      return work();
    } catch (const StoreConnectionLost& failure) {
      Fail(store_->name() + ": " + failure.what());
      if (reconnected_ || !store_->Reconnect()) {
        Fail(store_->name() + ": cannot connect again; the rest of the mailbox is not read");
        throw StoreGone();
      }
      reconnected_ = true;
      return false;
    }
  }

  bool Take(const std::string& name, const MailReport& report) {
    try {
      if (store_) {
        bool done = false;
        Stored([&] {
          if (store_->AddText(name, report.bytes, codePage_) == ReportStore::Added::kStored)
            ++counts_.stored;
          else
            ++counts_.known;
          done = true;
          return true;
        });
        if (!done) return false;
      }
      if (summary_) {
        const FleetReport triaged = TriageFleetText(
            report.bytes, name, [this](const std::string& digest) { return summary_->IsCopy(digest); });
        if (!triaged.copy) {
          Critical(triaged.result);
          summary_->Add(name, triaged.digest, triaged.identity, triaged.result);
        }
      } else if (!store_) {
        const TriageResult result =
            TriageText(report.bytes, name, intake_.json && intake_.withSections);
        Critical(result);
        if (intake_.json)
          out_ << FindingsJson(name, result, codePage_).dump(
                      -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
               << "\n";
        else
          out_ << FindingsText(name, result, codePage_, intake_.colour);
      }
      return true;
    } catch (const TriageError& failure) {
      Fail(failure.what());
    } catch (const StoreError& failure) {
      Fail(name + ": not stored: " + failure.what());
    } catch (const std::bad_alloc&) {
      Fail(name + ": out of memory");
    }
    if (summary_) summary_->AddUnreadable();
    return false;
  }

  void Critical(const TriageResult& result) {
    for (const Finding& finding : result.findings)
      critical_ = critical_ || finding.severity == Severity::kCritical;
  }

  const MailIntake& intake_;
  const CodePage& codePage_;
  CasePattern casePattern_;
  std::ostream& out_;
  std::ostream& err_;
  std::optional<ReportStore> store_;
  std::optional<FleetSummary> summary_;
  Counts counts_;
  bool failed_ = false, critical_ = false, reconnected_ = false;
};

// A Maildir's messages: the files of cur/ and new/, by name; names that
// begin with '.' are the mail program's own.
std::vector<std::string> MaildirMessages(const std::string& folder) {
  std::vector<std::string> messages;
  for (const char* sub : {"cur", "new"}) {
    std::error_code error;
    for (fs::directory_iterator it(fs::path(folder) / sub, error), end; !error && it != end;
         it.increment(error)) {
      std::error_code kind;
      if (it->path().filename().string().rfind('.', 0) == 0 || !it->is_regular_file(kind))
        continue;
      messages.push_back(it->path().string());
    }
  }
  std::sort(messages.begin(), messages.end());
  return messages;
}

}  // namespace

int TakeReportsFromMail(const MailIntake& intake, const CodePage& codePage, std::ostream& out,
                        std::ostream& err) {
  std::error_code error;
  const bool maildir = fs::is_directory(intake.mailbox, error);
  if (maildir && !fs::is_directory(fs::path(intake.mailbox) / "cur", error) &&
      !fs::is_directory(fs::path(intake.mailbox) / "new", error)) {
    SayFleetError(intake.mailbox + ": a folder, but no Maildir (it has neither cur/ nor new/)",
                  err);
    return kExitBadInput;
  }
  if (!maildir && !fs::is_regular_file(intake.mailbox, error)) {
    SayFleetError(intake.mailbox + ": no Maildir or mbox file there", err);
    return kExitBadInput;
  }
  std::unique_ptr<Intake> run;
  try {
    run = std::make_unique<Intake>(intake, codePage, out, err);
  } catch (const CasePatternError& failure) {
    SayFleetError("--case-pattern is not a pattern: " + intake.casePattern + " (" +
                      failure.what() + ")",
                  err);
    return kExitBadInput;
  } catch (const StoreError& failure) {
    SayFleetError(failure.what(), err);
    return kExitBadInput;
  }
  try {
    if (maildir) {
      for (const std::string& message : MaildirMessages(intake.mailbox)) {
        try {
          ReadMailFile(message, false, [&](const MailRead& read) { run->Message(message, read); });
        } catch (const TriageError&) {
          MailRead unreadable;
          unreadable.damage = "the file cannot be read";
          run->Message(message, unreadable);
        }
      }
    } else {
      uint64_t number = 0;
      ReadMailFile(intake.mailbox, true, [&](const MailRead& read) {
        run->Message(intake.mailbox + "#" + std::to_string(++number), read);
      });
    }
  } catch (const StoreGone&) {
    run->Finish();
    return kExitBadInput;
  }
  return run->Finish();
}

}  // namespace triage
