#include "platform/fake/fake_simple_mapi.h"

#include <utility>

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { SimpleMapi() = FakeSimpleMapi(); });

const char* const kEntryPoints[] = {"MAPIInitialize", "MAPIUninitialize", "MAPISendMail",
                                    "MAPISendDocuments", "MAPILogon", "MAPILogoff"};

class FakeMapiLibrary : public platform::MapiLibrary {
 public:
  explicit FakeMapiLibrary(FakeSimpleMapi& mapi) : mapi_(mapi) {}
  ~FakeMapiLibrary() override { mapi_.calls.push_back("FreeLibrary"); }

  platform::ComStatus Initialize() override {
    mapi_.calls.push_back("MAPIInitialize");
    return platform::ComStatus::Ok();
  }

  void Uninitialize() override { mapi_.calls.push_back("MAPIUninitialize"); }

  platform::MapiLogonResult Logon(const std::string& profile, unsigned long flags) override {
    mapi_.calls.push_back("MAPILogon");
    if (CallFails("simple_mapi.Logon")) return {platform::mapi::kFailure, 0};
    mapi_.logonProfile = profile;
    mapi_.logonFlags = flags;
    platform::MapiLogonResult result;
    result.code = mapi_.logonResult;
    if (result.code == platform::mapi::kSuccess) result.session = mapi_.logonSession;
    return result;
  }

  platform::MapiResult SendMail(platform::MapiSession session, const platform::MapiMail& mail,
                                unsigned long flags) override {
    mapi_.calls.push_back("MAPISendMail");
    if (CallFails("simple_mapi.SendMail")) return platform::mapi::kFailure;
    mapi_.sendMailSession = session;
    mapi_.sentMail = mail;
    mapi_.sendMailFlags = flags;
    return mapi_.sendMailResult;
  }

  platform::MapiResult SendDocuments(const std::string& delimiter, const std::string& filePaths,
                                     const std::string& fileNames) override {
    mapi_.calls.push_back("MAPISendDocuments");
    if (CallFails("simple_mapi.SendDocuments")) return platform::mapi::kFailure;
    mapi_.sentDocuments = {delimiter, filePaths, fileNames};
    return mapi_.sendDocumentsResult;
  }

  platform::MapiResult Logoff(platform::MapiSession session) override {
    mapi_.calls.push_back("MAPILogoff");
    if (CallFails("simple_mapi.Logoff")) return platform::mapi::kFailure;
    mapi_.logoffSession = session;
    return platform::mapi::kSuccess;
  }

 private:
  FakeSimpleMapi& mapi_;
};

}  // namespace

platform::Result<std::unique_ptr<platform::MapiLibrary>> FakeSimpleMapi::Load() {
  using Loaded = platform::Result<std::unique_ptr<platform::MapiLibrary>>;
  if (CallFails("simple_mapi.Load")) return Loaded::Fail(platform::kErrorModNotFound);
  if (missing) return Loaded::Fail(platform::kErrorModNotFound);
  calls.push_back("LoadLibrary");
  auto library = std::make_unique<FakeMapiLibrary>(*this);
  for (const char* name : kEntryPoints)
    if (missingEntryPoint == name) return Loaded::Fail(platform::kErrorProcNotFound);
  return Loaded::Ok(std::move(library));
}

FakeSimpleMapi& SimpleMapi() {
  static FakeSimpleMapi mapi;
  return mapi;
}

}  // namespace fake

platform::SimpleMapi& platform::GetSimpleMapi() { return fake::SimpleMapi(); }
