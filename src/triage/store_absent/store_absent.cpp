// The Windows build has neither SQLite nor libpq to link: the store options
// are refused with a message, never half done.
#include <ostream>

#include "triage/store/dashboard_command.h"
#include "triage/store/store_command.h"
#include "triage/output/exit_codes.h"

namespace triage {
namespace {

int NotInThisBuild(std::ostream& err) {
  err << "diagsnap-triage: --store, --history, --dashboard and --migrate are not in this build (neither "
         "SQLite nor PostgreSQL); run them with the Linux build of diagsnap-triage\n";
  return kExitBadInput;
}

}  // namespace

int StoreReports(const std::string&, const std::vector<std::string>&, const CodePage&, bool,
                 std::ostream&, std::ostream& err) {
  return NotInThisBuild(err);
}

int PrintHistory(const std::string&, const std::string&, const std::string&, std::ostream&,
                 std::ostream& err) {
  return NotInThisBuild(err);
}

int PrintStoreSummary(const std::string&, const std::string&, std::ostream&, std::ostream& err) {
  return NotInThisBuild(err);
}

int WriteDashboard(const std::string&, const std::string&, const std::string&, const std::string&,
                   std::ostream&, std::ostream& err) {
  return NotInThisBuild(err);
}

}  // namespace triage
