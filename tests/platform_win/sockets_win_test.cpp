#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>

#include "platform/sockets.h"

namespace {

TEST(SocketsWinTest, TheHostsFirstAddress) {
  const auto session = platform::GetSockets().Start();
  ASSERT_TRUE(session) << session.error();
  ASSERT_NE(*session, nullptr);
  const platform::Result<std::string> hostName = (*session)->HostName();
  ASSERT_TRUE(hostName) << hostName.error();
  EXPECT_FALSE(hostName->empty());
  const platform::Result<std::string> address = (*session)->FirstAddress(*hostName);
  ASSERT_TRUE(address) << *hostName << ": " << address.error();
  EXPECT_TRUE(std::regex_match(*address, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << *address;
}

}  // namespace
