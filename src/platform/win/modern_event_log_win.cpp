#include <windows.h>
#include <winevt.h>

#include <vector>

#include "platform/libraries.h"
#include "platform/modern_event_log.h"
#include "platform/win/grow_and_retry.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

using CreateRenderContextFn = EVT_HANDLE WINAPI(DWORD, LPCWSTR*, DWORD);
using QueryFn = EVT_HANDLE WINAPI(EVT_HANDLE, LPCWSTR, LPCWSTR, DWORD);
using NextFn = BOOL WINAPI(EVT_HANDLE, DWORD, EVT_HANDLE*, DWORD, DWORD, PDWORD);
using RenderFn = BOOL WINAPI(EVT_HANDLE, EVT_HANDLE, DWORD, DWORD, PVOID, PDWORD, PDWORD);
using OpenPublisherMetadataFn = EVT_HANDLE WINAPI(EVT_HANDLE, LPCWSTR, LPCWSTR, LCID, DWORD);
using FormatMessageFn = BOOL WINAPI(EVT_HANDLE, EVT_HANDLE, DWORD, DWORD, PEVT_VARIANT, DWORD,
                                    DWORD, LPWSTR, PDWORD);
using CloseFn = BOOL WINAPI(EVT_HANDLE);

constexpr size_t kRenderBufferBytes = 0x8000;
constexpr size_t kFormatCharacters = 32768;
constexpr size_t kMostBytes = size_t{64} << 20;
constexpr size_t kTimeValue = 1;
constexpr size_t kProviderValue = 2;

struct Functions {
  std::unique_ptr<Library> library;
  CreateRenderContextFn* createRenderContext = nullptr;
  QueryFn* query = nullptr;
  NextFn* next = nullptr;
  RenderFn* render = nullptr;
  OpenPublisherMetadataFn* openPublisherMetadata = nullptr;
  FormatMessageFn* formatMessage = nullptr;
  CloseFn* close = nullptr;
};

// An Evt handle closed with the library's own EvtClose.
class EvtHandle {
 public:
  EvtHandle(const Functions& f, EVT_HANDLE handle) : f_(&f), handle_(handle) {}
  EvtHandle(EvtHandle&& other) noexcept : f_(other.f_), handle_(other.handle_) {
    other.handle_ = nullptr;
  }
  EvtHandle(const EvtHandle&) = delete;
  EvtHandle& operator=(const EvtHandle&) = delete;
  EvtHandle& operator=(EvtHandle&&) = delete;
  ~EvtHandle() {
    if (handle_) f_->close(handle_);
  }
  EVT_HANDLE Get() const { return handle_; }
  // Closes now; false when EvtClose fails.
  bool Close() {
    const EVT_HANDLE handle = handle_;
    handle_ = nullptr;
    return !handle || f_->close(handle);
  }

 private:
  const Functions* f_;
  EVT_HANDLE handle_;
};

std::optional<std::u16string> FormatText(const Functions& f, EVT_HANDLE metadata, EVT_HANDLE event,
                                         DWORD flags) {
  std::vector<wchar_t> buffer;
  DWORD used = 0;
  const Sized<Done> attempt = win::GrowAndRetry(
      kFormatCharacters, win::Growth::kTenfold, kMostBytes / sizeof(wchar_t), [&](size_t capacity) {
        buffer.assign(capacity, L'\0');
        if (!f.formatMessage(metadata, event, 0, 0, nullptr, flags, static_cast<DWORD>(capacity),
                             buffer.data(), &used)) {
          return Sized<Done>::Fail(win::LastError(), 0);
        }
        return Sized<Done>::Ok({}, 0);
      });
  if (!attempt) return std::nullopt;
  buffer.back() = L'\0';
  const std::wstring text(buffer.data());
  return std::u16string(text.begin(), text.end());
}

class WinQuery : public ModernEventQuery {
 public:
  WinQuery(const Functions& f, EvtHandle context, EvtHandle query)
      : f_(f), context_(std::move(context)), query_(std::move(query)) {}

  Result<ModernEventBatch> Next(uint32_t batchSize) override {
    std::vector<EVT_HANDLE> handles(batchSize);
    DWORD returned = 0;
    if (!f_.next(query_.Get(), batchSize, handles.data(), INFINITE, 0, &returned)) {
      return Result<ModernEventBatch>::Fail(win::LastError());
    }
    std::vector<EvtHandle> events;
    for (DWORD i = 0; i < returned && i < batchSize; ++i) events.emplace_back(f_, handles[i]);
    ModernEventBatch batch;
    for (EvtHandle& event : events) {
      std::optional<ModernEvent> rendered = Render(event.Get());
      if (!rendered) {
        batch.failed = true;
        break;  // the rest of the batch is closed by `events`
      }
      // An event that fails to close was rendered all the same: it stays,
      // and the reading ends after it.
      batch.events.push_back(std::move(*rendered));
      if (!event.Close()) {
        batch.failed = true;
        break;
      }
    }
    return Result<ModernEventBatch>::Ok(std::move(batch));
  }

 private:
  std::optional<ModernEvent> Render(EVT_HANDLE event) {
    std::vector<uint8_t> buffer;
    DWORD used = 0;
    DWORD count = 0;
    const Sized<Done> attempt =
        win::GrowAndRetry(kRenderBufferBytes, win::Growth::kReportedSize, kMostBytes,
                          [&](size_t capacity) {
                            buffer.assign(capacity, 0);
                            if (!f_.render(context_.Get(), event, EvtRenderEventValues,
                                           static_cast<DWORD>(capacity), buffer.data(), &used,
                                           &count)) {
                              return Sized<Done>::Fail(win::LastError(), used);
                            }
                            return Sized<Done>::Ok({}, 0);
                          });
    if (!attempt || count <= kProviderValue) return std::nullopt;
    const auto* values = reinterpret_cast<const EVT_VARIANT*>(buffer.data());
    ModernEvent rendered;
    if (values[kTimeValue].Type == EvtVarTypeFileTime) {
      rendered.timeCreated = values[kTimeValue].FileTimeVal;
    }
    const wchar_t* provider =
        values[kProviderValue].Type == EvtVarTypeString ? values[kProviderValue].StringVal : nullptr;
    if (provider) {
      const std::wstring name(provider);
      rendered.provider.assign(name.begin(), name.end());
    }
    EvtHandle metadata(f_, provider ? f_.openPublisherMetadata(nullptr, provider, nullptr, 0, 0)
                                    : nullptr);
    if (metadata.Get()) {
      rendered.message = FormatText(f_, metadata.Get(), event, EvtFormatMessageEvent);
    }
    rendered.level = FormatText(f_, nullptr, event, EvtFormatMessageLevel);
    return rendered;
  }

  const Functions& f_;
  EvtHandle context_;
  EvtHandle query_;
};

class WinApi : public ModernEventApi {
 public:
  explicit WinApi(Functions functions) : f_(std::move(functions)) {}

  Result<std::unique_ptr<ModernEventQuery>> QueryChannel(const std::u16string& channel,
                                                         uint32_t flags) override {
    using Query = Result<std::unique_ptr<ModernEventQuery>>;
    LPCWSTR paths[] = {L"/Event/System/EventRecordID", L"/Event/System/TimeCreated/@SystemTime",
                       L"/Event/System/Provider/@Name", L"/Event/System/Computer"};
    EvtHandle context(f_, f_.createRenderContext(4, paths, EvtRenderContextValues));
    if (!context.Get()) return Query::Fail(win::LastError());
    const std::wstring path(channel.begin(), channel.end());
    EvtHandle query(f_, f_.query(nullptr, path.c_str(), L"*", flags));
    if (!query.Get()) return Query::Fail(win::LastError());
    return Query::Ok(std::make_unique<WinQuery>(f_, std::move(context), std::move(query)));
  }

 private:
  // Queries refer to these; a query must not outlive its api.
  Functions f_;
};

template <typename Fn>
bool Resolve(const Library& library, const char* name, Fn*& function) {
  Result<Fn*> entry = EntryPoint<Fn>(library, name);
  if (!entry) return false;
  function = *entry;
  return true;
}

class WinModernEventLogs : public ModernEventLogs {
 public:
  Result<std::unique_ptr<ModernEventApi>> Load() override {
    using Api = Result<std::unique_ptr<ModernEventApi>>;
    Result<std::unique_ptr<Library>> library = GetLibraries().LoadFromSystemFolder("wevtapi.dll");
    if (!library) return Api::Fail(library.error());
    Functions f;
    f.library = std::move(*library);
    const Library& lib = *f.library;
    if (!Resolve(lib, "EvtCreateRenderContext", f.createRenderContext) ||
        !Resolve(lib, "EvtQuery", f.query) || !Resolve(lib, "EvtNext", f.next) ||
        !Resolve(lib, "EvtRender", f.render) ||
        !Resolve(lib, "EvtOpenPublisherMetadata", f.openPublisherMetadata) ||
        !Resolve(lib, "EvtFormatMessage", f.formatMessage) || !Resolve(lib, "EvtClose", f.close)) {
      return Api::Fail(kErrorProcNotFound);
    }
    return Api::Ok(std::make_unique<WinApi>(std::move(f)));
  }
};

}  // namespace

ModernEventLogs& GetModernEventLogs() {
  static WinModernEventLogs logs;
  return logs;
}

}  // namespace platform
