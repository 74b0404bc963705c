// Files of a scanner PC on the fake machine: a file with its bytes and write
// time, optionally a module the loader takes with a version resource.
#pragma once

#include <string>

#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_version_resources.h"

namespace product_files_test {

// 14 March 2026 09:26:53 UTC; the fake machine's local time is an hour on.
inline platform::FileTime WriteTime() { return fake::FileTimeOf(2026, 3, 14, 9, 26, 53); }
constexpr char kLocalWriteTime[] = "2026.03.14 10:26:53";
// The digest of "abc".
constexpr char kAbcDigest[] = "900150983CD24FB0D6963F7D28E17F72";

inline fake::FakeFileStore::Entry& StageFile(const std::string& path,
                                             const std::string& bytes = "abc",
                                             platform::FileTime written = WriteTime()) {
  fake::FakeFileStore::Entry& entry = fake::FileStore().AddFile(path, bytes);
  entry.lastWrite = written;
  return entry;
}

// A library the loader accepts, with file version a.b.c.d and the product
// version `product`.
inline void StageModule(const std::string& path, uint16_t a, uint16_t b, uint16_t c, uint16_t d,
                        const std::string& bytes = "abc",
                        platform::FileTime written = WriteTime(),
                        const fake::VersionNumbers& product = fake::kOwnProductVersion) {
  StageFile(path, bytes, written);
  fake::Libraries().Add(path);
  fake::VersionResources().Add(path, {{"\\", fake::FixedFileInfoBlock(a, b, c, d, product)}});
}

}  // namespace product_files_test
