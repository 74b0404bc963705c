#include "triage/cli/option_table.h"

#include <cstdint>

namespace triage {
namespace {

constexpr unsigned kReading = ModeBit(Mode::kTriage) | ModeBit(Mode::kDiff);
constexpr unsigned kCodePageModes =
    ModeBit(Mode::kTriage) | ModeBit(Mode::kDiff) | ModeBit(Mode::kFleet) | ModeBit(Mode::kPage);

}  // namespace

const std::array<OptionRow, 22> kOptions = {{
    {"--json", nullptr, nullptr, &CommandLine::json, kReading, std::nullopt, nullptr,
     "JSON Lines for scripts and ticket systems: one object per report (with --diff, per "
     "comparison), a file that cannot be read an object with its error."},
    {"--no-sections", nullptr, nullptr, &CommandLine::noSections, ModeBit(Mode::kTriage),
     std::nullopt, nullptr,
     "With --json: the findings only, without the report split into its sections."},
    {"--codepage", nullptr, "CP", &CommandLine::codePageName, kCodePageModes, std::nullopt,
     nullptr,
     "The reports' code page: 1250 to 1258 or utf-8 (default 1252; a report saved as UTF-8 "
     "with a byte-order mark or as UTF-16 is read as such)."},
    {"--diff", nullptr, nullptr, &CommandLine::diff, ModeBit(Mode::kDiff), Mode::kDiff, nullptr,
     "What changed between two reports of one PC, OLD and NEW: the findings new and gone, then "
     "section by section."},
    {"--redact", nullptr, "OUT_DIR", &CommandLine::redactDir, ModeBit(Mode::kFleet), Mode::kFleet,
     nullptr,
     "Write a copy of each report into OUT_DIR with user and host names, addresses, serials "
     "and the product's log lines replaced."},
    {"--redact-map", nullptr, "FILE", &CommandLine::redactMap, ModeBit(Mode::kFleet),
     std::nullopt, "--redact",
     "With --redact: also write the table of pseudonyms and the values they replace to FILE."},
    {"--keep-product-logs", nullptr, nullptr, &CommandLine::keepProductLogs,
     ModeBit(Mode::kFleet), std::nullopt, "--redact",
     "With --redact: keep the product's log lines (they may name patients), their values "
     "replaced."},
    {"--redact-review", nullptr, "FILE", &CommandLine::redactReview, ModeBit(Mode::kFleet),
     std::nullopt, "--redact",
     "With --redact: write the lines of free text a person must still read before a copy "
     "leaves (event messages, dump analysis, device, printer and software names, kept product-log "
     "lines) to FILE instead of printing them as notes."},
    {"--force", nullptr, nullptr, &CommandLine::force, ModeBit(Mode::kFleet), std::nullopt,
     "--redact",
     "With --redact: replace a map, review list or copy that is already there (never a report "
     "being read), by a file made new."},
    {"--summary", nullptr, nullptr, &CommandLine::summary, ModeBit(Mode::kFleet), Mode::kFleet,
     nullptr,
     "The fleet table: one row per finding code and severity with its reports and PCs, then "
     "each PC (its wired MAC addresses) with its scanners' serials and reports; a copy of a "
     "report counts once; with --redact, the PCs' pseudonyms."},
    {"--store", nullptr, "STORE", &CommandLine::store,
     ModeBit(Mode::kFleet) | ModeBit(Mode::kHistory) | ModeBit(Mode::kDashboard), Mode::kFleet,
     nullptr,
     "Add each report, its findings and sections to the store: an SQLite file (made when "
     "missing) or a PostgreSQL database (postgresql://... or postgres://..., no password in it: "
     "PGPASSFILE, ~/.pgpass or PGPASSWORD); a report stored before is not stored again. With "
     "--summary and no REPORT: the table of the stored reports."},
    // The shared store's schema, kept apart from the report options above.
    {"--migrate", nullptr, nullptr, &CommandLine::migrate, ModeBit(Mode::kFleet), std::nullopt,
     "--store",
     "With a PostgreSQL --store: make the store's tables, or bring an older store up to date "
     "(the database's owner only); no REPORT needed. An SQLite store is brought up to date "
     "without it."},
    {"--from-mail", nullptr, "MAILBOX", &CommandLine::fromMail,
     ModeBit(Mode::kTriage) | ModeBit(Mode::kFleet), std::nullopt, nullptr,
     "Take the reports from the mail in MAILBOX, a Maildir (its cur/ and new/) or an mbox file, "
     "instead of REPORTs: each text body part or attachment of a message (forwarded ones "
     "included) that begins as a report is triaged, stored or summed up; with --store, the "
     "message's date, sender, subject and case go with its reports, and a message read before "
     "is not read again."},
    {"--case-pattern", nullptr, "PATTERN", &CommandLine::casePattern,
     ModeBit(Mode::kTriage) | ModeBit(Mode::kFleet), std::nullopt, "--from-mail",
     "With --from-mail: the case number in a message's subject, a Perl-compatible regular "
     "expression (letters in either case) whose first group is the number (default below)."},
    {"--case", nullptr, "CASE", &CommandLine::caseNumber,
     ModeBit(Mode::kHistory) | ModeBit(Mode::kFleet), std::nullopt, "--store",
     "With --history or --summary of the stored reports: only the reports mailed under the case "
     "number CASE."},
    {"--history", nullptr, "PC", &CommandLine::history, ModeBit(Mode::kHistory), Mode::kHistory,
     "--store",
     "From the store: the reports of the PC with the network adapter of MAC address PC "
     "(A4:BB:6D:12:34:56 or a4-bb-6d-12-34-56) in date order, with what changed between "
     "them."},
    {"--html", nullptr, "OUT.html", &CommandLine::html, ModeBit(Mode::kPage), Mode::kPage,
     nullptr,
     "Write the page of one report (a file, not a folder): a card of the PC, its findings, "
     "each a link to its marked line, above the report with its sections folded (open where "
     "a finding is)."},
    {"--dashboard", nullptr, "OUT.html", &CommandLine::dashboard, ModeBit(Mode::kDashboard),
     Mode::kDashboard, "--store",
     "From the store: the fleet's page, findings per ISO week by severity, the codes new or "
     "rising in the last 4 weeks, the PCs sickest first by their last report and the product "
     "versions they run; the page of each listed PC's last report is written beside it "
     "(report-ID.html)."},
    {"--as-of", nullptr, "DATE", &CommandLine::asOf, ModeBit(Mode::kDashboard), std::nullopt,
     "--dashboard",
     "With --dashboard: count the weeks back from DATE (YYYY-MM-DD) instead of the newest "
     "stored report's day; later reports are left out."},
    {"--pcs", nullptr, "N", &CommandLine::dashboardPcs, ModeBit(Mode::kDashboard), std::nullopt,
     "--dashboard", "With --dashboard: list the first N PCs, sickest first (default 50)."},
    {"--help", "-h", nullptr, &CommandLine::help, kEveryMode, std::nullopt, nullptr,
     "This help."},
    {"--version", nullptr, nullptr, &CommandLine::version, kEveryMode, std::nullopt, nullptr,
     "The program's version."},
}};

const std::array<ModeRow, 6> kModes = {{
    {Mode::kTriage, "REPORT|FOLDER...", 1, SIZE_MAX, "no report given", true, true},
    {Mode::kDiff, "OLD NEW", 2, 2, "--diff compares two reports: OLD NEW", true, true},
    {Mode::kFleet, "REPORT|FOLDER...", 1, SIZE_MAX, "no report given", false, true},
    {Mode::kHistory, "", 0, 0, "--history reads the store, not reports", false, false},
    {Mode::kDashboard, "", 0, 0, "--dashboard reads the store, not reports", false, false},
    {Mode::kPage, "REPORT", 1, 1, "--html makes the page of one report", false, false},
}};

const ModeRow& ModeRowOf(Mode mode) {
  for (const ModeRow& row : kModes)
    if (row.mode == mode) return row;
  return kModes[0];
}

}  // namespace triage
