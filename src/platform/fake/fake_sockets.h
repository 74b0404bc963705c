// Windows Sockets as the test sets them: whether they start, the host name and
// the addresses each name resolves to; and how many sessions are open. A name
// the test did not give fails with WSAHOST_NOT_FOUND, one without addresses
// with WSANO_DATA.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sockets.h"

namespace fake {

class FakeSockets : public platform::Sockets {
 public:
  platform::Result<std::unique_ptr<platform::SocketsSession>> Start() override;

  // Each switch fails its call with the code beside it.
  bool startFails = false;
  uint32_t startError = platform::kWsaSystemNotReady;
  bool hostNameFails = false;
  uint32_t hostNameError = platform::kWsaNetworkDown;
  std::string hostName = "SCANNER-PC";
  std::map<std::string, std::vector<std::string>> addresses;  // in resolver order
  int openSessions = 0;
  int cleanups = 0;
};

FakeSockets& Sockets();

}  // namespace fake
