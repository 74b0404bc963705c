// The dialog on a virtual display, driven as a technician would: screenshots
// while gathering and after, Copy to Clipboard, Save As twice, Exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_paths.h"
#include "program_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

struct Point {
  int x;
  int y;
};

struct Rect {
  int x;
  int y;
  int width;
  int height;
};

// The dialog's layout in a client area of W x H pixels, computed here on its
// own: the button row (Send E-mail, Save As, Copy to Clipboard, Exit) and
// the report view below it.
class Layout {
 public:
  Layout(int width, int height)
      : width_(width),
        height_(height),
        x0_(Cut(2.0 * width / 100)),
        y0_(Cut(2.0 * height / 100)),
        bw_(Cut(20.0 * width / 100)),
        bh_(Cut(8.0 * height / 100)) {}

  Point ButtonCentre(int index) const {
    const int gap = Cut(4.0 * width_ / 100);
    const int wideGap = Cut(8.0 * width_ / 100);
    const int x = index < 3 ? x0_ + index * (bw_ + gap) : x0_ + 2 * (bw_ + gap) + bw_ + wideGap;
    return {x + bw_ / 2, y0_ + bh_ / 2};
  }

  // Inside the view's border, without its scroll bars.
  Rect ViewText() const {
    constexpr int kBorder = 4;
    constexpr int kScrollBar = 22;
    return {x0_ + kBorder, 2 * y0_ + bh_ + kBorder,
            Cut(96.0 * width_ / 100) - kBorder - kScrollBar,
            Cut(86.0 * height_ / 100) - kBorder - kScrollBar};
  }

 private:
  static int Cut(double value) { return static_cast<int>(value); }
  int width_, height_, x0_, y0_, bw_, bh_;
};

enum Button { kSendEmail = 0, kSaveAs = 1, kCopy = 2, kExit = 3 };

std::string WithLfLineEnds(const std::string& text) {
  std::string lf;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lf += text[i];
  }
  return lf;
}

struct Shot {
  std::string path;
  long logSize;  // -1: no log yet
};

class DialogTest : public ProgramTest {
 protected:
  std::string FindWindow(const std::string& titlePattern, seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      const CommandResult found = session_.X({"xdotool", "search", "--name", titlePattern});
      if (found.finished && found.exitCode == 0 && !found.output.empty())
        return found.output.substr(0, found.output.find('\n'));
      std::this_thread::sleep_for(milliseconds(100));
    }
    return std::string();
  }

  void ReadGeometry() {
    const CommandResult geometry =
        session_.X({"xdotool", "getwindowgeometry", "--shell", window_});
    ASSERT_EQ(geometry.exitCode, 0) << geometry.output;
    std::istringstream lines(geometry.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("WIDTH=", 0) == 0) width_ = std::stoi(line.substr(6));
      if (line.rfind("HEIGHT=", 0) == 0) height_ = std::stoi(line.substr(7));
    }
    ASSERT_GE(width_, 500);
    ASSERT_GE(height_, 450);
  }

  void Click(Button button) {
    const Point at = Layout(width_, height_).ButtonCentre(button);
    const CommandResult clicked =
        session_.X({"xdotool", "mousemove", "--window", window_, std::to_string(at.x),
                    std::to_string(at.y), "click", "1"});
    ASSERT_EQ(clicked.exitCode, 0) << clicked.output;
  }

  long LogSize() const {
    std::error_code error;
    const auto size = fs::file_size(session_.HostPath(kLogPath), error);
    return error ? -1 : static_cast<long>(size);
  }

  std::string Clipboard() {
    const CommandResult clip = session_.X({"xclip", "-o", "-selection", "clipboard", "-t", "STRING"},
                                          seconds(10));
    return clip.finished && clip.exitCode == 0 ? clip.output : std::string();
  }

  // A screenshot of the dialog alone, and how far the log had come.
  Shot TakeShot(const std::string& name) {
    Shot shot{session_.Root() + "/" + name, LogSize()};
    session_.X({"import", "-window", window_, shot.path});
    return shot;
  }

  // Dark pixels, that is text, in the report view of a dialog screenshot.
  double TextPixels(const std::string& shot) {
    const Rect view = Layout(width_, height_).ViewText();
    const std::string crop = std::to_string(view.width) + "x" + std::to_string(view.height) + "+" +
                             std::to_string(view.x) + "+" + std::to_string(view.y);
    const CommandResult counted =
        session_.X({"convert", shot, "-crop", crop, "+repage", "-colorspace", "Gray",
                    "-threshold", "50%", "-format", "%[fx:w*h*(1-mean)]", "info:"});
    return std::atof(counted.output.c_str());
  }

  // Pixels that differ between two screenshots.
  double Difference(const std::string& a, const std::string& b) {
    const CommandResult compared = session_.X({"compare", "-metric", "AE", a, b, "null:"});
    return std::atof(compared.output.c_str());
  }

  // Saves through the Save As dialog, typing the path as a user would.
  void SaveAs(const std::string& windowsPath) {
    Click(kSaveAs);
    ASSERT_FALSE(FindWindow("^Save As$", seconds(30)).empty()) << "no Save As dialog";
    std::this_thread::sleep_for(milliseconds(500));
    session_.X({"xdotool", "key", "ctrl+a"});
    session_.X({"xdotool", "type", "--delay", "10", windowsPath});
    session_.X({"xdotool", "key", "Return"});
  }

  bool WaitForFile(const std::string& windowsPath, const std::string& bytes, seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      if (session_.ReadFile(windowsPath) == bytes) return true;
      std::this_thread::sleep_for(milliseconds(200));
    }
    return false;
  }

  std::string window_;
  int width_ = 0;
  int height_ = 0;
};

TEST_F(DialogTest, GatherThenCopySaveAndExit) {
  Subprocess program = session_.StartWine(ProgramArguments(false), session_.HostPath(kWorkFolder));
  // Bounds a hang only: on two loaded cores a fresh prefix's first window
  // has taken over a minute to appear.
  window_ = FindWindow("^Ultrasound System Information 2\\.2$", seconds(150));
  ASSERT_FALSE(window_.empty()) << "the dialog did not appear";
  ReadGeometry();

  // Screenshots until the report is shown; it is shown once a click on Copy
  // puts the whole log on the clipboard (clicks made while gathering are
  // thrown away).
  std::vector<Shot> shots;
  std::string log;
  long lastSize = -2;
  auto stableSince = Clock::now();
  const auto deadline = Clock::now() + kGatheringTimeout;
  bool shown = false;
  while (!shown && Clock::now() < deadline && program.Running()) {
    shots.push_back(TakeShot("shot-" + std::to_string(shots.size()) + ".png"));
    const long size = LogSize();
    if (size != lastSize) {
      lastSize = size;
      stableSince = Clock::now();
    } else if (size > 0 && Clock::now() - stableSince > seconds(2)) {
      Click(kCopy);
      std::this_thread::sleep_for(milliseconds(500));
      log = Log();
      shown = !log.empty() && Clipboard() == WithLfLineEnds(log);
    }
  }
  ASSERT_TRUE(shown) << "the report was never shown, or Copy to Clipboard did not copy it";
  // Wine's X clipboard hands out CF_TEXT with LF line ends; the bytes are the log's.
  EXPECT_EQ(Clipboard(), WithLfLineEnds(log));

  fs::create_directories(kScreenshotFolder);
  session_.X({"import", "-window", "root",
              std::string(kScreenshotFolder) + "/after-gathering-screen.png"});
  const std::string after = std::string(kScreenshotFolder) + "/after-gathering.png";
  session_.X({"import", "-window", window_, after});
  EXPECT_GT(TextPixels(after), 1000.0) << "no report in the view: " << after;

  // The progress text was on screen while the log grew: of the screenshots
  // taken when a log existed, but not yet the whole one, the one with the
  // most text shows it in the view.
  const Shot* during = nullptr;
  double duringText = -1;
  for (const Shot& shot : shots) {
    if (shot.logSize <= 0 || shot.logSize >= static_cast<long>(log.size())) continue;
    const double text = TextPixels(shot.path);
    if (text > duringText) {
      during = &shot;
      duringText = text;
    }
  }
  ASSERT_NE(during, nullptr) << "no screenshot during the gathering (" << shots.size() << " taken)";
  const std::string kept = std::string(kScreenshotFolder) + "/during-gathering.png";
  fs::copy_file(during->path, kept, fs::copy_options::overwrite_existing);
  EXPECT_GT(duringText, 100.0) << "no progress text in the view: " << kept;
  EXPECT_GT(Difference(kept, after), 1000.0) << "the view did not change";

  const std::string saved = std::string(kWorkFolder) + "\\saved report.txt";
  SaveAs(saved);
  EXPECT_TRUE(WaitForFile(saved, log, seconds(30))) << "Save As did not write the log's bytes";

  // Saving over an existing file replaces it without a question.
  session_.WriteFile(saved, std::string(9000, 'x'));
  SaveAs(saved);
  EXPECT_TRUE(WaitForFile(saved, log, seconds(30))) << "the existing file was not replaced";
  std::this_thread::sleep_for(milliseconds(500));
  EXPECT_TRUE(FindWindow("Save As", seconds(1)).empty()) << "a dialog is still open";
  // The new file and the backup the swap went through are gone.
  for (const char* beside : {".new", ".old"})
    EXPECT_FALSE(session_.ReadFile(saved + beside)) << beside << " left beside the saved file";

  EXPECT_EQ(Log(), log) << "saving must leave the log alone";

  Click(kExit);
  EXPECT_TRUE(program.Wait(seconds(30))) << "Exit did not end the program";
  EXPECT_EQ(program.ExitCode(), 0);
}

}  // namespace
}  // namespace e2e
