// Whether automatic updates are on, and when they last searched and
// installed. One or two lines without a header and without a final line end.
#pragma once

#include <string>

namespace sections::windows_updates {

// Expects COM on the calling thread; without it the text says the agent
// cannot be initialised.
std::string WindowsUpdatesText();

// The same with COM entered around the query, so that the text shows the
// service's state.
std::string Section();

}  // namespace sections::windows_updates
