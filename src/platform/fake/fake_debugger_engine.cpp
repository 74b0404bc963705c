#include "platform/fake/fake_debugger_engine.h"

#include "platform/fake/fake_clock.h"
#include "platform/fake/fault_point.h"
#include "platform/libraries.h"
#include "platform/win32_errors.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { DebuggerEngine() = FakeDebuggerEngine(); });

using platform::ComStatus;

}  // namespace

class FakeDebugSession : public platform::DebugSession {
 public:
  explicit FakeDebugSession(FakeDebuggerEngine& engine) : engine_(engine) {
    ++engine_.openSessions;
    ++engine_.sessions;
  }
  ~FakeDebugSession() override {
    engine_.calls.push_back("end");
    --engine_.openSessions;
  }

  ComStatus SetOutputSink(platform::DebugOutputSink* sink) override {
    if (CallFails("debugger_engine.SetOutputSink")) return ComStatus::Fail(platform::kEFail);
    sink_ = sink;
    engine_.calls.push_back(sink ? "sink on" : "sink off");
    return ComStatus::Ok();
  }

  ComStatus Execute(const std::string& command) override {
    engine_.calls.push_back("execute " + command);
    if (CallFails("debugger_engine.Execute")) return ComStatus::Fail(platform::kEFail);
    if (dump_ && dump_->hangsAt == command) return Hang();
    if (sink_) {
      std::string text = command + " output\n";
      if (dump_) {
        const auto output = dump_->outputs.find(command);
        if (output != dump_->outputs.end()) text = output->second;
      }
      sink_->Output(1, text);
    }
    return ComStatus::Ok();
  }

  ComStatus OpenDumpFile(const std::string& path) override {
    engine_.calls.push_back("open " + path);
    if (CallFails("debugger_engine.OpenDumpFile")) return ComStatus::Fail(platform::kEFail);
    const auto found = engine_.dumps_.find(NormalFilePath(path));
    if (found == engine_.dumps_.end() || !found->second.opens) {
      return ComStatus::Fail(platform::kEFail);
    }
    dump_ = &found->second;
    return ComStatus::Ok();
  }

  ComStatus WaitForEvent() override {
    engine_.calls.push_back("wait");
    if (CallFails("debugger_engine.WaitForEvent")) return ComStatus::Fail(platform::kEFail);
    if (!dump_) return ComStatus::Fail(platform::kEFail);
    if (dump_->hangsAt == "wait") return Hang();
    return dump_->waits ? ComStatus::Ok() : ComStatus::Fail(platform::kEFail);
  }

  platform::Status InterruptAfter(uint32_t milliseconds) override {
    engine_.watchdogTimes.push_back(milliseconds);
    if (CallFails("debugger_engine.InterruptAfter") || engine_.watchdogFails) {
      return platform::Status::Fail(platform::kErrorNotEnoughMemory);
    }
    watchdog_ = milliseconds;
    return platform::Status::Ok();
  }
  bool Interrupted() const override { return interrupted_; }

 private:
  // Blocks until the watchdog fires: the clock moves on by its time.
  ComStatus Hang() {
    Clock().tick += watchdog_;
    interrupted_ = true;
    return ComStatus::Fail(platform::kEPending);
  }

  FakeDebuggerEngine& engine_;
  platform::DebugOutputSink* sink_ = nullptr;
  FakeDebuggerEngine::Dump* dump_ = nullptr;
  uint32_t watchdog_ = 0;
  bool interrupted_ = false;
};

platform::ComResult<std::unique_ptr<platform::DebugSession>> FakeDebuggerEngine::Open() {
  using Opened = platform::ComResult<std::unique_ptr<platform::DebugSession>>;
  const platform::HResult missing = platform::HResultFromWin32(platform::kErrorModNotFound);
  if (CallFails("debugger_engine.Open")) return Opened::Fail(missing);
  if (openFails) return Opened::Fail(missing);
  return Opened::Ok(std::make_unique<FakeDebugSession>(*this));
}

FakeDebuggerEngine::Dump& FakeDebuggerEngine::AddDump(const std::string& path) {
  return dumps_[NormalFilePath(path)];
}

FakeDebuggerEngine& DebuggerEngine() {
  static FakeDebuggerEngine engine;
  return engine;
}

}  // namespace fake

platform::DebuggerEngine& platform::GetDebuggerEngine() { return fake::DebuggerEngine(); }
