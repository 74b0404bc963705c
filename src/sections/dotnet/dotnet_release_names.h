// Which .NET Framework 4.x a setup release number stands for.
#pragma once

#include <cstdint>
#include <string>

namespace sections::dotnet {

// ".NET 4.5" to ".NET 4.7.2" for the releases they shipped as, and
// ".NET 4.x (id=<release>)" for any other.
std::string DotNetReleaseName(uint32_t release);

}  // namespace sections::dotnet
