// gethostbyname and inet_ntoa are what Windows XP has.
#define _WINSOCK_DEPRECATED_NO_WARNINGS
#include <winsock2.h>
#include <windows.h>

#include <cstring>

#include "platform/sockets.h"

namespace platform {
namespace {

constexpr int kHostNameBuffer = 256;

class WinSocketsSession : public SocketsSession {
 public:
  WinSocketsSession() = default;
  ~WinSocketsSession() override { ::WSACleanup(); }

  bool HostName(std::string& name) override {
    char buffer[kHostNameBuffer] = {};
    if (::gethostname(buffer, kHostNameBuffer - 1) != 0) return false;
    name = buffer;
    return true;
  }

  bool FirstAddress(const std::string& hostName, std::string& address) override {
    const hostent* host = ::gethostbyname(hostName.c_str());
    if (!host || !host->h_addr_list || !host->h_addr_list[0] ||
        host->h_length < static_cast<int>(sizeof(in_addr)))
      return false;
    in_addr first;
    std::memcpy(&first, host->h_addr_list[0], sizeof first);
    const char* text = ::inet_ntoa(first);
    if (!text) return false;
    address = text;
    return true;
  }
};

class WinSockets : public Sockets {
 public:
  std::unique_ptr<SocketsSession> Start() override {
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 0), &data) != 0) return nullptr;
    try {
      return std::make_unique<WinSocketsSession>();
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
