// The contract tests' stages on the fake machine: each starts from an empty
// machine.
#include <gtest/gtest.h>

#include "contract/machine_stage.h"
#include "contract/environment_stage.h"
#include "contract/files_stage.h"
#include "contract/registry_stage.h"
#include "platform/fake/fake_environment.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_names.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_reset.h"

namespace contract {
namespace {

constexpr platform::RegistryRoot kRoot = platform::RegistryRoot::kCurrentUser;

class FakeRegistryStage : public RegistryStage {
 public:
  FakeRegistryStage() {
    fake::ResetMachine();
    fake::Registry().CreateKey(kRoot, Path());
  }
  // Every key the tests opened is closed again.
  ~FakeRegistryStage() override { EXPECT_EQ(fake::Registry().openKeys, 0); }

  std::string Path() const override { return "Software\\diagsnap-test-contract"; }
  void CreateKey(const std::string& subkey) override {
    fake::Registry().CreateKey(kRoot, Path() + "\\" + subkey);
  }
  void SetValue(const std::string& subkey, const std::string& name, uint32_t type,
                const std::vector<uint8_t>& bytes) override {
    fake::Registry().SetValue(kRoot, subkey.empty() ? Path() : Path() + "\\" + subkey, name, type,
                              bytes);
  }
  void SetWideText(const std::u16string& subkey, const std::string& name,
                   const std::u16string& text) override {
    fake::Registry().SetWideString(kRoot, Path() + "\\" + fake::Utf8(subkey), name, text);
  }
};

class FakeFilesStage : public FilesStage {
 public:
  FakeFilesStage() {
    fake::ResetMachine();
    fake::FileStore().AddFolder(Folder());
  }

  std::string Folder() const override { return "C:\\Temp\\diagsnap-test-contract"; }
  void AddFile(const std::string& name, const std::string& bytes) override {
    fake::FileStore().AddFile(Folder() + "\\" + name, bytes);
  }
  void AddFolder(const std::string& name) override {
    fake::FileStore().AddFolder(Folder() + "\\" + name);
  }
  bool AddJunction(const std::string& name, const std::string& target) override {
    fake::FileStore().AddFolder(Folder() + "\\" + name).junctionTo = Folder() + "\\" + target;
    return true;
  }
  // The link's entry shows its target's bytes, as an open that follows it
  // would read.
  bool AddFileLink(const std::string& name, const std::string& target) override {
    const std::optional<std::string> bytes = fake::FileStore().Content(Folder() + "\\" + target);
    fake::FileStore().AddFile(Folder() + "\\" + name, bytes.value_or(std::string())).attributes |=
        platform::kFileAttributeReparsePoint;
    return true;
  }
  std::optional<std::string> EnterFolderOfLength(size_t length) override {
    if (length <= Folder().size() + 1) return std::nullopt;
    const std::string path = Folder() + "\\" + std::string(length - Folder().size() - 1, 'd');
    fake::FileStore().AddFolder(path);
    fake::FileStore().currentDirectory = path;
    return path;
  }
};

class FakeEnvironmentStage : public EnvironmentStage {
 public:
  FakeEnvironmentStage() { fake::ResetMachine(); }
  void SetVariable(const std::string& name, const std::string& value) override {
    fake::Environment().variables[fake::LowerCase(name)] = value;
  }
};

}  // namespace

void FreshMachine() { fake::ResetMachine(); }
bool AnsiCodePageIs1252() { return true; }
bool RunsUnderWine() { return false; }
std::unique_ptr<EnvironmentStage> StageEnvironment() {
  return std::make_unique<FakeEnvironmentStage>();
}
std::unique_ptr<RegistryStage> StageRegistry() { return std::make_unique<FakeRegistryStage>(); }
std::unique_ptr<FilesStage> StageFiles() { return std::make_unique<FakeFilesStage>(); }

}  // namespace contract
