#include "platform/fake/fake_sockets.h"

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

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

  platform::Result<std::string> HostName() override {
    if (CallFails("sockets.HostName"))
      return platform::Result<std::string>::Fail(platform::kWsaNetworkDown);
    if (Sockets().hostNameFails) return platform::Result<std::string>::Fail(Sockets().hostNameError);
    return platform::Result<std::string>::Ok(Sockets().hostName);
  }

  platform::Result<std::string> FirstAddress(const std::string& hostName) override {
    if (CallFails("sockets.FirstAddress"))
      return platform::Result<std::string>::Fail(platform::kWsaHostNotFound);
    const auto found = Sockets().addresses.find(hostName);
    if (found == Sockets().addresses.end())
      return platform::Result<std::string>::Fail(platform::kWsaHostNotFound);
    if (found->second.empty()) return platform::Result<std::string>::Fail(platform::kWsaNoData);
    return platform::Result<std::string>::Ok(found->second.front());
  }
};

}  // namespace

platform::Result<std::unique_ptr<platform::SocketsSession>> FakeSockets::Start() {
  using Started = platform::Result<std::unique_ptr<platform::SocketsSession>>;
  if (CallFails("sockets.Start")) return Started::Fail(platform::kWsaSystemNotReady);
  if (startFails) return Started::Fail(startError);
  return Started::Ok(std::make_unique<FakeSession>());
}

FakeSockets& Sockets() {
  static FakeSockets sockets;
  return sockets;
}

}  // namespace fake

platform::Sockets& platform::GetSockets() { return fake::Sockets(); }
