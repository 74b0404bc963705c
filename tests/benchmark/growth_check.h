// What the triage benchmarks share: temporary files, the time of a shell
// command as the floor a mode is compared with, the peak memory of one run
// of the triage in a child, and the check that a cost grows no faster than
// its input.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace bench {

// A path under the temporary folder, named for the benchmark.
std::string TempPath(const std::string& name);

// The best of `runs` calls of `work`, in seconds.
double BestSeconds(int runs, const std::function<void()>& work);

// The best of three runs of `command` through the shell, reading all it
// writes through a pipe (a tool writing to /dev/null may stop early), in
// seconds; 0 when the command cannot be run or fails. Commands are the
// benchmarks' own, over their own temporary files.
double CommandSeconds(const std::string& command);

// The peak resident memory, in kilobytes, of a run of the triage program
// with `args`, its output thrown away; 0 when it cannot be measured.
long TriagePeakKilobytes(const std::vector<std::string>& args);

// The MAC address of adapter `adapter` of the benchmark's PC `pc`.
std::string PcMac(int pc, int adapter);

// An output stream that drops what it is given: the triage's output is not
// what a benchmark measures.
class DiscardingStream : public std::ostream {
 public:
  DiscardingStream() : std::ostream(&buffer_) {}

 private:
  struct Buffer : std::streambuf {
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };
  Buffer buffer_;
};

// Inputs four times the size may cost at most 4.5 times as much: records
// both costs and their ratio as counters and fails the benchmark beyond.
constexpr double kFourfoldInputLimit = 4.5;
void CheckFourfoldGrowth(benchmark::State& state, const std::string& what, double smallCost,
                         double largeCost);

// Records `cost / floor` as counter `name` and fails the benchmark when it
// exceeds `limit` (a floor of 0 records nothing: the tool was missing).
void CheckRatio(benchmark::State& state, const std::string& name, double cost, double floor,
                double limit);

}  // namespace bench
