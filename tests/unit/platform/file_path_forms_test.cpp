#include "platform/file_path_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_code_page.h"

namespace {

// Names beyond ASCII are read through the fake code page: 1252 unless a
// test says otherwise.
using FilePathFormsTest = MachineTest;

TEST_F(FilePathFormsTest, OnlyDriveAndSharePathsAreFiles) {
  struct Case {
    const char* path;
    bool accepted;
  } cases[] = {
      {"C:\\ProgramData\\KORAVEL\\log.txt", true},
      {"d:/logs/log.txt", true},
      {"\\\\server\\share\\logs\\log.txt", true},
      {"\\\\?\\C:\\ProgramData\\log.txt", true},
      {"\\\\?\\UNC\\server\\share\\log.txt", true},
      {"\\\\?\\unc\\server\\share\\log.txt", true},
      // Devices, volumes and the object manager's own names.
      {"\\\\.\\pipe\\lumora", false},
      {"\\\\.\\C:\\ProgramData\\log.txt", false},
      {"\\\\.\\PhysicalDrive0", false},
      {"\\\\.\\CON", false},
      {"\\\\?\\Volume{3f1e2a44-0000-0000-0000-100000000000}\\log.txt", false},
      {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\log.txt", false},
      {"\\\\?\\pipe\\lumora", false},
      {"\\??\\C:\\log.txt", false},
      // Pipes and mailslots of another machine.
      {"\\\\server\\pipe\\lumora", false},
      {"\\\\server\\PIPE\\lumora", false},
      {"\\\\server\\mailslot\\lumora", false},
      {"\\\\?\\UNC\\server\\pipe\\lumora", false},
      // Not whole share paths.
      {"\\\\server", false},
      {"\\\\server\\share", false},
      {"\\\\server\\share\\", false},
      {"\\\\\\share\\log.txt", false},
      {"\\\\?\\UNC\\server", false},
      // Names the system takes for a device, whatever folder or extension
      // they carry.
      {"C:\\x\\COM1.dll", false},
      {"C:\\x\\nul.dll", false},
      {"C:\\x\\NUL", false},
      {"C:\\x\\lpt9.ax", false},
      {"C:\\x\\aux .dll", false},
      {"C:\\x\\con.log.txt", false},
      {"C:\\x\\CONIN$", false},
      {"C:\\x\\conout$.dll", false},
      {"\\\\server\\share\\prn.txt", false},
      // The superscript digits of code page 1252 count as digits.
      {"C:\\x\\COM\xB9.dll", false},
      {"C:\\x\\com\xB2", false},
      {"C:\\x\\LPT\xB3.ax", false},
      {"C:\\x\\lpt\xB9 .txt", false},
      {"\\\\server\\share\\COM\xB2.log", false},
      {"C:\\x\\COM\xBC.dll", true},  // a fraction, no digit
      {"C:\\x\\COM\xB9\xB9.dll", true},
      {"C:\\x\\LPT\xB9\\log.txt", true},
      {"C:\\x\\com10.dll", true},
      {"C:\\x\\com0.dll", true},
      {"C:\\x\\console.dll", true},
      {"C:\\x\\nul\\log.txt", true},
      // Not full paths at all.
      {"log.txt", false},
      {"C:log.txt", false},
      {"\\Config\\log.txt", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsDiskOrSharePath(c.path), c.accepted) << c.path;
}

}  // namespace

// What outside text may name for reading: a drive path and nothing else.
TEST_F(FilePathFormsTest, OnlyDrivePathsAreLocalFiles) {
  struct Case {
    const char* path;
    bool accepted;
  } cases[] = {
      {"C:\\Windows\\system32\\cv.dll", true},
      {"d:/x/cv.dll", true},
      {"\\\\?\\C:\\x\\cv.dll", false},
      {"\\\\.\\C:\\x\\cv.dll", false},
      {"\\??\\C:\\x\\cv.dll", false},
      {"\\\\server\\share\\cv.dll", false},
      {"//server/share/cv.dll", false},
      {"\\\\?\\UNC\\server\\share\\cv.dll", false},
      {"C:\\x\\com1.dll", false},
      {"C:\\x\\CONIN$", false},
      {"C:\\x\\COM\xB9.dll", false},
      {"C:\\x\\LPT\xB3.dll", false},
      {"cv.dll", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsDiskPath(c.path), c.accepted) << c.path;
}

namespace {

// The same bytes name a device or a file as the ANSI code page reads them:
// in code page 1250, 0xB9, 0xB2 and 0xB3 are letters and signs, no digits.
TEST_F(FilePathFormsTest, SuperscriptNamesAreReadThroughTheCodePage) {
  fake::CodePage().characters = {{u'\u0105', "\xB9"}, {u'\u02DB', "\xB2"}, {u'\u0142', "\xB3"}};
  for (const char* name : {"C:\\x\\COM\xB9.dll", "C:\\x\\COM\xB2.dll", "C:\\x\\LPT\xB3.dll"}) {
    EXPECT_TRUE(platform::IsDiskPath(name)) << name;
    EXPECT_TRUE(platform::IsDiskOrSharePath(name)) << name;
  }
  // A code page whose byte for the superscript one is another: that byte
  // makes the device name.
  fake::CodePage().characters = {{u'\u00B9', "\xFA"}};
  EXPECT_FALSE(platform::IsDiskPath("C:\\x\\COM\xFA.dll"));
  // A double-byte character whose second byte is a backslash: the last name
  // is the whole character's, not what follows the byte.
  fake::CodePage().characters = {{u'\u8868', "\x95\\"}};
  fake::CodePage().leadBytes = {0x95};
  EXPECT_TRUE(platform::IsDiskPath("C:\\x\\\x95\\NUL.dll"));
  EXPECT_FALSE(platform::IsDiskPath("C:\\x\\\x95\\\\NUL.dll"));
}

// A name the code page cannot read is no name to open.
TEST_F(FilePathFormsTest, AnUnreadableNameIsRefused) {
  fake::CodePage().undecodable = {0xE9};
  EXPECT_FALSE(platform::IsDiskPath("C:\\x\\caf\xE9.dll"));
  EXPECT_FALSE(platform::IsDiskOrSharePath("C:\\x\\caf\xE9.dll"));
  EXPECT_TRUE(platform::IsDiskPath("C:\\x\\cafe.dll"));
}

TEST_F(FilePathFormsTest, FoldersAreListedFromTheRootDown) {
  struct Case {
    std::u16string path;
    std::vector<std::u16string> folders;
  } cases[] = {
      {u"C:\\a\\b\\m.dll", {u"C:\\", u"C:\\a", u"C:\\a\\b"}},
      {u"C:\\m.dll", {u"C:\\"}},
      {u"C:\\", {u"C:\\"}},
      {u"d:/a/m.dll", {u"d:/", u"d:/a"}},
      {u"C:\\a\\\\b\\m.dll", {u"C:\\", u"C:\\a", u"C:\\a\\\\b"}},
      {u"C:\\a\\b\\", {u"C:\\", u"C:\\a"}},
      {u"\\\\server\\share\\m.dll", {}},
      {u"m.dll", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::path_forms::FoldersFromRoot(c.path), c.folders)
        << std::string(c.path.begin(), c.path.end());
  }
}

// GetFinalPathNameByHandleW's answer against the drive path that was opened.
TEST_F(FilePathFormsTest, AFileLandsOnlyOnTheDriveItsPathNames) {
  struct Case {
    std::u16string landed;
    std::u16string claimed;
    bool accepted;
  } cases[] = {
      {u"\\\\?\\C:\\x\\m.dll", u"C:\\x\\m.dll", true},
      {u"\\\\?\\C:\\Windows\\SysWOW64\\m.dll", u"c:\\windows\\system32\\m.dll", true},
      {u"\\\\?\\Z:\\tmp\\outside\\m.dll", u"C:\\link\\m.dll", false},
      {u"\\\\?\\UNC\\server\\share\\m.dll", u"C:\\link\\m.dll", false},
      {u"\\\\?\\Volume{3f1e2a44-0000-0000-0000-100000000000}\\m.dll", u"C:\\mnt\\m.dll", false},
      {u"\\\\?\\GLOBALROOT\\Device\\Mup\\server\\m.dll", u"C:\\x\\m.dll", false},
      {u"C:\\x\\m.dll", u"C:\\x\\m.dll", false},
      {u"\\\\?\\C:", u"C:\\", false},
      {u"", u"C:\\x\\m.dll", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LandsOnClaimedDrive(c.landed, c.claimed), c.accepted)
        << std::string(c.landed.begin(), c.landed.end());
  }
}

}  // namespace
