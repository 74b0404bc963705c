#include "sections/wmi/wmi_properties.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_code_page.h"
#include "platform/fake/fake_wmi.h"

using sections::wmi::GetPropertyFlag;
using sections::wmi::GetPropertyNumber;
using sections::wmi::GetPropertyText;

namespace {

using platform::WmiKind;
using platform::WmiValue;

// An instance that holds one property named "P".
class OneProperty : public platform::WmiInstance {
 public:
  explicit OneProperty(WmiValue value) : value_(std::move(value)) {}
  platform::ComResult<WmiValue> Get(const std::string& name) const override {
    if (name != "P") return platform::ComResult<WmiValue>::Fail(platform::kWbemENotFound);
    return platform::ComResult<WmiValue>::Ok(value_);
  }

 private:
  WmiValue value_;
};

class WmiPropertiesTest : public MachineTest {};

TEST_F(WmiPropertiesTest, EachKindReadsAsTextNumberAndFlag) {
  struct Case {
    const char* what;
    WmiValue value;
    std::string text;
    double number;
    bool flag;
  };
  const Case cases[] = {
      {"empty", WmiValue::Of(WmiKind::kEmpty), "", 0.0, false},
      {"null", WmiValue::Of(WmiKind::kNull), "", 0.0, false},
      {"16-bit", WmiValue::Int16(-2), "-2", -2.0, false},
      {"16-bit lowest", WmiValue::Int16(-32768), "-32768", -32768.0, false},
      {"32-bit", WmiValue::Int32(-1048576), "-1048576", -1048576.0, false},
      {"32-bit unsigned as WMI sends it", WmiValue::Int32(-2147483647 - 1), "-2147483648",
       -2147483648.0, false},
      {"8-bit", WmiValue::UInt8(255), "255", 255.0, false},
      {"64-bit", WmiValue::Int64(4294967297LL), "1", 1.0, false},
      {"64-bit low half negative", WmiValue::Int64(0x1FFFFFFFFLL), "-1", -1.0, false},
      {"negative 64-bit", WmiValue::Int64(-5), "-5", -5.0, false},
      {"unsigned", WmiValue::UInt(4294967295u), "-1", 4294967295.0, false},
      {"32-bit real", WmiValue::Real(WmiKind::kReal32, 1.5f), "", 1.5, false},
      {"64-bit real", WmiValue::Real(WmiKind::kReal64, -0.25), "", -0.25, false},
      {"true", WmiValue::Boolean(true), "", 0.0, true},
      {"false", WmiValue::Boolean(false), "", 0.0, false},
      {"boolean 1 is not true", WmiValue::Integer(WmiKind::kBoolean, 1), "", 0.0, false},
      {"text", WmiValue::Text(u"Office Laser 400"), "Office Laser 400", 0.0, false},
      {"text of digits", WmiValue::Text(u"18446744073709551615"), "18446744073709551615", 0.0,
       false},
      {"date as text", WmiValue::Text(u"20190926000000.000000-000"),
       "20190926000000.000000-000", 0.0, false},
      {"empty text", WmiValue::Text(u""), "", 0.0, false},
      {"text array", WmiValue::Texts({u"a", u"", u"c"}), "a ;  ; c", 0.0, false},
      {"text array, first empty", WmiValue::Texts({u"", u"b"}), "b", 0.0, false},
      {"empty text array", WmiValue::Texts({}), "", 0.0, false},
      {"byte array", WmiValue::Bytes({0x41, 0x00, 0x42}), "A B", 0.0, false},
      {"other kind", WmiValue::Of(WmiKind::kOther), "", 0.0, false},
  };
  for (const Case& c : cases) {
    const OneProperty instance(c.value);
    EXPECT_EQ(GetPropertyText(&instance, "P"), c.text) << c.what;
    EXPECT_EQ(GetPropertyNumber(&instance, "P"), c.number) << c.what;
    EXPECT_EQ(GetPropertyFlag(&instance, "P"), c.flag) << c.what;
  }
}

TEST_F(WmiPropertiesTest, NoInstanceNoNameOrAFailedReadIsEmpty) {
  const OneProperty instance(WmiValue::Boolean(true));
  EXPECT_EQ(GetPropertyText(nullptr, "P"), "");
  EXPECT_EQ(GetPropertyNumber(nullptr, "P"), 0.0);
  EXPECT_FALSE(GetPropertyFlag(nullptr, "P"));
  EXPECT_FALSE(GetPropertyFlag(&instance, ""));
  EXPECT_FALSE(GetPropertyFlag(&instance, "Missing"));
  EXPECT_TRUE(GetPropertyFlag(&instance, "P"));
}

TEST_F(WmiPropertiesTest, TextGoesThroughTheAnsiCodePage) {
  fake::CodePage().characters[u'\u8868'] = "\x95\x5C";
  fake::CodePage().unconvertible.insert(u'\uFFFF');
  const OneProperty doubleByte(WmiValue::Text(u"A\u8868B\u0100"));
  EXPECT_EQ(GetPropertyText(&doubleByte, "P"), "A\x95\x5C" "B?");
  // A text that cannot be converted reads as empty; an array element that
  // cannot is left out with its separator.
  const OneProperty failing(WmiValue::Text(u"ab\uFFFF"));
  EXPECT_EQ(GetPropertyText(&failing, "P"), "");
  const OneProperty array(WmiValue::Texts({u"a", u"\uFFFF", u"c"}));
  EXPECT_EQ(GetPropertyText(&array, "P"), "a ; c");
}

TEST_F(WmiPropertiesTest, AFailingReadIsAbsorbed) {
  class Throwing : public platform::WmiInstance {
   public:
    platform::ComResult<WmiValue> Get(const std::string&) const override {
      throw std::bad_alloc();
    }
  } instance;
  EXPECT_EQ(GetPropertyText(&instance, "P"), "");
  EXPECT_EQ(GetPropertyNumber(&instance, "P"), 0.0);
  EXPECT_FALSE(GetPropertyFlag(&instance, "P"));
}

}  // namespace
