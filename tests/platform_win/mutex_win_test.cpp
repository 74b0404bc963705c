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
  const auto created = platform::GetMutexes().Create(UniqueName("first"));
  ASSERT_TRUE(created);
  ASSERT_NE(created->handle, nullptr);
  EXPECT_FALSE(created->alreadyExisted);
}

TEST(MutexWinTest, HeldMutexReportsAlreadyExists) {
  const std::string name = UniqueName("held");
  platform::win::ScopedHandle holder(::CreateMutexA(nullptr, TRUE, name.c_str()));
  ASSERT_TRUE(holder.IsValid());

  auto created = platform::GetMutexes().Create(name);
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->alreadyExisted);
  created->handle->Release();  // not ours: fails quietly
  created->handle.reset();

  // Once every handle is closed, the name is free again.
  holder.Close();
  const auto again = platform::GetMutexes().Create(name);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->alreadyExisted);
}

TEST(MutexWinTest, ClosingOurHandleLeavesTheHolderItsMutex) {
  const std::string name = UniqueName("holder");
  platform::win::ScopedHandle holder(::CreateMutexA(nullptr, TRUE, name.c_str()));
  ASSERT_TRUE(holder.IsValid());
  ASSERT_TRUE(platform::GetMutexes().Create(name));
  const auto second = platform::GetMutexes().Create(name);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->alreadyExisted);
}

// A name taken by another kind of object gives no mutex.
TEST(MutexWinTest, NameOfAnEventGivesNoHandle) {
  const std::string name = UniqueName("event");
  platform::win::ScopedHandle event(::CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
  ASSERT_TRUE(event.IsValid());
  const auto created = platform::GetMutexes().Create(name);
  ASSERT_FALSE(created);
  EXPECT_EQ(created.error(), static_cast<uint32_t>(ERROR_INVALID_HANDLE));
}

}  // namespace
