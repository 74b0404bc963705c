// What the file contract tests stage, on the fake machine or on Windows: a
// folder of the test's own, empty at first, removed with everything in it
// when the stage ends, and the process's current directory put back.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace contract {

class FilesStage {
 public:
  virtual ~FilesStage() = default;
  // The folder's full path, without a trailing backslash.
  virtual std::string Folder() const = 0;
  // `name` below the folder.
  virtual void AddFile(const std::string& name, const std::string& bytes) = 0;
  virtual void AddFolder(const std::string& name) = 0;
  // A folder `name` that is a junction to the folder `target` below the
  // stage's folder; false where the system makes none (Wine).
  virtual bool AddJunction(const std::string& name, const std::string& target) = 0;
  // A file `name` that is a symbolic link to the file `target` below the
  // stage's folder; false where the system makes none.
  virtual bool AddFileLink(const std::string& name, const std::string& target) = 0;
  // Makes a folder below the stage's folder whose full path has `length`
  // characters the current directory, and gives its path; nothing when the
  // system refuses it.
  virtual std::optional<std::string> EnterFolderOfLength(size_t length) = 0;
};

std::unique_ptr<FilesStage> StageFiles();

}  // namespace contract
