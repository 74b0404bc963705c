// The Windows build has no SQLite library to link: the store options are
// refused with a message, never half done.
#include <ostream>

#include "triage/store/store_command.h"
#include "triage/cli/run_triage.h"

namespace triage {
namespace {

int NotInThisBuild(std::ostream& err) {
  err << "diagsnap-triage: --store and --history are not in this build; run them with the "
         "Linux build of diagsnap-triage\n";
  return kExitBadInput;
}

}  // namespace

int StoreReports(const std::string&, const std::vector<std::string>&, const CodePage&,
                 std::ostream&, std::ostream& err) {
  return NotInThisBuild(err);
}

int PrintHistory(const std::string&, const std::string&, std::ostream&, std::ostream& err) {
  return NotInThisBuild(err);
}

}  // namespace triage
