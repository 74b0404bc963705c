// The "Running Processes" section: every process with its executable and,
// where the program may look inside, its memory, handle, object and thread
// figures.
#pragma once

#include <cstdint>
#include <string>

namespace sections::processes {

// The whole section; through the process-id list when no snapshot can be had.
std::string ListRunningProcesses();

// The entries of a process snapshot: the path line, then the caret line. A
// failure raised part way leaves the entries made before it.
std::string ListProcessesBySnapshot();

// "\r\n^ " and the figures of one process; empty when it cannot be opened or
// its memory counters cannot be read.
std::string DescribeProcessResources(uint32_t processId);

// The whole section with one path per process that can be opened; empty when
// the process ids cannot be listed. A failure raised part way leaves the
// paths listed before it.
std::string ListProcessesByIdList();

// At most this many process ids are listed.
constexpr size_t kMaxProcessIds = 1024;

}  // namespace sections::processes
