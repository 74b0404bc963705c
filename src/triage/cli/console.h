// Where the triage program writes: the standard output and error as they
// are, except that on a Windows console UTF-8 text is written as UTF-16
// (WriteConsoleW), which the console shows whatever its code page.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>

namespace triage {

class Console {
 public:
  Console();
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  std::ostream& out() { return *out_; }
  std::ostream& err() { return *err_; }
  // A terminal, and the environment does not set NO_COLOR.
  bool colour() const { return colour_; }

 private:
  std::unique_ptr<std::streambuf> outBuffer_;
  std::unique_ptr<std::streambuf> errBuffer_;
  std::unique_ptr<std::ostream> ownOut_;
  std::unique_ptr<std::ostream> ownErr_;
  std::ostream* out_;
  std::ostream* err_;
  bool colour_ = false;
};

}  // namespace triage
