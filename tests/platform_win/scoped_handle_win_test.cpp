// The handle owners keep the caller's last error when they close.
#include "platform/win/scoped_handle.h"

#include <gtest/gtest.h>

namespace {

using platform::win::ScopedHandle;

HANDLE NewEvent() { return ::CreateEventA(nullptr, TRUE, FALSE, nullptr); }

TEST(ScopedHandle, ClosingKeepsTheLastErrorOfTheFailedCall) {
  {
    ScopedHandle event(NewEvent());
    ASSERT_TRUE(event.IsValid());
    ::SetLastError(ERROR_FILE_NOT_FOUND);
  }
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  ScopedHandle event(NewEvent());
  const HANDLE replacement = NewEvent();
  ::SetLastError(ERROR_ACCESS_DENIED);
  event.Set(replacement);
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ::SetLastError(ERROR_SHARING_VIOLATION);
  event.Close();
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(event.IsValid());
}

TEST(ScopedHandle, TakingHandsTheHandleOverAndMovingKeepsOneOwner) {
  ScopedHandle first(NewEvent());
  const HANDLE raw = first.Get();
  ScopedHandle second(std::move(first));
  EXPECT_FALSE(first.IsValid());
  EXPECT_EQ(second.Get(), raw);
  const HANDLE taken = second.Take();
  EXPECT_FALSE(second.IsValid());
  EXPECT_NE(::CloseHandle(taken), 0);
}

}  // namespace
