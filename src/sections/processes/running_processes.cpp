#include "sections/processes/running_processes.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/process_snapshots.h"
#include "platform/process_status.h"
#include "common/progress.h"

namespace sections::processes {
namespace {

constexpr char kHeader[] = "*** Running Processes ***\r\n\r\n";

// The figure in whole MB, else whole KB, else bytes; sizes are unsigned.
std::string SizeText(const char* label, uint32_t bytes) {
  char text[64];
  if (bytes / 1048576 > 0) {
    std::snprintf(text, sizeof text, "%sMem: %5u MB; ", label, bytes / 1048576);
  } else if (bytes / 1024 > 0) {
    std::snprintf(text, sizeof text, "%sMem: %5u KB; ", label, bytes / 1024);
  } else {
    std::snprintf(text, sizeof text, "%sMem: %5u B; ", label, bytes);
  }
  return text;
}

std::string Figure(const char* format, uint32_t value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Appends as it goes, so that a failure keeps the entries made before it.
void AppendSnapshotEntries(std::string& text) {
  platform::ProcessSnapshots& snapshots = platform::GetProcessSnapshots();
  const platform::Result<std::vector<platform::ProcessEntry>> processes = snapshots.Processes();
  if (!processes) return;
  for (const platform::ProcessEntry& process : *processes) {
    const std::string path = snapshots.FirstModulePath(process.processId).value_or(std::string());
    text += path.size() >= 4 ? path : process.exeFile;
    const std::string resources = DescribeProcessResources(process.processId);
    text += resources.size() >= 4 ? resources : "\r\n^";
    text += Figure("\tThreads: %5u; ", process.threadCount);
    text += "\r\n";
  }
}

// One path per process that can be opened, appended as it goes; false when
// the process ids cannot be listed.
bool AppendIdListEntries(std::string& text) {
  const platform::Result<std::vector<uint32_t>> ids =
      platform::GetProcessStatus().ProcessIds(kMaxProcessIds);
  if (!ids) return false;
  for (const uint32_t id : *ids) {
    common::TickProgress(false);
    platform::Result<std::unique_ptr<platform::OpenedProcess>> process =
        platform::GetProcessStatus().Open(id);
    if (!process) continue;
    const platform::Result<std::string> name = (*process)->FirstModuleFileName();
    if (name) text += *name + "\r\n";
  }
  return true;
}

}  // namespace

std::string DescribeProcessResources(uint32_t processId) {
  platform::Result<std::unique_ptr<platform::OpenedProcess>> process =
      platform::GetProcessStatus().Open(processId);
  if (!process) return std::string();
  const platform::Result<platform::ProcessMemory> memory = (*process)->Memory();
  if (!memory) return std::string();
  std::string text = "\r\n^ ";
  text += SizeText("", memory->workingSetSize);
  text += SizeText("\tPeak ", memory->peakWorkingSetSize);
  text += Figure("\tHandles: %5u; ", (*process)->HandleCount().value_or(0));
  // A count that cannot be read shows as 0.
  const auto objects = [&](uint32_t kind) { return (*process)->GuiObjects(kind).value_or(0); };
  text += Figure("\tUser Obj: %5u; ", objects(platform::kGuiUserObjects));
  text += Figure("\tGDI Obj: %5u; ", objects(platform::kGuiGdiObjects));
  return text;
}

// A failure raised part way (running out of memory) is caught here: the
// entries made before it stand.
std::string ListProcessesBySnapshot() {
  std::string text;
  try {
    AppendSnapshotEntries(text);
  } catch (...) {
  }
  return text;
}

std::string ListProcessesByIdList() {
  std::string text = kHeader;
  try {
    if (!AppendIdListEntries(text)) return std::string();
  } catch (...) {
    // The paths listed so far still stand.
  }
  return text;
}

std::string ListRunningProcesses() {
  const std::string entries = ListProcessesBySnapshot();
  if (entries.size() >= 3) return kHeader + entries;
  return ListProcessesByIdList();
}

}  // namespace sections::processes
