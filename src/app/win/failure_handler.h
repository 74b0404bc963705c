// What happens to a failure nothing catches: the user sees the log file as far
// as it was written, and the program ends.
#pragma once

namespace app {

// Routes structured exceptions that nothing handles and C++ exceptions that
// escape (std::terminate) to the same end. The log's path is taken now, from
// the working directory at start-up.
void InstallFailureHandler();

// Opens the log file in Notepad and ends the program with exit code 0; ends
// it with a failure code when Notepad cannot be started.
[[noreturn]] void ShowLogAndEnd();

}  // namespace app
