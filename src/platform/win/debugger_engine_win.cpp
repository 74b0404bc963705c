#include <windows.h>
#include <objbase.h>
#include <dbgeng.h>

#include <atomic>

#include "platform/debugger_engine.h"
#include "platform/libraries.h"
#include "platform/win/com_apartment_win.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

// The engine's published interface identifiers.
constexpr GUID kIidDebugClient = {
    0x27fe5639, 0x8407, 0x4f47, {0x83, 0x64, 0xee, 0x11, 0x8f, 0xb0, 0x8a, 0xc8}};
constexpr GUID kIidDebugControl = {
    0x5182e668, 0x105e, 0x416e, {0xad, 0x92, 0x24, 0xef, 0x80, 0x04, 0x24, 0xba}};
constexpr GUID kIidDebugSymbols = {
    0x8c31e98c, 0x983a, 0x48a5, {0x90, 0x16, 0x6f, 0xe5, 0xd6, 0x67, 0xa9, 0x50}};
constexpr GUID kIidDebugOutputCallbacks = {
    0x4bf58045, 0xd654, 0x4c40, {0xb0, 0xaf, 0x68, 0x30, 0x90, 0xf3, 0x56, 0xdc}};

using DebugCreateFunction = HRESULT WINAPI(REFIID, PVOID*);

// A timer of the default queue; deleting it waits for a callback under way.
struct QueueTimerTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::DeleteTimerQueueTimer(nullptr, h, INVALID_HANDLE_VALUE); }
};
using ScopedQueueTimer = win::ScopedGeneric<QueueTimerTraits>;

// Hands the engine's output to the sink. Owned by its session, which takes
// it back from the engine before it goes: no reference counting.
class OutputForwarder : public IDebugOutputCallbacks {
 public:
  explicit OutputForwarder(DebugOutputSink* sink) : sink_(sink) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, PVOID* object) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, kIidDebugOutputCallbacks)) {
      *object = static_cast<IDebugOutputCallbacks*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 0; }

  HRESULT STDMETHODCALLTYPE Output(ULONG mask, PCSTR text) override {
    // Nothing may escape into the engine.
    try {
      sink_->Output(mask, text ? text : "");
    } catch (...) {
    }
    return S_OK;
  }

 private:
  DebugOutputSink* sink_;
};

class WinDebugSession : public DebugSession {
 public:
  WinDebugSession(std::unique_ptr<ComApartment> apartment, std::unique_ptr<Library> engine,
                  win::ScopedCom<IDebugClient> client, win::ScopedCom<IDebugControl> control,
                  win::ScopedCom<IDebugSymbols> symbols)
      : apartment_(std::move(apartment)),
        engine_(std::move(engine)),
        client_(std::move(client)),
        control_(std::move(control)),
        symbols_(std::move(symbols)) {}

  ~WinDebugSession() override {
    watchdog_.Close();
    symbols_.Close();
    control_.Close();
    client_.Get()->SetOutputCallbacks(nullptr);
    client_.Get()->EndSession(DEBUG_END_PASSIVE);
    client_.Close();
    // The engine is freed and COM left after the interfaces are gone.
  }

  ComStatus SetOutputSink(DebugOutputSink* sink) override {
    forwarder_ = sink ? std::make_unique<OutputForwarder>(sink) : nullptr;
    return Checked(client_.Get()->SetOutputCallbacks(forwarder_.get()));
  }

  ComStatus Execute(const std::string& command) override {
    return Checked(
        control_.Get()->Execute(DEBUG_OUTCTL_THIS_CLIENT, command.c_str(), DEBUG_EXECUTE_DEFAULT));
  }

  ComStatus OpenDumpFile(const std::string& path) override {
    return Checked(client_.Get()->OpenDumpFile(path.c_str()));
  }

  ComStatus WaitForEvent() override { return Checked(control_.Get()->WaitForEvent(0, INFINITE)); }

  Status InterruptAfter(uint32_t milliseconds) override {
    watchdog_.Close();
    HANDLE timer = nullptr;
    if (!::CreateTimerQueueTimer(&timer, nullptr, &WinDebugSession::Fire, this, milliseconds, 0,
                                 WT_EXECUTEONLYONCE)) {
      return Status::Fail(win::LastError());
    }
    watchdog_ = ScopedQueueTimer(timer);
    return Status::Ok();
  }

  bool Interrupted() const override { return interrupted_.load(); }

 private:
  static ComStatus Checked(HRESULT result) {
    if (SUCCEEDED(result)) return ComStatus::Ok();
    return ComStatus::Fail(HResult{static_cast<uint32_t>(result)});
  }

  // On a thread of the timer queue: the engine takes interrupts from any.
  static void CALLBACK Fire(PVOID session, BOOLEAN) {
    auto* self = static_cast<WinDebugSession*>(session);
    self->interrupted_.store(true);
    self->control_.Get()->SetInterrupt(DEBUG_INTERRUPT_ACTIVE);
  }

  std::unique_ptr<ComApartment> apartment_;  // null when the thread keeps another model
  std::unique_ptr<Library> engine_;
  win::ScopedCom<IDebugClient> client_;
  win::ScopedCom<IDebugControl> control_;
  win::ScopedCom<IDebugSymbols> symbols_;
  std::unique_ptr<OutputForwarder> forwarder_;
  std::atomic<bool> interrupted_{false};
  // Stopped before anything else goes: its callback uses the control.
  ScopedQueueTimer watchdog_;
};

class WinDebuggerEngine : public DebuggerEngine {
 public:
  ComResult<std::unique_ptr<DebugSession>> Open() override {
    using Opened = ComResult<std::unique_ptr<DebugSession>>;
    // Single-threaded, as the engine wants it, for as long as the session
    // lives; a thread already in another model keeps it.
    ComResult<std::unique_ptr<ComApartment>> entered =
        win::EnterComApartment(ApartmentModel::kSingleThreaded);
    std::unique_ptr<ComApartment> apartment = entered ? std::move(entered).value() : nullptr;
    // Never by bare name: the program runs elevated.
    Result<std::unique_ptr<Library>> engine = GetLibraries().LoadFromSystemFolder("dbgeng.dll");
    if (!engine) return Opened::Fail(HResultFromWin32(engine.error()));
    const Result<DebugCreateFunction*> create =
        EntryPoint<DebugCreateFunction>(**engine, "DebugCreate");
    if (!create) return Opened::Fail(HResultFromWin32(create.error()));

    void* raw = nullptr;
    HRESULT result = (*create)(kIidDebugClient, &raw);
    win::ScopedCom<IDebugClient> client(static_cast<IDebugClient*>(SUCCEEDED(result) ? raw : nullptr));
    if (!client.IsValid()) return Opened::Fail(HResult{static_cast<uint32_t>(result)});
    raw = nullptr;
    result = client.Get()->QueryInterface(kIidDebugControl, &raw);
    win::ScopedCom<IDebugControl> control(static_cast<IDebugControl*>(SUCCEEDED(result) ? raw : nullptr));
    raw = nullptr;
    const HRESULT symbolsResult = client.Get()->QueryInterface(kIidDebugSymbols, &raw);
    win::ScopedCom<IDebugSymbols> symbols(
        static_cast<IDebugSymbols*>(SUCCEEDED(symbolsResult) ? raw : nullptr));
    if (!control.IsValid() || !symbols.IsValid()) {
      client.Get()->EndSession(DEBUG_END_PASSIVE);
      return Opened::Fail(HResult{static_cast<uint32_t>(FAILED(result) ? result : symbolsResult)});
    }
    return Opened::Ok(std::make_unique<WinDebugSession>(std::move(apartment), std::move(*engine),
                                                        std::move(client), std::move(control),
                                                        std::move(symbols)));
  }
};

}  // namespace

DebuggerEngine& GetDebuggerEngine() {
  static WinDebuggerEngine engine;
  return engine;
}

}  // namespace platform
