// Registry values of any type, size and content, as the shared readers, the
// operating-system values and the uninstall entries decode them. The first
// byte picks the type, the next two where RegistryTextAt starts; the rest is
// the value's data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/registry_readers.h"
#include "fuzz_check.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_reset.h"
#include "sections/os_version/os_registry_keys.h"
#include "sections/os_version/os_registry_values.h"
#include "sections/shared/uninstall_entries.h"

namespace {

using platform::RegistryRoot;

constexpr char kKey[] = "SOFTWARE\\Fuzz";
constexpr char kUninstallEntry[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{fuzz}";
constexpr uint32_t kTypes[] = {platform::kRegNone,  platform::kRegSz,       platform::kRegExpandSz,
                               platform::kRegBinary, platform::kRegDword, platform::kRegMultiSz,
                               platform::kRegQword};

std::string TextFrom(const std::vector<uint8_t>& bytes, size_t begin) {
  std::string text;
  for (size_t i = begin; i < bytes.size() && bytes[i] != 0; ++i)
    text += static_cast<char>(bytes[i]);
  return text;
}

void CheckSharedReaders(const std::vector<uint8_t>& bytes, size_t begin) {
  Check(common::RegistryTextAt(bytes, begin) == TextFrom(bytes, begin), "RegistryTextAt");
  uint32_t number = 0;
  for (size_t i = 0; i < 4 && i < bytes.size(); ++i) number |= uint32_t{bytes[i]} << (8 * i);
  Check(common::RegistryDwordOf(bytes) == number, "RegistryDwordOf");

  const std::string text = common::ReadRegistryString(RegistryRoot::kLocalMachine, kKey, "Value");
  Check(text == (bytes.size() > 511 ? std::string() : TextFrom(bytes, 0)), "ReadRegistryString");
  Check(common::ReadRegistryDword(kKey, "Value") == (bytes.size() > 4 ? 0 : number),
        "ReadRegistryDword");
}

void CheckProductSuite(uint32_t type, const std::vector<uint8_t>& bytes) {
  const std::vector<std::string> entries = sections::os_version::ReadProductSuite();
  if (type != platform::kRegMultiSz || bytes.size() > 1024) {
    Check(entries.empty(), "ProductSuite of another type or too long");
    return;
  }
  size_t at = 0;
  for (const std::string& entry : entries) {
    Check(!entry.empty(), "ProductSuite entry empty");
    Check(entry == TextFrom(bytes, at), "ProductSuite entry");
    at += entry.size() + 1;
  }
  Check(at >= bytes.size() || bytes[at] == 0, "ProductSuite ends at an empty entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  fake::ResetMachine();
  const uint32_t type = data[0] < 7 ? kTypes[data[0]] : data[0];
  const size_t begin = data[1] | (data[2] << 8);
  const std::vector<uint8_t> bytes(data + 3, data + size);

  fake::FakeRegistry& registry = fake::Registry();
  registry.SetValue(RegistryRoot::kLocalMachine, kKey, "Value", type, bytes);
  registry.SetValue(RegistryRoot::kLocalMachine, sections::os_version::kCurrentVersionKey,
                    "CSDVersion", type, bytes);
  registry.SetValue(RegistryRoot::kLocalMachine, sections::os_version::kProductOptionsKey,
                    "ProductSuite", type, bytes);
  for (const char* name : {"Publisher", "DisplayName", "DisplayVersion", "Version", "InstallDate"})
    registry.SetValue(RegistryRoot::kLocalMachine, kUninstallEntry, name, type, bytes);

  CheckSharedReaders(bytes, begin);
  CheckProductSuite(type, bytes);
  const uint32_t servicePack = sections::os_version::ReadCsdVersionNumber();
  if (type == platform::kRegDword && bytes.size() >= 2 && bytes.size() <= 128)
    Check(servicePack == bytes[1], "CSDVersion as a DWORD");
  const std::string longText = sections::os_version::ReadLongRegistryText(
      sections::os_version::kCurrentVersionKey, "CSDVersion");
  Check(longText == (bytes.size() > 1024 ? std::string() : TextFrom(bytes, 0)),
        "ReadLongRegistryText");

  int entries = 0;
  sections::shared::ForEachUninstallEntry([&](const sections::shared::UninstallEntry& entry) {
    ++entries;
    Check(entry.displayName.has_value() == (bytes.size() <= 512), "DisplayName read");
    const std::string line = sections::shared::UninstallLine(entry);
    Check(line.find('\0') == std::string::npos, "uninstall line without NUL");
  });
  Check(entries == 1, "one uninstall entry");
  Check(registry.openKeys == 0, "every key closed");
  return 0;
}
