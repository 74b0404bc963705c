#include "app/mailer_delivery.h"

#include <gtest/gtest.h>

#include <string>

using app::MailRequest;
using app::MailerArguments;

namespace {

struct ArgumentCase {
  const char* name;
  bool disableInitialize;
  bool disableLogon;
  const char* expected;
};

class MailerArgumentsTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(MailerArgumentsTest, SwitchesComeFirstThenToSubjectAttach) {
  MailRequest request;
  request.recipient = "help@koravel.example";
  request.subject = "Lumora II";
  request.disableInitialize = GetParam().disableInitialize;
  request.disableLogon = GetParam().disableLogon;
  EXPECT_EQ(MailerArguments(request, "C:\\T\\ds_1.tmp.txt"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EachSwitchCombination, MailerArgumentsTest,
    ::testing::Values(
        ArgumentCase{"NoSwitch", false, false,
                     "^#^-to^#^help@koravel.example^#^-subject^#^Lumora II"
                     "^#^-attach^#^C:\\T\\ds_1.tmp.txt^#^"},
        ArgumentCase{"DisableInitialize", true, false,
                     "^#^-disable_initialize^#^-to^#^help@koravel.example"
                     "^#^-subject^#^Lumora II^#^-attach^#^C:\\T\\ds_1.tmp.txt^#^"},
        ArgumentCase{"DisableLogon", false, true,
                     "^#^-disable_logon^#^-to^#^help@koravel.example"
                     "^#^-subject^#^Lumora II^#^-attach^#^C:\\T\\ds_1.tmp.txt^#^"},
        ArgumentCase{"Both", true, true,
                     "^#^-disable_initialize^#^-disable_logon^#^-to^#^help@koravel.example"
                     "^#^-subject^#^Lumora II^#^-attach^#^C:\\T\\ds_1.tmp.txt^#^"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MailerArguments, TextsGoInUnquotedUnescapedAndWhole) {
  MailRequest request;
  request.recipient = std::string(250, 'r') + "@x";
  request.subject = "a ^#^-attach^#^ \"quoted\" %TEMP% & b";
  EXPECT_EQ(MailerArguments(request, "c:\\ds_1.tmp.txt"),
            "^#^-to^#^" + request.recipient +
                "^#^-subject^#^a ^#^-attach^#^ \"quoted\" %TEMP% & b"
                "^#^-attach^#^c:\\ds_1.tmp.txt^#^");
}

}  // namespace
