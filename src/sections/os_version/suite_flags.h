// Suite flags of the OS version record and where each comes from.
#pragma once

#include <array>
#include <cstdint>

namespace sections::os_version {

constexpr uint32_t kSmallBusiness = 0x00001;
constexpr uint32_t kEnterprise = 0x00002;
constexpr uint32_t kPrimaryDomainController = 0x00004;
constexpr uint32_t kBackupDomainController = 0x00008;
constexpr uint32_t kTerminalServer = 0x00010;
constexpr uint32_t kDatacenter = 0x00020;
constexpr uint32_t kPersonal = 0x00040;
constexpr uint32_t kWebEdition = 0x00080;
constexpr uint32_t kEmbedded = 0x00100;
constexpr uint32_t kSingleUserTerminal = 0x00200;
constexpr uint32_t kUniprocessorFree = 0x00400;
constexpr uint32_t kUniprocessorChecked = 0x00800;
constexpr uint32_t kMultiprocessorFree = 0x01000;
constexpr uint32_t kMultiprocessorChecked = 0x02000;
constexpr uint32_t kMediaCenter = 0x04000;
constexpr uint32_t kTabletPc = 0x08000;
constexpr uint32_t kStarter = 0x10000;
constexpr uint32_t kServerR2 = 0x20000;

struct SuiteMaskBit {
  uint16_t mask;  // bit of the version query's suite mask
  uint32_t flag;
};
constexpr std::array<SuiteMaskBit, 8> kSuiteMaskBits = {{
    {0x0001, kSmallBusiness},
    {0x0002, kEnterprise},
    {0x0010, kTerminalServer},
    {0x0080, kDatacenter},
    {0x0200, kPersonal},
    {0x0400, kWebEdition},
    {0x0040, kEmbedded},
    {0x0100, kSingleUserTerminal},
}};

struct NamedFlag {
  const char* name;
  uint32_t flag;
};

// Entries of the ProductSuite multi-string (exact text).
constexpr std::array<NamedFlag, 5> kProductSuiteEntries = {{
    {"Terminal Server", kTerminalServer},
    {"SBS", kSmallBusiness},
    {"Small Business", kSmallBusiness},
    {"Enterprise", kEnterprise},
    {"Personal", kPersonal},
}};

// CurrentType values, in the order the section looks for them.
constexpr std::array<NamedFlag, 4> kKernelTypes = {{
    {"Uniprocessor Free", kUniprocessorFree},
    {"Uniprocessor Checked", kUniprocessorChecked},
    {"Multiprocessor Free", kMultiprocessorFree},
    {"Multiprocessor Checked", kMultiprocessorChecked},
}};

}  // namespace sections::os_version
