#include "sections/crash_dumps/dump_info.h"

#include <memory>
#include <vector>

#include "platform/debugger_engine.h"

namespace sections::crash_dumps {
namespace {

constexpr char kFrame[] = "--------------------\r\n";

const std::vector<const char*>& Commands(bool kernelDump) {
  static const std::vector<const char*> kKernel = {".bugcheck", "kp"};
  static const std::vector<const char*> kUser = {".symopt+1",  ".symopt+2",   ".symopt-20",
                                                 ".symopt-40", ".symopt+400", "~#kb 100"};
  return kernelDump ? kKernel : kUser;
}

}  // namespace

DumpInfo::DumpInfo(uint32_t timeLimitMs) : timeLimitMs_(timeLimitMs) {}
DumpInfo::~DumpInfo() = default;

std::string DumpInfo::AnalyzeDump(const std::string& dumpPath, const std::string& imagePath,
                                  const std::string& symbolPath, bool kernelDump) {
  callback_.Clear();
  {
    platform::ComResult<std::unique_ptr<platform::DebugSession>> opened =
        platform::GetDebuggerEngine().Open();
    if (!opened) return std::string();
    platform::DebugSession& session = **opened;
    // Without its watchdog an analysis could hold the report for good.
    if (!session.InterruptAfter(timeLimitMs_)) return std::string();

    // The answers to the path commands are not wanted.
    (void)session.SetOutputSink(nullptr);
    (void)session.Execute(".exepath+ " + imagePath);
    (void)session.Execute(".sympath+ " + symbolPath);
    if (!session.OpenDumpFile(dumpPath) || !session.WaitForEvent() ||
        !session.SetOutputSink(&callback_)) {
      return std::string();
    }
    callback_.Append(kFrame + dumpPath + "\r\n");
    for (const char* command : Commands(kernelDump)) {
      if (session.Interrupted()) break;
      (void)session.Execute(command);
    }
    // An analysis cut short would pass for a whole one.
    if (session.Interrupted()) return std::string();
    callback_.Append(kFrame);
  }
  return callback_.Text();
}

}  // namespace sections::crash_dumps
