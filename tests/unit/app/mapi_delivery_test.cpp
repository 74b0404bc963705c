#include "app/mapi_delivery.h"

#include <string>
#include <vector>

#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_launcher.h"
#include "platform/fake/fake_simple_mapi.h"
#include "platform/fake/fake_temp_folder.h"
#include "unit/app/mail_fixture.h"

using app::MailRequest;
using app::kMapiFieldLimit;

namespace {

using Calls = std::vector<std::string>;

const Calls kMailOnly = {"LoadLibrary", "MAPIInitialize", "MAPILogon", "MAPISendMail",
                         "MAPILogoff", "MAPIUninitialize", "FreeLibrary"};

// No mailer beside the program on the default fake machine: MAPI it is.
class MapiDeliveryTest : public MailTest {
 protected:
  fake::FakeSimpleMapi& mapi = fake::SimpleMapi();
};

TEST_F(MapiDeliveryTest, SendsTheReportAsTheNoteOfOneMessage) {
  Send(Request());
  EXPECT_EQ(mapi.calls, kMailOnly);
  EXPECT_EQ(mapi.logonProfile, "");
  EXPECT_EQ(mapi.logonFlags, 9u);
  // The session of the logon is not the one the mail goes with.
  EXPECT_EQ(mapi.sendMailSession, 0u);
  EXPECT_EQ(mapi.sendMailFlags, 9u);
  EXPECT_EQ(mapi.sentMail.subject, "Lumora II");
  EXPECT_EQ(mapi.sentMail.noteText, report);
  EXPECT_EQ(mapi.sentMail.recipientClass, 1u);
  EXPECT_EQ(mapi.sentMail.recipientAddress, "help@koravel.example");
  EXPECT_EQ(mapi.logoffSession, 0x5E55u);
  EXPECT_TRUE(Saved().empty());
  EXPECT_TRUE(fake::Launcher().started.empty());
}

struct ResultCase {
  const char* name;
  unsigned long sendMailResult;
  bool fallsBack;
};

class MapiResultTest : public MapiDeliveryTest,
                       public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MapiResultTest, OnlyARealFailureSendsTheReportAsAFile) {
  mapi.sendMailResult = platform::MapiResult{GetParam().sendMailResult};
  Send(Request());
  if (!GetParam().fallsBack) {
    EXPECT_EQ(mapi.calls, kMailOnly);
    EXPECT_TRUE(Saved().empty());
    return;
  }
  EXPECT_EQ(mapi.calls,
            (Calls{"LoadLibrary", "MAPIInitialize", "MAPILogon", "MAPISendMail",
                   "MAPISendDocuments", "MAPILogoff", "MAPIUninitialize", "FreeLibrary"}));
  const std::string attachment = std::string(kTemp) + "ds_3A7.tmp.txt";
  EXPECT_EQ(Saved(), std::vector<std::string>{attachment});
  EXPECT_EQ(fake::FileStore().Content(attachment), report);
  EXPECT_EQ(mapi.sentDocuments.delimiter, ";");
  EXPECT_EQ(mapi.sentDocuments.filePaths, attachment);
  EXPECT_EQ(mapi.sentDocuments.fileNames, "");
  // Making the name is all this path does to the folder.
  EXPECT_TRUE(fake::TempFolder().createdFolders.empty());
}

INSTANTIATE_TEST_SUITE_P(Results, MapiResultTest,
                         ::testing::Values(ResultCase{"Success", 0, false},
                                           ResultCase{"UserAbort", 1, false},
                                           ResultCase{"Failure", 2, true},
                                           ResultCase{"LoginFailure", 3, true},
                                           ResultCase{"UnknownRecipient", 14, true},
                                           ResultCase{"NotSupported", 26, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapiDeliveryTest, FallBackWithoutAUsableTempFolderIsSkipped) {
  mapi.sendMailResult = platform::mapi::kFailure;
  fake::FileStore().Remove(kTemp);
  Send(Request());
  EXPECT_TRUE(Saved().empty());
  EXPECT_EQ(mapi.calls, kMailOnly);

  fake::TempFolder().tempPath = "C:\\" + std::string(300, 't') + "\\";
  mapi.calls.clear();
  Send(Request());
  EXPECT_TRUE(Saved().empty());
  EXPECT_EQ(mapi.calls, kMailOnly);

  // A failed GetTempPathA answers 0: no folder, not the working directory.
  fake::TempFolder().tempPath = "";
  fake::TempFolder().nameFolders.clear();
  mapi.calls.clear();
  Send(Request());
  EXPECT_TRUE(fake::TempFolder().nameFolders.empty());
  EXPECT_EQ(mapi.calls, kMailOnly);
}

struct SwitchCase {
  const char* name;
  bool disableInitialize;
  bool disableLogon;
  Calls calls;
};

class MapiSwitchTest : public MapiDeliveryTest,
                       public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MapiSwitchTest, DisableSwitchesLeaveOutTheirPairOfCalls) {
  Send(Request(GetParam().disableInitialize, GetParam().disableLogon));
  EXPECT_EQ(mapi.calls, GetParam().calls);
  EXPECT_EQ(mapi.sendMailSession, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, MapiSwitchTest,
    ::testing::Values(
        SwitchCase{"DisableInitialize", true, false,
                   {"LoadLibrary", "MAPILogon", "MAPISendMail", "MAPILogoff", "FreeLibrary"}},
        SwitchCase{"DisableLogon", false, true,
                   {"LoadLibrary", "MAPIInitialize", "MAPISendMail", "MAPIUninitialize",
                    "FreeLibrary"}},
        SwitchCase{"Both", true, true, {"LoadLibrary", "MAPISendMail", "FreeLibrary"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapiDeliveryTest, FailedLogonGivesNoSessionToLogOff) {
  mapi.logonResult = platform::MapiResult{3};  // MAPI_E_LOGIN_FAILURE
  Send(Request());
  EXPECT_EQ(mapi.calls, (Calls{"LoadLibrary", "MAPIInitialize", "MAPILogon", "MAPISendMail",
                               "MAPIUninitialize", "FreeLibrary"}));
}

TEST_F(MapiDeliveryTest, MissingLibraryDoesNothing) {
  mapi.missing = true;
  mapi.sendMailResult = platform::mapi::kFailure;
  Send(Request());
  EXPECT_TRUE(mapi.calls.empty());
  EXPECT_TRUE(Saved().empty());
}

class MapiEntryPointTest : public MapiDeliveryTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(MapiEntryPointTest, AnyMissingEntryPointUnloadsAndStops) {
  mapi.missingEntryPoint = GetParam();
  mapi.sendMailResult = platform::mapi::kFailure;
  Send(Request());
  EXPECT_EQ(mapi.calls, (Calls{"LoadLibrary", "FreeLibrary"}));
  EXPECT_TRUE(Saved().empty());
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, MapiEntryPointTest,
                         ::testing::Values("MAPIInitialize", "MAPIUninitialize", "MAPISendMail",
                                           "MAPISendDocuments", "MAPILogon", "MAPILogoff"));

TEST_F(MapiDeliveryTest, RecipientAndSubjectAreCutToFitTheirBuffers) {
  MailRequest request = Request();
  request.recipient = std::string(198, 'r') + "@example";
  request.subject = std::string(199, 's');
  report = std::string(100000, 'x');
  request.reportText = report;
  Send(request);
  EXPECT_EQ(mapi.sentMail.recipientAddress, std::string(198, 'r') + "@");
  EXPECT_EQ(mapi.sentMail.subject, std::string(199, 's'));
  EXPECT_EQ(mapi.sentMail.noteText, report);
  EXPECT_EQ(kMapiFieldLimit, 199u);
}

}  // namespace
