// The system's debugger engine: a session opens and closes again, a dump
// that does not exist fails, and the watchdog fires on its own thread.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/debugger_engine.h"

namespace {

class Collected : public platform::DebugOutputSink {
 public:
  void Output(uint32_t, const std::string& text) override { text_ += text; }
  std::string text_;
};

TEST(DebuggerEngineWinTest, ASessionOpensAndAMissingDumpFails) {
  platform::ComResult<std::unique_ptr<platform::DebugSession>> session =
      platform::GetDebuggerEngine().Open();
  ASSERT_TRUE(session.ok()) << std::hex << platform::ErrorNumber(session.error());
  // Wine's engine has no output callbacks; the calls still return.
  Collected output;
  (void)(*session)->SetOutputSink(&output);
  EXPECT_FALSE((*session)->OpenDumpFile("C:\\no\\such\\crash.dmp").ok());
  (void)(*session)->SetOutputSink(nullptr);
  EXPECT_FALSE((*session)->Interrupted());
}

TEST(DebuggerEngineWinTest, TheWatchdogInterruptsAfterItsTime) {
  platform::ComResult<std::unique_ptr<platform::DebugSession>> session =
      platform::GetDebuggerEngine().Open();
  ASSERT_TRUE(session.ok());
  ASSERT_TRUE((*session)->InterruptAfter(20));
  for (int i = 0; i < 100 && !(*session)->Interrupted(); ++i) ::Sleep(20);
  EXPECT_TRUE((*session)->Interrupted());
}

TEST(DebuggerEngineWinTest, AWatchdogThatHasNotFiredIsStoppedWithItsSession) {
  platform::ComResult<std::unique_ptr<platform::DebugSession>> session =
      platform::GetDebuggerEngine().Open();
  ASSERT_TRUE(session.ok());
  ASSERT_TRUE((*session)->InterruptAfter(60000));
  session->reset();
  // Nothing fires into the freed session; the process lives on.
  ::Sleep(50);
  SUCCEED();
}

}  // namespace
