// Named mutexes as the running-software check sees them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/mutex.h"
#include "platform/win/scoped_handle.h"

namespace {

std::string UniqueName(const char* what) {
  return std::string("diagsnap-test-") + what + "-" + std::to_string(::GetCurrentProcessId());
}

TEST(MutexWinTest, FirstCreatorSeesNoError) {
  platform::CreatedMutex created = platform::GetMutexes().Create(UniqueName("first"));
  ASSERT_NE(created.handle, nullptr);
  EXPECT_EQ(created.lastError, 0u);
}

TEST(MutexWinTest, HeldMutexReportsAlreadyExists) {
  const std::string name = UniqueName("held");
  platform::win::ScopedHandle holder(::CreateMutexA(nullptr, TRUE, name.c_str()));
  ASSERT_TRUE(holder.IsValid());

  platform::CreatedMutex created = platform::GetMutexes().Create(name);
  ASSERT_NE(created.handle, nullptr);
  EXPECT_EQ(created.lastError, platform::kErrorAlreadyExists);
  created.handle->Release();  // not ours: fails quietly
  created.handle.reset();

  // Once every handle is closed, the name is free again.
  holder.Close();
  EXPECT_EQ(platform::GetMutexes().Create(name).lastError, 0u);
}

TEST(MutexWinTest, ClosingOurHandleLeavesTheHolderItsMutex) {
  const std::string name = UniqueName("holder");
  platform::win::ScopedHandle holder(::CreateMutexA(nullptr, TRUE, name.c_str()));
  ASSERT_TRUE(holder.IsValid());
  platform::GetMutexes().Create(name).handle.reset();
  EXPECT_EQ(platform::GetMutexes().Create(name).lastError, platform::kErrorAlreadyExists);
}

// A name taken by another kind of object gives no mutex.
TEST(MutexWinTest, NameOfAnEventGivesNoHandle) {
  const std::string name = UniqueName("event");
  platform::win::ScopedHandle event(::CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
  ASSERT_TRUE(event.IsValid());
  platform::CreatedMutex created = platform::GetMutexes().Create(name);
  EXPECT_EQ(created.handle, nullptr);
  EXPECT_EQ(created.lastError, static_cast<uint32_t>(ERROR_INVALID_HANDLE));
}

}  // namespace
