// The shapes of personal data found in report lines, and the whole-token
// replacement by pseudonyms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "triage/fleet/pseudonym_table.h"

namespace triage_test {
namespace {

using triage::PersonalKind;

std::vector<std::string> Found(const std::string& line) {
  std::vector<std::string> found;
  const triage::TextDecoder decoder(*triage::CodePage::Find(1252));
  triage::FindPersonalValues(line, decoder, [&](PersonalKind kind, std::string_view value) {
    found.push_back(std::string(triage::PseudonymPrefix(kind)) + ":" + std::string(value));
  });
  return found;
}

struct FindCase {
  const char* line;
  std::vector<std::string> found;
};

TEST(PersonalValuesTest, FoundByTheirShapeAndOnlyThen) {
  const std::vector<FindCase> cases = {
      {"[D] C:\\Users\\tech\\AppData\\Local\\CrashDumps\\", {"user:tech"}},
      {"C:\\Users\\J\xFCrgen M\xFCller\\Documents", {"user:J\xFCrgen M\xFCller"}},
      {"C:\\Documents and Settings\\nurse1\\Desktop", {"user:nurse1"}},
      {"C:\\Users\\Public\\Documents", {}},
      {"Account: HOSPITAL\\jsmith; logon failed", {"host:HOSPITAL", "user:jsmith"}},
      {"NT AUTHORITY\\SYSTEM", {}},
      {"C:\\Program Files\\KORAVEL\\Lumora II\\diagsnap.exe", {}},
      {"USB Mass Storage Device ; USB\\VID_0781&PID_5583&REV_0100 ; ", {}},
      {"Pre-Installed versions (HKLM\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\) : ", {}},
      {"Printer: \t\t\t\\\\PRINTSRV-2\\Ward Laser  Port: ", {"host:PRINTSRV-2"}},
      {"Image folder: \\\\10.20.30.40\\scans", {"ip:10.20.30.40"}},
      {"\\\\?\\C:\\Windows \\\\.\\PhysicalDrive0", {}},
      {"IP Address: \t\t192.168.1.20", {"ip:192.168.1.20"}},
      {"Version: 2.4.1.0 ; Install date: 20200301", {}},
      {"IP Address: \t\t256.1.1.1", {}},
      {"Network: \t\t\tEthernet -> A4:BB:6D:12:34:56  ", {"mac:A4:BB:6D:12:34:56"}},
      {"adapter 00-1A-2B-3C-4D-5E up", {"mac:00-1A-2B-3C-4D-5E"}},
      {"Signature: {9c521f3a-6d04-114e-9b2a-710e853c66d0}  Age: 2", {}},
      {"peer fe80::1c2d:3e4f:5a6b:7c8d%12 lost", {"ip:fe80::1c2d:3e4f:5a6b:7c8d"}},
      {"link 2001:db8:0:0:1:0:0:1 up", {"ip:2001:db8:0:0:1:0:0:1"}},
      {"Current date and time: 2020.04.24  08:46:30 ", {}},
      {"Lumora!Render::Face+0x10 std::string", {}},
      {"report sent to jane.doe@st-mary.example.org.", {"mail:jane.doe@st-mary.example.org"}},
      {"no mail in a@b or x@y.z", {}},
      // Around a value: a port, a URL, an IPv6 form, a file name.
      {"RDP IP 10.1.1.1:3389", {"ip:10.1.1.1"}},
      {"Server: http://192.168.1.10:8080/x", {"ip:192.168.1.10"}},
      {"peer ::ffff:192.168.7.21 lost", {"ip:::ffff:192.168.7.21", "ip:192.168.7.21"}},
      {"C:\\mail\\john.doe@example.com_archive.pst", {"mail:john.doe@example.com"}},
      {"adapter 00-1A-2B-3C-4D-5E_old", {"mac:00-1A-2B-3C-4D-5E"}},
      {"key A4:BB:6D:12:34:56:78 is none", {}},
  };
  for (const FindCase& test : cases) EXPECT_EQ(Found(test.line), test.found) << test.line;
}

struct ReplaceCase {
  std::string line;
  std::string replaced;
};

TEST(PseudonymTableTest, ValuesAreReplacedAsWholeTokensInAnyCase) {
  triage::PseudonymTable table;
  table.Add(PersonalKind::kUser, "scan");
  table.Add(PersonalKind::kUser, "J\xFCrgen");
  table.Add(PersonalKind::kIp, "10.0.0.1");
  table.Add(PersonalKind::kMail, "scan@clinic.example");
  table.Add(PersonalKind::kMac, "A4:BB:6D:12:34:56");
  const std::vector<ReplaceCase> cases = {
      {"C:\\Users\\scan\\AppData", "C:\\Users\\user-1\\AppData"},
      {"scanner scans scan_x xscan", "scanner scans scan_x xscan"},
      {"SCAN logged on; Scan.", "user-1 logged on; user-1."},
      {"C:\\Users\\j\xDCRGEN\\x", "C:\\Users\\user-2\\x"},
      {"mail scan@clinic.example now", "mail mail-1 now"},
      {"10.0.0.1 10.0.0.12 110.0.0.1 10.0.0.1.5 (10.0.0.1)", "ip-1 10.0.0.12 110.0.0.1 10.0.0.1.5 (ip-1)"},
      {"-> a4:bb:6d:12:34:56;", "-> mac-1;"},
  };
  for (const ReplaceCase& test : cases) EXPECT_EQ(table.Replace(test.line), test.replaced);
}

// A learned value in every spelling a report holds it in, with whatever
// stands around it.
TEST(PseudonymTableTest, ALearnedValueIsReplacedInEverySpellingAndSetting) {
  triage::PseudonymTable table;
  table.Add(PersonalKind::kUser, "jsmith");
  table.Add(PersonalKind::kUser, "J\xC3\xBCrgen");  // learned in UTF-8
  table.Add(PersonalKind::kIp, "10.1.1.1");
  table.Add(PersonalKind::kIp, "192.168.1.10");
  table.Add(PersonalKind::kIp, "192.168.7.21");
  table.Add(PersonalKind::kMail, "john.doe@example.com");
  table.Add(PersonalKind::kMac, "00-1A-2B-3C-4D-5E");
  const std::vector<ReplaceCase> cases = {
      {"mstsc 10.1.1.1:3389", "mstsc ip-1:3389"},
      {"http://192.168.1.10:8080/x", "http://ip-2:8080/x"},
      {"from ::ffff:192.168.7.21", "from ::ffff:ip-3"},
      {"john.doe@example.com_archive.pst", "mail-1_archive.pst"},
      {"00-1A-2B-3C-4D-5E_nic", "mac-1_nic"},
      {"\xABjsmith\xBB in cp1252, \xC2\xABjsmith\xC2\xBB in UTF-8",
       "\xABuser-1\xBB in cp1252, \xC2\xABuser-1\xC2\xBB in UTF-8"},
      {"jsmith\x92s and jsmith\xE2\x80\x99s", "user-1\x92s and user-1\xE2\x80\x99s"},
      {"Dr.\xA0jsmith and Dr.\xC2\xA0jsmith", "Dr.\xA0user-1 and Dr.\xC2\xA0user-1"},
      {"J\xFCrgen J\xDCRGEN J\xC3\x9CRGEN", "user-2 user-2 user-2"},
      // Still whole tokens only.
      {"jsmith_old xjsmith 10.1.1.10 10.1.1.1.5 00-1A-2B-3C-4D-5E-6F",
       "jsmith_old xjsmith 10.1.1.10 10.1.1.1.5 00-1A-2B-3C-4D-5E-6F"},
  };
  for (const ReplaceCase& test : cases) EXPECT_EQ(table.Replace(test.line), test.replaced);
  // UTF-16 text within a line.
  const std::string utf16(std::string("x j\0s\0m\0i\0t\0h\0 \0", 16));
  EXPECT_EQ(table.Replace(utf16), std::string("x user-1\0 \0", 11));
}

// Values of several words, values within longer ones and values that
// begin alike: the longest standing as a token wins, wherever it stands.
TEST(PseudonymTableTest, ValuesAreFoundWhateverTheirWordsAndNeighbours) {
  triage::PseudonymTable table;
  table.Add(PersonalKind::kUser, "Anna Maria");
  table.Add(PersonalKind::kHost, "WARD3");
  table.Add(PersonalKind::kUser, "ivan");
  table.Add(PersonalKind::kUser, "Anna");
  table.Add(PersonalKind::kMac, "A4:BB:6D:12:34:56");
  table.Add(PersonalKind::kMac, "A4:BB:6D:12:34:57");
  table.Add(PersonalKind::kIp, "10.1.1.1");
  const std::vector<ReplaceCase> cases = {
      {"by Anna Maria. Anna Mariah, Anna", "by user-1. user-3 Mariah, user-3"},
      {"\\\\WARD3\\x WARD3-PC WARD3x xWARD3 (ward3)",
       "\\\\host-1\\x WARD3-PC WARD3x xWARD3 (host-1)"},
      // A capital I with a dot folds to i.
      {"\xC4\xB0VAN, ivan_2, Ivanov", "user-2, ivan_2, Ivanov"},
      {"\xC4\xB0" "10.1.1.1 and 10.1.1.1\xC4\xB0", "\xC4\xB0ip-1 and ip-1\xC4\xB0"},
      {"a4:bb:6d:12:34:57 a4:bb:6d:12:34:5 a4:bb:6d:12:34:567",
       "mac-2 a4:bb:6d:12:34:5 a4:bb:6d:12:34:567"},
      {"nic=A4:BB:6D:12:34:56;A4:BB:6D:12:34:57", "nic=mac-1;mac-2"},
  };
  for (const ReplaceCase& test : cases)
    EXPECT_EQ(table.Replace(test.line), test.replaced) << test.line;
}

TEST(PseudonymTableTest, LettersOfOtherScriptsFoldTheirCase) {
  // Code page 1251: "Иван" learned, "ИВАН" and the UTF-8 "иван" found.
  triage::PseudonymTable table(*triage::CodePage::Find(1251));
  table.Add(PersonalKind::kUser, "\xC8\xE2\xE0\xED");
  EXPECT_EQ(table.Replace("\xC8\xC2\xC0\xCD / \xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD"),
            "user-1 / user-1");
}

TEST(PseudonymTableTest, TheSameValueKeepsItsPseudonymAndEachKindCountsOnItsOwn) {
  triage::PseudonymTable table;
  EXPECT_EQ(table.Add(PersonalKind::kUser, "tech"), "user-1");
  EXPECT_EQ(table.Add(PersonalKind::kHost, "WARD3"), "host-1");
  EXPECT_EQ(table.Add(PersonalKind::kUser, "TECH"), "user-1");
  EXPECT_EQ(table.Add(PersonalKind::kUser, "nurse"), "user-2");
  // The UTF-8 spelling of a name is the same person.
  table.Add(PersonalKind::kUser, "J\xFCrgen");
  EXPECT_EQ(table.Add(PersonalKind::kUser, "J\xC3\xBCrgen"), "user-3");
  EXPECT_EQ(table.Replace("J\xC3\xBCrgen J\xFCrgen"), "user-3 user-3");
  EXPECT_EQ(table.MapText(),
            "user-1\ttech\nhost-1\tWARD3\nuser-2\tnurse\nuser-3\tJ\xFCrgen\n");
}

// Plain ASCII lines take the byte-wise path: a NUL or a byte from 0x80 on
// anywhere, in the eight-byte words or in the tail, sends a line to the
// decoder.
TEST(PseudonymTableTest, OneByteAnywhereTellsALineIsNotPlainAscii) {
  EXPECT_TRUE(triage::IsPlainAscii(""));
  EXPECT_TRUE(triage::IsPlainAscii("WARD7-PC \x7F~ logged on from 10.0.0.7\r"));
  const std::string plain = "user tech7 on WARD7-PC!";  // 23 bytes: two words and a tail
  for (size_t at = 0; at < plain.size(); ++at)
    for (const char byte : {'\0', '\x80', '\xC3', '\xFF'}) {
      std::string line = plain;
      line[at] = byte;
      EXPECT_FALSE(triage::IsPlainAscii(line)) << at << " " << int(byte);
    }
}

}  // namespace
}  // namespace triage_test
