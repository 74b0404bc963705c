// gethostbyname and inet_ntoa are what Windows XP has.
#define _WINSOCK_DEPRECATED_NO_WARNINGS
#include <winsock2.h>
#include <windows.h>

#include <cstring>

#include "platform/sockets.h"

namespace platform {
namespace {

constexpr int kHostNameBuffer = 256;

// The failed call's own code; `fallback` where the call left none.
uint32_t SocketError(uint32_t fallback) {
  const int error = ::WSAGetLastError();
  return error != 0 ? static_cast<uint32_t>(error) : fallback;
}

class WinSocketsSession : public SocketsSession {
 public:
  WinSocketsSession() = default;
  ~WinSocketsSession() override { ::WSACleanup(); }

  Result<std::string> HostName() override {
    char buffer[kHostNameBuffer] = {};
    if (::gethostname(buffer, kHostNameBuffer - 1) != 0)
      return Result<std::string>::Fail(SocketError(kWsaNetworkDown));
    return Result<std::string>::Ok(buffer);
  }

  Result<std::string> FirstAddress(const std::string& hostName) override {
    const hostent* host = ::gethostbyname(hostName.c_str());
    if (!host) return Result<std::string>::Fail(SocketError(kWsaHostNotFound));
    if (!host->h_addr_list || !host->h_addr_list[0] ||
        host->h_length < static_cast<int>(sizeof(in_addr)))
      return Result<std::string>::Fail(kWsaNoData);
    in_addr first;
    std::memcpy(&first, host->h_addr_list[0], sizeof first);
    const char* text = ::inet_ntoa(first);
    if (!text) return Result<std::string>::Fail(kWsaNoData);
    return Result<std::string>::Ok(text);
  }
};

class WinSockets : public Sockets {
 public:
  Result<std::unique_ptr<SocketsSession>> Start() override {
    using Started = Result<std::unique_ptr<SocketsSession>>;
    WSADATA data;
    // WSAStartup returns its error; WSAGetLastError needs started sockets.
    const int error = ::WSAStartup(MAKEWORD(2, 0), &data);
    if (error != 0) return Started::Fail(static_cast<uint32_t>(error));
    try {
      return Started::Ok(std::make_unique<WinSocketsSession>());
    } catch (...) {
      ::WSACleanup();
      throw;
    }
  }
};

}  // namespace

Sockets& GetSockets() {
  static WinSockets sockets;
  return sockets;
}

}  // namespace platform
