// Stands in for the 4D rendering component's system-check library. Its check
// answers with the number in RURCHECK_STANDIN_RESULT (default 0: every
// requirement met).
#include <windows.h>

#include <cstdlib>

extern "C" __declspec(dllexport) int RUR_CheckSystem() {
  char value[32] = {};
  const DWORD length = ::GetEnvironmentVariableA("RURCHECK_STANDIN_RESULT", value, sizeof value);
  if (length == 0 || length >= sizeof value) return 0;
  return static_cast<int>(std::strtol(value, nullptr, 10));
}
