// Windows Sockets: WSAStartup, gethostname, gethostbyname, inet_ntoa, WSACleanup.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

// Windows Sockets error codes (WSAGetLastError).

// Sockets started; WSACleanup is the destruction.
class SocketsSession {
 public:
  SocketsSession() = default;
  SocketsSession(const SocketsSession&) = delete;
  SocketsSession& operator=(const SocketsSession&) = delete;
  virtual ~SocketsSession() = default;
  // gethostname into a 256-byte buffer, or its WSAGetLastError code.
  virtual Result<std::string> HostName() = 0;
  // gethostbyname, the first address of its list in dotted decimal; the
  // WSAGetLastError code when the name does not resolve, WSANO_DATA when it
  // resolves to no IPv4 address.
  virtual Result<std::string> FirstAddress(const std::string& hostName) = 0;
};

class Sockets {
 public:
  virtual ~Sockets() = default;
  // WSAStartup asking for version 2.0, or the code it returned.
  virtual Result<std::unique_ptr<SocketsSession>> Start() = 0;
};

Sockets& GetSockets();

}  // namespace platform
