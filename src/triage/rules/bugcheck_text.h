// A bugcheck code as support reads it: the code with Windows' name for it.
#pragma once

#include <string>
#include <string_view>

namespace triage {

// "000000d1" (any letter case, up to eight hexadecimal digits) ->
// "0x000000d1 DRIVER_IRQL_NOT_LESS_OR_EQUAL"; a code not in the table, or no
// code, keeps its digits alone.
std::string BugcheckText(std::string_view code);

}  // namespace triage
