#include "sections/directx/directx_section.h"

#include "common/registry_readers.h"

namespace sections::directx {

using common::ReadRegistryString;

std::string DXInfo::GetDirectXSection() const {
  return "*** DirectX *** \r\nVersion (x.major.minor.build): " +
         ReadRegistryString(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\DirectX",
                            "Version") +
         "\r\n";
}

}  // namespace sections::directx
