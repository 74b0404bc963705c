// The fleet commands' one-line errors, escaped as all the triage's output
// is: a file name or a report's text cannot act on the terminal.
#pragma once

#include <ostream>
#include <string>

#include "triage/output/text_escape.h"

namespace triage {

inline void SayFleetError(const std::string& error, std::ostream& err) {
  err << "diagsnap-triage: " << EscapedForTerminal(error) << "\n";
}

}  // namespace triage
