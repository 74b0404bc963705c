// A file opened for reading its bytes, closed when it goes out of scope.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace triage {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenedFile = std::unique_ptr<std::FILE, FileCloser>;

inline OpenedFile OpenForReading(const std::string& path) {
  return OpenedFile(std::fopen(path.c_str(), "rb"));
}

}  // namespace triage
