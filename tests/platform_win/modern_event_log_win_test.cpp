// The modern event-log functions resolved from the system folder's
// wevtapi.dll. (Wine's are stubs that raise when called, so only the
// resolving is tested here; the end-to-end tests call a stand-in.)
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/modern_event_log.h"

namespace {

TEST(ModernEventLogWinTest, AllSevenFunctionsResolveFromTheSystemFolder) {
  auto api = platform::GetModernEventLogs().Load();
  ASSERT_TRUE(api) << "error " << api.error();
  // Loaded by full path: the module in the process is the system folder's.
  char system[MAX_PATH];
  ::GetSystemDirectoryA(system, MAX_PATH);
  char loaded[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameA(::GetModuleHandleA("wevtapi.dll"), loaded, MAX_PATH), 0u);
  EXPECT_EQ(_strnicmp(loaded, system, strlen(system)), 0) << loaded;
}

TEST(ModernEventLogWinTest, TheLibraryIsFreedWithTheApi) {
  { auto api = platform::GetModernEventLogs().Load(); }
  // Nothing else here holds it.
  EXPECT_EQ(::GetModuleHandleA("wevtapi.dll"), nullptr);
}

}  // namespace
