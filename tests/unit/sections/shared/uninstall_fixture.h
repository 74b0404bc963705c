// Uninstall entries staged in the fake registry.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_registry.h"

class UninstallTest : public MachineTest {
 protected:
  static std::string EntryKey(const std::string& subkey) {
    return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + subkey;
  }
  // String values of one entry: name and text.
  static void Add(const std::string& subkey,
                  const std::vector<std::pair<std::string, std::string>>& values) {
    fake::Registry().CreateKey(platform::RegistryRoot::kLocalMachine, EntryKey(subkey));
    for (const auto& [name, text] : values)
      fake::Registry().SetString(platform::RegistryRoot::kLocalMachine, EntryKey(subkey), name,
                                 text);
  }
  static void AddRaw(const std::string& subkey, const std::string& name, uint32_t type,
                     std::vector<uint8_t> bytes) {
    fake::Registry().SetValue(platform::RegistryRoot::kLocalMachine, EntryKey(subkey), name, type,
                              std::move(bytes));
  }
};
