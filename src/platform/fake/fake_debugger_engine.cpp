#include "platform/fake/fake_debugger_engine.h"

#include "platform/fake/fake_clock.h"
#include "platform/fake/fault_point.h"
#include "platform/libraries.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { DebuggerEngine() = FakeDebuggerEngine(); });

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

  platform::Status SetOutputSink(platform::DebugOutputSink* sink) override {
    if (CallFails("debugger_engine.SetOutputSink")) return platform::Status::Fail(platform::kEFail);
    sink_ = sink;
    engine_.calls.push_back(sink ? "sink on" : "sink off");
    return platform::Status::Ok();
  }

  platform::Status Execute(const std::string& command) override {
    engine_.calls.push_back("execute " + command);
    if (CallFails("debugger_engine.Execute")) return platform::Status::Fail(platform::kEFail);
    if (dump_ && dump_->hangsAt == command) return Hang();
    if (sink_) {
      std::string text = command + " output\n";
      if (dump_) {
        const auto output = dump_->outputs.find(command);
        if (output != dump_->outputs.end()) text = output->second;
      }
      sink_->Output(1, text);
    }
    return platform::Status::Ok();
  }

  platform::Status OpenDumpFile(const std::string& path) override {
    engine_.calls.push_back("open " + path);
    if (CallFails("debugger_engine.OpenDumpFile")) return platform::Status::Fail(platform::kEFail);
    const auto found = engine_.dumps_.find(NormalFilePath(path));
    if (found == engine_.dumps_.end() || !found->second.opens) {
      return platform::Status::Fail(platform::kEFail);
    }
    dump_ = &found->second;
    return platform::Status::Ok();
  }

  platform::Status WaitForEvent() override {
    engine_.calls.push_back("wait");
    if (CallFails("debugger_engine.WaitForEvent")) return platform::Status::Fail(platform::kEFail);
    if (!dump_) return platform::Status::Fail(platform::kEFail);
    if (dump_->hangsAt == "wait") return Hang();
    return dump_->waits ? platform::Status::Ok() : platform::Status::Fail(platform::kEFail);
  }

  void InterruptAfter(uint32_t milliseconds) override {
    engine_.watchdogTimes.push_back(milliseconds);
    watchdog_ = milliseconds;
  }
  bool Interrupted() const override { return interrupted_; }

 private:
  // Blocks until the watchdog fires: the clock moves on by its time.
  platform::Status Hang() {
    Clock().tick += watchdog_;
    interrupted_ = true;
    return platform::Status::Fail(platform::kEPending);
  }

  FakeDebuggerEngine& engine_;
  platform::DebugOutputSink* sink_ = nullptr;
  FakeDebuggerEngine::Dump* dump_ = nullptr;
  uint32_t watchdog_ = 0;
  bool interrupted_ = false;
};

platform::Result<std::unique_ptr<platform::DebugSession>> FakeDebuggerEngine::Open() {
  using Opened = platform::Result<std::unique_ptr<platform::DebugSession>>;
  if (CallFails("debugger_engine.Open")) return Opened::Fail(platform::kErrorModNotFound);
  if (openFails) return Opened::Fail(platform::kErrorModNotFound);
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
