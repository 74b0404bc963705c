// diagsnap.log as others find it while the program gathers a report of
// several megabytes: read at any moment, left by a kill at any moment, or on
// a full disk, it holds the file that was there before the run or the report
// of whole steps, never a cut one.
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr char kNewLogPath[] = "C:\\users\\Public\\support\\diagsnap.log.new";
constexpr char kProductLogPath[] = "C:\\ProgramData\\KORAVEL\\Lumora II\\big.log";
constexpr char kTitle[] = "\r\nSYSTEM INFORMATION 2.2\r\n";
constexpr int kKills = 20;

// An earlier run's file, which no report begins with.
std::string EarlierFile() {
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += "earlier run, line " + std::to_string(i) + "\r\n";
  return bytes;
}

std::string ProductLogBytes(size_t size) {
  const std::string line = "2024-03-01 10:22:31.417 [probe] frame acquired, gain 42 dB\r\n";
  std::string bytes;
  bytes.reserve(size + line.size());
  while (bytes.size() + line.size() <= size) bytes += line;
  return bytes;
}

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// A state of the log in the order it was first read, with when.
struct Seen {
  std::string bytes;
  double seconds;
  bool exists;
};

class LogReplacementTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    productLog_ = ProductLogBytes(6u << 20);
    session_.WriteFile(kProductLogPath, productLog_);
    session_.RegAdd("HKLM\\SOFTWARE\\KORAVEL\\Lumora II", "LogFile", "REG_SZ", kProductLogPath,
                    RegistryView::k32);
  }

  // Starts the program and reads its log as fast as it can until the program
  // ends, or is killed at `killAfter`; every distinct state, in order.
  std::vector<Seen> RunAndPoll(milliseconds killAfter, bool& ended) {
    const std::string host = session_.HostPath(kLogPath);
    std::vector<Seen> seen;
    const auto start = Clock::now();
    Subprocess program =
        session_.StartWine(ProgramArguments(true), session_.HostPath(kWorkFolder));
    ended = false;
    for (;;) {
      const bool running = program.Running();
      const auto now = Clock::now();
      std::error_code error;
      const bool exists = fs::exists(host, error);
      std::string bytes = exists ? ReadHostFile(host) : std::string();
      if (seen.empty() || seen.back().exists != exists || seen.back().bytes != bytes) {
        seen.push_back({std::move(bytes), std::chrono::duration<double>(now - start).count(),
                        exists});
      }
      if (!running) {
        ended = true;
        break;
      }
      if (now - start >= killAfter) {
        program.Kill();
        break;
      }
    }
    // The next run starts once Wine has let the killed program go.
    session_.WaitForNoProcess("diagsnap.exe", seconds(30));
    return seen;
  }

  // A report of whole steps: the title first, and the product log, once its
  // block has begun, there whole.
  ::testing::AssertionResult LooksWhole(const std::string& state) const {
    if (!StartsWith(state, kTitle)) return ::testing::AssertionFailure() << "no title first";
    const size_t block = state.find(std::string(kProductLogPath) + "\r\n");
    if (block != std::string::npos && state.find(productLog_, block) == std::string::npos)
      return ::testing::AssertionFailure() << "the product log is cut";
    return ::testing::AssertionSuccess();
  }

  std::string productLog_;
};

// A prefix of `report` where one step ends: steps end with whole lines.
bool IsWholeStepPrefix(const std::string& state, const std::string& report) {
  if (!StartsWith(state, kTitle) || !StartsWith(report, state)) return false;
  return state.size() >= 2 && state.compare(state.size() - 2, 2, "\r\n") == 0;
}

TEST_F(LogReplacementTest, ReadAtAnyMomentTheLogIsTheEarlierFileOrWholeSteps) {
  session_.WriteFile(kLogPath, EarlierFile());
  bool ended = false;
  const std::vector<Seen> seen = RunAndPoll(kGatheringTimeout, ended);
  ASSERT_TRUE(ended) << "the program did not end within " << kGatheringTimeout.count() << " s";
  const std::string report = Log();
  ASSERT_TRUE(LooksWhole(report));
  ASSERT_NE(report.find(productLog_), std::string::npos) << report.size();
  std::cout << "[ states  ] " << seen.size() << " distinct states of the log read in "
            << seen.back().seconds << " s, the last " << report.size() << " bytes\n";
  size_t steps = 0;
  for (const Seen& state : seen) {
    ASSERT_TRUE(state.exists) << "the log was missing at " << state.seconds << " s";
    if (state.bytes == EarlierFile()) continue;
    ++steps;
    EXPECT_TRUE(IsWholeStepPrefix(state.bytes, report))
        << state.bytes.size() << " bytes at " << state.seconds << " s, ending ["
        << state.bytes.substr(state.bytes.size() - std::min<size_t>(state.bytes.size(), 60))
        << "]";
  }
  EXPECT_GE(steps, 2u) << "the log was not read between its rewrites";
  EXPECT_FALSE(session_.ReadFile(kNewLogPath)) << "the new file stayed beside the log";
}

// Twenty runs in one prefix, each killed at its own moment of the gathering,
// each finding the log (and the new file) the one before left.
TEST_F(LogReplacementTest, KilledAtAnyMomentTheLogIsTheEarlierFileOrWholeSteps) {
  bool ended = false;
  const std::vector<Seen> reference = RunAndPoll(kGatheringTimeout, ended);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(LooksWhole(Log()));
  // From the first change of the log to the last.
  double first = 0;
  for (const Seen& state : reference) {
    if (state.exists) {
      first = state.seconds;
      break;
    }
  }
  const double last = reference.back().seconds;
  int earlierKept = 0;
  int withProductLog = 0;
  int endedFirst = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const double at = first * 0.8 + (last - first * 0.8) * kill / (kKills - 1);
    const std::string earlier = Log();
    const std::vector<Seen> seen = RunAndPoll(milliseconds(static_cast<long>(at * 1000)), ended);
    const std::string left = Log();
    const std::string where = "killed at " + std::to_string(at) + " s";
    // On a loaded machine a run may beat the moment the reference run set:
    // then the log it left is the whole report, one of the allowed states.
    if (ended) {
      ++endedFirst;
      EXPECT_TRUE(LooksWhole(left)) << left.size() << " bytes, a run that ended before it was "
                                    << where;
      EXPECT_NE(left.find(productLog_), std::string::npos) << where;
      continue;
    }
    ASSERT_TRUE(session_.ReadFile(kLogPath)) << "no log " << where;
    if (left == earlier) {
      ++earlierKept;
      continue;
    }
    EXPECT_TRUE(LooksWhole(left)) << left.size() << " bytes " << where;
    if (left.find(productLog_) != std::string::npos) ++withProductLog;
    // What was read before the kill was on the way to what the kill left.
    for (const Seen& state : seen) {
      if (state.bytes == earlier) continue;
      EXPECT_TRUE(StartsWith(left, state.bytes))
          << state.bytes.size() << " bytes read at " << state.seconds << " s, " << where;
    }
  }
  std::cout << "[ kills   ] " << kKills << " kills from " << first * 0.8 << " s to " << last
            << " s; " << earlierKept << " left the earlier file, " << withProductLog
            << " whole steps up to the product log or later, " << endedFirst
            << " ended before their kill, the rest fewer whole steps\n";
  EXPECT_GT(kKills - endedFirst - earlierKept, 0) << "no kill cut a run after its first step";
  // A run to its end after the kills clears what the last one left.
  bool lastEnded = false;
  RunAndPoll(kGatheringTimeout, lastEnded);
  ASSERT_TRUE(lastEnded);
  EXPECT_TRUE(LooksWhole(Log()));
  EXPECT_NE(Log().find(productLog_), std::string::npos);
  EXPECT_FALSE(session_.ReadFile(kNewLogPath)) << "the new file stayed beside the log";
}

// The working folder on a small file system of its own, filled up after a
// complete run: the next run cannot write a byte, ends as usual, and the
// complete report stays whole.
class FullDiskTest : public LogReplacementTest {
 protected:
  void TearDown() override {
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
  }
  std::string mount_;
  bool mounted_ = false;
};

TEST_F(FullDiskTest, TheEarlierCompleteReportSurvivesWhole) {
  mount_ = session_.HostPath(kWorkFolder);
  if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=16m") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs on the working folder (" << std::strerror(errno)
                 << "); it takes root";
  mounted_ = true;
  RunToEnd();
  const std::string complete = Log();
  ASSERT_TRUE(LooksWhole(complete));
  ASSERT_NE(complete.find(productLog_), std::string::npos);
  {
    std::ofstream filler(mount_ + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) {
    }
  }
  // The last bytes that would still fit go too.
  {
    std::ofstream filler(mount_ + "/filler-tail", std::ios::binary);
    while (filler.put('f')) {
    }
  }
  RunToEnd();
  EXPECT_EQ(Log().size(), complete.size());
  EXPECT_TRUE(Log() == complete) << "the complete report was overwritten";
  EXPECT_FALSE(session_.ReadFile(kNewLogPath)) << "the new file stayed beside the log";
}

}  // namespace
}  // namespace e2e
