// The scanner PC's sections whose collectors this program does not have yet
// (devices, USB tree, product files with the crash dumps, processes, event
// logs), written line by line in their report formats. Each is meant to be
// replaced by its real collector on a fake machine once that exists.
#pragma once

#include <string>

namespace triage_test {

struct MissingSections {
  // What the diff cases change.
  std::string renderMd5 = "9F2B6C1D0E4A4B7C8D9E0F1A2B3C4D5E";
  int probeProblem = 28;  // 0: the probe has no problem
  // What changes on every run.
  int explorerMegabytes = 85;
  int explorerHandles = 2315;

  std::string DevicesOfClass(const std::string& className, const std::string& header) const;
  std::string UsbTree() const;
  std::string ProductFiles() const;
  std::string RunningProcesses() const;
  std::string EventLogs() const;
};

}  // namespace triage_test
