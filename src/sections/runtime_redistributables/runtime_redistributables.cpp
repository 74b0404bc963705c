#include "sections/runtime_redistributables/runtime_redistributables.h"

#include <algorithm>
#include <vector>

#include "config/runtime_redistributables.h"
#include "sections/shared/uninstall_entries.h"

namespace sections::runtime_redistributables {

using sections::shared::ContainsAny;
using sections::shared::ForEachUninstallEntry;
using sections::shared::UninstallEntry;
using sections::shared::UninstallLine;

namespace {

bool IsRuntimePackage(const UninstallEntry& entry) {
  const std::string name = entry.displayName.value_or("");
  return ContainsAny(entry.publisher.value_or(""), config::kRuntimePublishers) &&
         ContainsAny(name, config::kRuntimeFamilies) && ContainsAny(name, config::kRuntimeKinds);
}

}  // namespace

std::string Section() {
  std::vector<std::string> lines;
  ForEachUninstallEntry([&lines](const UninstallEntry& entry) {
    if (IsRuntimePackage(entry)) lines.push_back(UninstallLine(entry));
  });
  // std::string orders by unsigned bytes.
  std::sort(lines.begin(), lines.end());
  std::string text = "*** Microsoft Visual C++ Redistributable Setups ***\r\n\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace sections::runtime_redistributables
