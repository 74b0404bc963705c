#include "sections/dotnet/dotnet_release_names.h"

#include "common/report_text.h"

namespace sections::dotnet {

using common::IntToText;

namespace {

struct ReleaseName {
  uint32_t release;
  const char* name;
};

// Each version shipped with one release number per family of Windows.
constexpr ReleaseName kReleaseNames[] = {
    {378389, ".NET 4.5"},   {378675, ".NET 4.5.1"}, {378758, ".NET 4.5.1"},
    {379893, ".NET 4.5.2"}, {393295, ".NET 4.6"},   {393297, ".NET 4.6"},
    {394254, ".NET 4.6.1"}, {394271, ".NET 4.6.1"}, {394802, ".NET 4.6.2"},
    {394806, ".NET 4.6.2"}, {460798, ".NET 4.7"},   {460805, ".NET 4.7"},
    {461308, ".NET 4.7.1"}, {461310, ".NET 4.7.1"}, {461808, ".NET 4.7.2"},
    {461814, ".NET 4.7.2"},
};

}  // namespace

std::string DotNetReleaseName(uint32_t release) {
  for (const ReleaseName& known : kReleaseNames)
    if (known.release == release) return known.name;
  return ".NET 4.x (id=" + IntToText(static_cast<int>(release)) + ")";
}

}  // namespace sections::dotnet
