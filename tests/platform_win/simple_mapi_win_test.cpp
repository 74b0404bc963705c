// The system's Simple MAPI library: taken from the system folder with its six
// entry points. Nothing is sent. (That it is unloaded again is seen with the
// stand-in library; the system's own may keep itself loaded.)
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/simple_mapi.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(SimpleMapiWinTest, LoadsTheSystemFoldersLibrary) {
  const auto library = platform::GetSimpleMapi().Load();
  ASSERT_TRUE(library) << library.error();

  HMODULE module = ::GetModuleHandleA("mapi32.dll");
  ASSERT_NE(module, nullptr);
  char path[MAX_PATH] = {};
  ASSERT_NE(::GetModuleFileNameA(module, path, MAX_PATH), 0u);
  char system[MAX_PATH] = {};
  ASSERT_NE(::GetSystemDirectoryA(system, MAX_PATH), 0u);
  EXPECT_EQ(Lower(path), Lower(std::string(system) + "\\mapi32.dll"));
}

}  // namespace
