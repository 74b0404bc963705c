#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>

#include "platform/sockets.h"

namespace {

TEST(SocketsWinTest, TheHostsFirstAddress) {
  const std::unique_ptr<platform::SocketsSession> session = platform::GetSockets().Start();
  ASSERT_NE(session, nullptr);
  std::string hostName;
  ASSERT_TRUE(session->HostName(hostName));
  EXPECT_FALSE(hostName.empty());
  std::string address;
  ASSERT_TRUE(session->FirstAddress(hostName, address)) << hostName;
  EXPECT_TRUE(std::regex_match(address, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << address;
}

}  // namespace
