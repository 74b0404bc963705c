// A mail library that records every call and what it was given, and answers
// the results the test chooses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/simple_mapi.h"

namespace fake {

struct MapiDocuments {
  std::string delimiter;
  std::string filePaths;
  std::string fileNames;
};

class FakeSimpleMapi : public platform::SimpleMapi {
 public:
  platform::Result<std::unique_ptr<platform::MapiLibrary>> Load() override;

  // The library is not installed.
  bool missing = false;
  // This entry point is not exported, e.g. "MAPILogoff".
  std::string missingEntryPoint;
  platform::MapiResult logonResult = platform::mapi::kSuccess;
  // The session a successful logon hands out.
  platform::MapiSession logonSession = 0x5E55;
  platform::MapiResult sendMailResult = platform::mapi::kSuccess;
  platform::MapiResult sendDocumentsResult = platform::mapi::kSuccess;

  // Every call by entry-point name, with "LoadLibrary" and "FreeLibrary".
  std::vector<std::string> calls;
  std::string logonProfile;
  unsigned long logonFlags = 0;
  platform::MapiSession sendMailSession = 0;
  unsigned long sendMailFlags = 0;
  platform::MapiMail sentMail;
  MapiDocuments sentDocuments;
  platform::MapiSession logoffSession = 0;
};

FakeSimpleMapi& SimpleMapi();

}  // namespace fake
