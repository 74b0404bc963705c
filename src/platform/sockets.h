// Windows Sockets: WSAStartup, gethostname, gethostbyname, inet_ntoa, WSACleanup.
#pragma once

#include <memory>
#include <string>

namespace platform {

// Sockets started; WSACleanup is the destruction.
class SocketsSession {
 public:
  SocketsSession() = default;
  SocketsSession(const SocketsSession&) = delete;
  SocketsSession& operator=(const SocketsSession&) = delete;
  virtual ~SocketsSession() = default;
  // gethostname into a 256-byte buffer; false when it fails.
  virtual bool HostName(std::string& name) = 0;
  // gethostbyname, the first address of its list in dotted decimal; false
  // when the name does not resolve.
  virtual bool FirstAddress(const std::string& hostName, std::string& address) = 0;
};

class Sockets {
 public:
  virtual ~Sockets() = default;
  // WSAStartup asking for version 2.0; null when it fails.
  virtual std::unique_ptr<SocketsSession> Start() = 0;
};

Sockets& GetSockets();

}  // namespace platform
