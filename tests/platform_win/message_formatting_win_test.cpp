// The program's own message-table reader and insert formatting against the
// system's FormatMessageW, on the system's own message tables and on
// well-formed templates.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "platform/environment.h"
#include "platform/libraries.h"
#include "sections/event_logs/message_files.h"
#include "sections/event_logs/message_format.h"
#include "sections/event_logs/message_table.h"

namespace {

using sections::event_logs::FindMessage;
using sections::event_logs::FormatIgnoringInserts;
using sections::event_logs::FormatInserts;
using sections::event_logs::MessageModule;
using sections::event_logs::SplitModuleList;
using sections::event_logs::StringsLookup;
using sections::event_logs::WideMessage;

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// What FormatMessageW gives for message `id` of `module`, inserts untouched.
std::optional<std::wstring> SystemText(HMODULE module, DWORD id) {
  wchar_t buffer[4096];
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, module, id, 0, buffer, 4096,
      nullptr);
  if (length == 0) return std::nullopt;
  return std::wstring(buffer, length);
}

TEST(MessageFormattingWinTest, TheSystemMessageTableReadsAsFormatMessageReadsIt) {
  char system[MAX_PATH];
  ::GetSystemDirectoryA(system, MAX_PATH);
  const std::string path = std::string(system) + "\\kernelbase.dll";
  auto library = platform::GetLibraries().LoadAsData(path);
  ASSERT_TRUE(library) << path;
  auto table = (*library)->ResourceBytes(platform::kResourceMessageTable, 1);
  ASSERT_TRUE(table);
  HMODULE module = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  int compared = 0;
  for (DWORD id : {2u, 5u, 32u, 87u, 122u, 1223u, 0u, 999999u}) {
    const std::optional<std::wstring> expected = SystemText(module, id);
    const auto found = FindMessage(common::ByteView(*table), id);
    ASSERT_EQ(found.has_value(), expected.has_value()) << id;
    if (!expected) continue;
    EXPECT_EQ(FormatIgnoringInserts(WideMessage(*found).value_or(u"?")), U16(*expected)) << id;
    ++compared;
  }
  ::FreeLibrary(module);
  EXPECT_GE(compared, 5);
}

TEST(MessageFormattingWinTest, InsertsAndEscapesAsFormatMessageGivesThem) {
  const wchar_t* const templates[] = {
      L"Package %1 failed with %2.",
      L"%2 before %1, %1 again",
      L"line%nnext%rcr%ttab",
      L"100%% sure%. and %! and % blank",
      L"%1!s! with a format",
      L"stop here%0 not this",
      L"ends with a break\r\n",
      L"lone LF\nand lone CR\rhere\n\n",
  };
  const std::vector<std::wstring> strings = {L"KB1", L"0x80070002"};
  const std::vector<std::u16string> ours = {U16(strings[0]), U16(strings[1])};
  for (const wchar_t* text : templates) {
    const DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>(strings[0].c_str()),
                                   reinterpret_cast<DWORD_PTR>(strings[1].c_str())};
    wchar_t buffer[1024];
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, text, 0, 0,
                         buffer, 1024, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(arguments)));
    ASSERT_GT(length, 0u) << text;
    EXPECT_EQ(FormatInserts(U16(text), StringsLookup(ours)), U16(std::wstring(buffer, length)))
        << text;
    const DWORD ignored = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, text, 0, 0, buffer, 1024, nullptr);
    ASSERT_GT(ignored, 0u) << text;
    EXPECT_EQ(FormatIgnoringInserts(U16(text)), U16(std::wstring(buffer, ignored))) << text;
  }
}

// A message file registered under a name outside the ANSI code page, its
// list expanded and the file loaded in UTF-16, as the Setup reading does.
TEST(MessageFormattingWinTest, AMessageFileWithAWideNameGivesItsMessages) {
  wchar_t windows[MAX_PATH];
  ASSERT_GT(::GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  const std::wstring name = L"\u041F\u0440\u043E-" + std::to_wstring(::GetCurrentProcessId());
  const std::wstring folder = std::wstring(windows) + L"\\Temp\\" + name;
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr) ||
              ::GetLastError() == ERROR_ALREADY_EXISTS);
  const std::wstring file = folder + L"\\\u0441\u043E\u043E.dll";
  const std::wstring system = std::wstring(windows) + L"\\system32\\kernelbase.dll";
  ASSERT_TRUE(::CopyFileW(system.c_str(), file.c_str(), FALSE));
  {
    const std::wstring listed = L"%SystemRoot%\\Temp\\" + name + L"\\\u0441\u043E\u043E.dll";
    const auto expanded = platform::GetEnvironment().ExpandForUser(
        u";" + std::u16string(listed.begin(), listed.end()));
    ASSERT_TRUE(expanded) << expanded.error();
    const std::vector<std::u16string> paths = SplitModuleList(*expanded);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], std::u16string(file.begin(), file.end()));
    const auto module = MessageModule::LoadWide(paths[0]);
    ASSERT_TRUE(module);
    HMODULE reference = ::LoadLibraryExW(system.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(reference, nullptr);
    const std::optional<std::wstring> expected = SystemText(reference, 2);
    ::FreeLibrary(reference);
    ASSERT_TRUE(expected);
    const auto found = module->Find(2);
    ASSERT_TRUE(found);
    EXPECT_EQ(FormatIgnoringInserts(WideMessage(*found).value_or(u"?")), U16(*expected));
  }
  ::DeleteFileW(file.c_str());
  ::RemoveDirectoryW(folder.c_str());
}

}  // namespace
