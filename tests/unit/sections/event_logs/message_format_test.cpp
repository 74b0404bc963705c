// Insert scanning and formatting, message tables, and record walks over bad
// bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_view.h"
#include "machines/event_fixtures.h"
#include "machines/machine_fixture.h"
#include "platform/fake/fake_code_page.h"
#include "sections/event_logs/event_record.h"
#include "sections/event_logs/message_format.h"
#include "sections/event_logs/message_table.h"

namespace {

using namespace sections::event_logs;

class MessageFormatTest : public MachineTest {};

TEST_F(MessageFormatTest, TheInsertScanner) {
  const InsertScan scan = ScanInserts(std::string("a %1 b %%2 c %13x %3!d! %"));
  EXPECT_EQ(scan.largest, 13u);
  EXPECT_EQ(scan.count, 3u);
  EXPECT_EQ(scan.numbers, (std::vector<unsigned>{1, 13, 3}));
  EXPECT_EQ(ScanInserts(std::string("no inserts %% here")).count, 0u);
  // Without inserts the largest number is 0.
  for (const std::string text : {"", "no inserts %% here", "%", "%x"}) {
    const InsertScan none = ScanInserts(text);
    EXPECT_EQ(none.largest, 0u) << text;
    EXPECT_EQ(none.count, 0u) << text;
    EXPECT_TRUE(none.numbers.empty()) << text;
  }
  EXPECT_EQ(ScanInserts(std::u16string(u"%0 %2")).largest, 2u);
  EXPECT_EQ(ScanInserts(std::string("%99999999999999999999")).largest, 1000000u);
}

TEST_F(MessageFormatTest, FormatsAsFormatMessageDoes) {
  const std::vector<std::string> strings = {"one", "two"};
  const auto lookup = StringsLookup(strings);
  struct Case {
    const char* message;
    const char* expected;
  };
  const Case cases[] = {
      {"%1 and %2", "one and two"},
      {"%1 and %3 and %2", "one and  and two"},   // insert 3 has no string
      {"%99 alone", " alone"},                     // nor has 99
      {"%1!d! as text, %2!S!", "one as text, two"},
      {"100%% sure%.%!% x", "100% sure.! x"},
      {"line%nnext%rcr%ttab", "line\r\nnext\rcr\ttab"},
      {"stop here%0 not this", "stop here"},
      {"%123", "3"},                              // insert 12, then the digit 3
      {"trailing %", "trailing "},
      {"%%1 stays a reference", "%1 stays a reference"},
      {"ends with CR LF\r\n", "ends with CR LF\r\n"},
      {"lone LF\nlone CR\rboth\r\n", "lone LF\r\nlone CR\r\nboth\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatInserts(std::string(c.message), lookup), c.expected) << c.message;
  }
  // A template naming insert 99 with no strings at all.
  const std::vector<std::string> none;
  EXPECT_EQ(FormatInserts(std::string("x%99y%1z"), StringsLookup(none)), "xyz");
}

TEST_F(MessageFormatTest, IgnoringInsertsKeepsThemAsWritten) {
  EXPECT_EQ(FormatIgnoringInserts(std::string("a%%b%nc%1 %2!d! % x%.%r%t\nd%0 tail")),
            "a%%b\r\nc%1 %2!d! % x%.\r\t\r\nd");
  // The strings inserted into a message are copied as they are.
  const std::vector<std::string> strings = {"x\ny"};
  EXPECT_EQ(FormatInserts(std::string("[%1]"), StringsLookup(strings)), "[x\ny]");
}

TEST_F(MessageFormatTest, ParameterReferencesReadEveryDigit) {
  const InsertLookup<std::u16string> parameters = [](unsigned n) -> std::optional<std::u16string> {
    if (n == 1936) return u"Completed";
    return std::nullopt;
  };
  EXPECT_EQ(FormatParameterReferences(std::u16string(u"State: %1936, other %7."), parameters),
            u"State: Completed, other .");
}

TEST_F(MessageFormatTest, MessageTables) {
  const std::vector<uint8_t> table =
      event_fixtures::MessageTable({{7, "seven %1"}, {8, "eight"}, {0xC0000010, "high"}});
  const common::ByteView view(table);
  ASSERT_TRUE(FindMessage(view, 8));
  EXPECT_EQ(FindMessage(view, 8)->wide, u"eight");
  EXPECT_EQ(WideMessage(*FindMessage(view, 7)), u"seven %1");
  EXPECT_EQ(FindMessage(view, 0xC0000010)->wide, u"high");
  EXPECT_FALSE(FindMessage(view, 9));
  // Cut anywhere: never a read outside, and nothing found once the entry is gone.
  for (size_t length = 0; length < table.size(); ++length) {
    const std::vector<uint8_t> cut(table.begin(), table.begin() + length);
    const auto found = FindMessage(common::ByteView(cut), 0xC0000010);
    if (found) {
      EXPECT_EQ(found->wide.substr(0, 1), u"h");
    }
  }
}

// ANSI entries are in the system code page: a double-byte character is one
// character, a byte above 0x7F the code page's own.
TEST_F(MessageFormatTest, AnsiEntriesWidenThroughTheCodePage) {
  fake::CodePage().characters = {{u'\u20AC', "\x80"}, {u'\u3042', "\x82\xA0"}};
  fake::CodePage().leadBytes = {0x82};
  const std::vector<uint8_t> table =
      event_fixtures::MessageTable({{3, "\x80 5 \x82\xA0%1"}, {4, "\xE9t\xE9"}}, false);
  const common::ByteView view(table);
  ASSERT_TRUE(FindMessage(view, 3));
  EXPECT_FALSE(FindMessage(view, 3)->unicode);
  EXPECT_EQ(WideMessage(*FindMessage(view, 3)), std::u16string(u"\u20AC 5 \u3042%1"));
  EXPECT_EQ(WideMessage(*FindMessage(view, 4)), std::u16string(u"\u00E9t\u00E9"));
  fake::CodePage().undecodable = {0xE9};
  EXPECT_FALSE(WideMessage(*FindMessage(view, 4)));
}

TEST_F(MessageFormatTest, RecordsWalkInBufferOrder) {
  event_fixtures::Record a;
  a.source = "Application Error";
  a.eventId = 1000;
  a.strings = {"lumora.exe", "abc.dll"};
  event_fixtures::Record b;
  b.source = "Winlogon";
  b.eventType = 4;
  std::vector<uint8_t> bytes = event_fixtures::Build(a);
  const std::vector<uint8_t> second = event_fixtures::Build(b);
  bytes.insert(bytes.end(), second.begin(), second.end());
  const auto records = ParseNarrowRecords(common::ByteView(bytes));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].source, "Application Error");
  EXPECT_EQ(records[0].eventId, 1000u);
  EXPECT_EQ(records[0].strings, (std::vector<std::string>{"lumora.exe", "abc.dll"}));
  EXPECT_EQ(records[1].eventType, 4);
  const std::vector<uint8_t> wideBytes = event_fixtures::Build(a, true);
  const auto wide = ParseWideRecords(common::ByteView(wideBytes));
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0].source, u"Application Error");
  EXPECT_EQ(wide[0].strings, (std::vector<std::u16string>{u"lumora.exe", u"abc.dll"}));
}

TEST_F(MessageFormatTest, BadRecordsEndTheWalkOrLoseOnlyTheirStrings) {
  event_fixtures::Record r;
  r.source = "Src";
  r.strings = {"A", "B"};
  const std::vector<uint8_t> good = event_fixtures::Build(r);
  const auto parse = [](const std::vector<uint8_t>& bytes) {
    return ParseNarrowRecords(common::ByteView(bytes));
  };
  const auto with32 = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> bytes = good;
    event_fixtures::Put32(bytes, at, value);
    bytes.insert(bytes.end(), good.begin(), good.end());  // a record that follows
    return bytes;
  };
  EXPECT_EQ(parse(with32(0, 0)).size(), 0u);              // zero length
  EXPECT_EQ(parse(with32(0, 57)).size(), 0u);             // unaligned
  EXPECT_EQ(parse(with32(0, 0x100000)).size(), 0u);       // past the bytes
  EXPECT_EQ(parse(with32(0, 52)).size(), 0u);             // shorter than the fixed part
  const auto farStrings = parse(with32(36, 0xFFFFFFF0));  // StringOffset outside
  ASSERT_EQ(farStrings.size(), 2u);
  EXPECT_TRUE(farStrings[0].strings.empty());
  EXPECT_EQ(farStrings[1].strings.size(), 2u);
  const auto shortData = parse(with32(52, 0));  // DataOffset before the strings
  EXPECT_EQ(shortData[0].strings.size(), 2u);
  std::vector<uint8_t> manyStrings = good;
  event_fixtures::Put16(manyStrings, 26, 500);  // NumStrings beyond what is stored
  EXPECT_EQ(parse(manyStrings)[0].strings.size(), 2u);
  // Strings without a terminating zero before the record's end.
  std::vector<uint8_t> unterminated = good;
  for (size_t i = *common::ByteView(good).ReadAt<uint32_t>(36); i < good.size(); ++i) {
    unterminated[i] = 'x';
  }
  EXPECT_TRUE(parse(unterminated).empty() || parse(unterminated)[0].strings.empty());
  // Cut anywhere: only whole records.
  for (size_t length = 0; length < good.size(); ++length) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + length);
    EXPECT_TRUE(parse(cut).empty()) << length;
    EXPECT_TRUE(ParseWideRecords(common::ByteView(cut)).empty()) << length;
  }
}

}  // namespace
