// How the section writes the service pack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sections/os_version/os_version_record.h"

namespace sections::os_version {

struct ServicePack {
  std::string text;               // empty: nothing to print
  std::optional<uint32_t> number;  // the single number, when there is one
};

ServicePack DescribeServicePack(const OsVersionRecord& record);

}  // namespace sections::os_version
