#include "platform/fake/fake_sockets.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { Sockets() = FakeSockets(); });

class FakeSession : public platform::SocketsSession {
 public:
  FakeSession() { ++Sockets().openSessions; }
  ~FakeSession() override {
    --Sockets().openSessions;
    ++Sockets().cleanups;
  }

  bool HostName(std::string& name) override {
    if (Sockets().hostNameFails) return false;
    name = Sockets().hostName;
    return true;
  }

  bool FirstAddress(const std::string& hostName, std::string& address) override {
    const auto found = Sockets().addresses.find(hostName);
    if (found == Sockets().addresses.end() || found->second.empty()) return false;
    address = found->second.front();
    return true;
  }
};

}  // namespace

std::unique_ptr<platform::SocketsSession> FakeSockets::Start() {
  if (startFails) return nullptr;
  return std::make_unique<FakeSession>();
}

FakeSockets& Sockets() {
  static FakeSockets sockets;
  return sockets;
}

}  // namespace fake

platform::Sockets& platform::GetSockets() { return fake::Sockets(); }
