#include <string>

#include "config/support.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_launcher.h"
#include "platform/fake/fake_process.h"
#include "platform/fake/fake_simple_mapi.h"
#include "platform/fake/fake_temp_folder.h"
#include "unit/app/mail_fixture.h"

namespace {

class MailerDeliveryTest : public MailTest {
 protected:
  void SetUp() override {
    MailTest::SetUp();
    fake::FileStore().AddFile(kMailer, "MZ");
  }

  // The one program started, or a failure when there is not exactly one.
  fake::StartedProgram Started() const {
    const auto& started = fake::Launcher().started;
    EXPECT_EQ(started.size(), 1u);
    return started.empty() ? fake::StartedProgram() : started.front();
  }
};

TEST_F(MailerDeliveryTest, SavesTheViewToATempFileAndStartsTheMailerWithIt) {
  Send(Request());
  const std::string attachment = std::string(kTemp) + "ds_3A7.tmp.txt";
  ASSERT_EQ(Saved(), std::vector<std::string>{attachment});
  EXPECT_EQ(fake::FileStore().Content(attachment), report);
  // The empty file the name was made with is gone again.
  EXPECT_EQ(fake::FileStore().Content(std::string(kTemp) + "ds_3A7.tmp"), std::nullopt);
  const fake::StartedProgram mailer = Started();
  EXPECT_EQ(mailer.file, kMailer);
  EXPECT_EQ(mailer.parameters,
            "^#^-to^#^help@koravel.example^#^-subject^#^Lumora II^#^-attach^#^" + attachment +
                "^#^");
  EXPECT_TRUE(fake::SimpleMapi().calls.empty());
}

TEST_F(MailerDeliveryTest, BothDisableSwitchesLeadTheArguments) {
  Send(Request(true, true));
  EXPECT_EQ(Started().parameters.rfind("^#^-disable_initialize^#^-disable_logon^#^-to^#^", 0),
            0u);
}

TEST_F(MailerDeliveryTest, MailerIsFoundBesideTheProgramFileNotByTheFirstWord) {
  fake::Process().words = {"diagsnap"};
  fake::Process().modulePath = "D:\\Service\\diagsnap.exe";
  fake::FileStore().AddFile("D:\\Service\\RelayMail.exe", "MZ");
  fake::FileStore().AddFile("RelayMail.exe", "MZ");
  Send(Request());
  EXPECT_EQ(Started().file, "D:\\Service\\RelayMail.exe");
}

TEST_F(MailerDeliveryTest, ProgramPathWithoutAFolderFindsNoMailer) {
  fake::Process().modulePath = "diagsnap.exe";
  fake::FileStore().AddFile("RelayMail.exe", "MZ");
  Send(Request());
  EXPECT_TRUE(fake::Launcher().started.empty());
  EXPECT_FALSE(fake::SimpleMapi().calls.empty());
}

TEST_F(MailerDeliveryTest, WithoutTheMailerMapiTakesOver) {
  fake::Process().modulePath = "D:\\Service\\diagsnap.exe";
  Send(Request());
  EXPECT_TRUE(fake::Launcher().started.empty());
  EXPECT_FALSE(fake::SimpleMapi().calls.empty());
}

struct FolderCase {
  const char* name;
  bool folderExists;
  bool creationFails;
  std::string attachment;
};

class AttachmentFolderTest : public MailerDeliveryTest,
                             public ::testing::WithParamInterface<FolderCase> {};

TEST_P(AttachmentFolderTest, TempFolderOnlyWhenItWasThereBefore) {
  if (!GetParam().folderExists) fake::FileStore().Remove(kTemp);
  fake::TempFolder().creationFails = GetParam().creationFails;
  Send(Request());
  EXPECT_EQ(fake::TempFolder().createdFolders, std::vector<std::string>{kTemp});
  EXPECT_EQ(Saved(), std::vector<std::string>{GetParam().attachment});
  EXPECT_EQ(fake::FileStore().Content(GetParam().attachment), report);
  EXPECT_NE(Started().parameters.find("^#^-attach^#^" + GetParam().attachment + "^#^"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, AttachmentFolderTest,
    ::testing::Values(FolderCase{"Existing", true, false, std::string(kTemp) +
                                                              "ds_3A7.tmp.txt"},
                      FolderCase{"FreshlyCreated", false, false, "c:\\ds_3A7.tmp.txt"},
                      FolderCase{"CannotBeCreated", false, true, "c:\\ds_3A7.tmp.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailerDeliveryTest, TempPathTooLongForItsBufferSendsNothing) {
  fake::TempFolder().tempPath = "C:\\" + std::string(300, 'd') + "\\";
  Send(Request());
  EXPECT_TRUE(Saved().empty());
  EXPECT_TRUE(fake::Launcher().started.empty());
  EXPECT_TRUE(fake::SimpleMapi().calls.empty());
}

TEST_F(MailerDeliveryTest, NoTempFileNameSendsNothing) {
  fake::TempFolder().fileNamesFail = true;
  Send(Request());
  EXPECT_TRUE(Saved().empty());
  EXPECT_TRUE(fake::Launcher().started.empty());
  EXPECT_TRUE(fake::SimpleMapi().calls.empty());
}

TEST_F(MailerDeliveryTest, AttachmentThatCannotBeWrittenStillStartsTheMailer) {
  fake::Files().DenyWritesUnder(kTemp);
  Send(Request());
  EXPECT_EQ(errorBoxes, 1);
  EXPECT_TRUE(Saved().empty());
  EXPECT_NE(Started().parameters.find(std::string(kTemp) + "ds_3A7.tmp.txt"), std::string::npos);
  EXPECT_EQ(fake::FileStore().Content(std::string(kTemp) + "ds_3A7.tmp"), std::nullopt);
}

// A file or link planted under the attachment's name in a shared folder is
// never written through: the attachment takes the next name.
TEST_F(MailerDeliveryTest, PlantedNameIsLeftAloneAndTheNextNameTaken) {
  const std::string planted = std::string(kTemp) + "ds_3A7.tmp.txt";
  fake::FileStore().AddFile(planted, "someone else's");
  Send(Request());
  const std::string attachment = std::string(kTemp) + "ds_3A8.tmp.txt";
  EXPECT_EQ(Saved(), std::vector<std::string>{attachment});
  EXPECT_EQ(fake::FileStore().Content(planted), "someone else's");
  EXPECT_EQ(fake::FileStore().Content(attachment), report);
  for (const char* placeholder : {"ds_3A7.tmp", "ds_3A8.tmp"})
    EXPECT_EQ(fake::FileStore().Content(kTemp + std::string(placeholder)), std::nullopt);
  EXPECT_NE(Started().parameters.find("^#^-attach^#^" + attachment + "^#^"), std::string::npos);
  EXPECT_EQ(errorBoxes, 0);
}

// Where "c:\" is closed, the attachment goes to the user's temporary folder
// without a box, and the mailer gets the path that was written.
TEST_F(MailerDeliveryTest, UnwritableRootFallsBackToTheTempFolder) {
  fake::FileStore().Remove(kTemp);
  fake::Files().DenyWritesUnder("C:\\ds_");
  Send(Request());
  EXPECT_EQ(errorBoxes, 0);
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(Saved()[0].rfind(kTemp, 0), 0u) << Saved()[0];
  EXPECT_NE(Started().parameters.find("^#^-attach^#^" + Saved()[0] + "^#^"), std::string::npos);
}

TEST_F(MailerDeliveryTest, TempPathOfLengthZeroSendsNothing) {
  fake::TempFolder().tempPath = "";
  Send(Request());
  EXPECT_TRUE(Saved().empty());
  EXPECT_TRUE(fake::Launcher().started.empty());
  EXPECT_EQ(fake::TempFolder().createdFolders, std::vector<std::string>{});
}

}  // namespace
