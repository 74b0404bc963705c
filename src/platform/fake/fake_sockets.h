// Windows Sockets as the test sets them: whether they start, the host name and
// the addresses each name resolves to; and how many sessions are open.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sockets.h"

namespace fake {

class FakeSockets : public platform::Sockets {
 public:
  std::unique_ptr<platform::SocketsSession> Start() override;

  bool startFails = false;
  bool hostNameFails = false;
  std::string hostName = "SCANNER-PC";
  std::map<std::string, std::vector<std::string>> addresses;  // in resolver order
  int openSessions = 0;
  int cleanups = 0;
};

FakeSockets& Sockets();

}  // namespace fake
