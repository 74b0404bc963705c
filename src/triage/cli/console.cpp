#include "triage/cli/console.h"

#include <cstdlib>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace triage {
namespace {

// NO_COLOR set to any text but the empty one turns colour off.
bool NoColourAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value && *value;
}

#ifdef _WIN32

// UTF-8 in, UTF-16 to the console; a character split between two writes
// waits for its last bytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}
  ~ConsoleBuffer() override { Write(true); }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_ += static_cast<char>(c);
    if (pending_.size() >= 4096) Write(false);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<size_t>(count));
    if (pending_.size() >= 4096) Write(false);
    return count;
  }
  int sync() override {
    Write(false);
    return 0;
  }

 private:
  void Write(bool all) {
    size_t whole = pending_.size();
    if (!all) {
      // Back off an unfinished UTF-8 sequence at the end.
      size_t back = 0;
      while (back < 3 && back < whole &&
             (static_cast<unsigned char>(pending_[whole - 1 - back]) & 0xC0) == 0x80)
        ++back;
      if (back < whole && static_cast<unsigned char>(pending_[whole - 1 - back]) >= 0xC0)
        whole -= back + 1;
    }
    if (whole == 0) return;
    const int wide = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(whole),
                                         nullptr, 0);
    if (wide > 0) {
      std::wstring text(static_cast<size_t>(wide), L'\0');
      MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(whole), &text[0], wide);
      DWORD written = 0;
      WriteConsoleW(console_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    pending_.erase(0, whole);
  }

  HANDLE console_;
  std::string pending_;
};

// The console handle when `which` is a console, else null.
HANDLE ConsoleOf(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
  return handle;
}

#endif

}  // namespace

Console::Console() : out_(&std::cout), err_(&std::cerr) {
#ifdef _WIN32
  if (HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) {
    outBuffer_ = std::make_unique<ConsoleBuffer>(console);
    ownOut_ = std::make_unique<std::ostream>(outBuffer_.get());
    out_ = ownOut_.get();
    DWORD mode = 0;
    // Colour needs the console's escape sequences (Windows 10 and later).
    colour_ = GetConsoleMode(console, &mode) &&
              SetConsoleMode(console, mode | 0x0004 /* ENABLE_VIRTUAL_TERMINAL_PROCESSING */) &&
              !NoColourAsked();
  }
  if (HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
    errBuffer_ = std::make_unique<ConsoleBuffer>(console);
    ownErr_ = std::make_unique<std::ostream>(errBuffer_.get());
    err_ = ownErr_.get();
  }
#else
  colour_ = isatty(STDOUT_FILENO) && !NoColourAsked();
#endif
}

Console::~Console() {
  out_->flush();
  err_->flush();
}

}  // namespace triage
