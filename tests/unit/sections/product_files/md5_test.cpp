// The digest against RFC 1321's own suite and against md5sum, through the
// file reader in its 16 KB pieces.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_file_system.h"
#include "sections/product_files/file_md5.h"
#include "sections/product_files/md5_digest.h"

namespace {

using sections::product_files::DigestHex;
using sections::product_files::GetFileMD5;
using sections::product_files::Md5Digest;

std::string DigestOf(const std::string& bytes) {
  Md5Digest digest;
  digest.Update(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return DigestHex(digest.Finish());
}

TEST(Md5DigestTest, Rfc1321Suite) {
  const struct {
    const char* message;
    const char* digest;
  } kSuite[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890"
       "123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto& entry : kSuite) EXPECT_EQ(DigestOf(entry.message), entry.digest) << entry.message;
}

TEST(Md5DigestTest, PiecesOfAnySizeGiveTheWholeDigest) {
  std::string bytes(1000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const std::string whole = DigestOf(bytes);
  for (const size_t piece : {1u, 3u, 63u, 64u, 65u, 200u}) {
    Md5Digest digest;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      const size_t size = std::min(piece, bytes.size() - at);
      digest.Update(reinterpret_cast<const uint8_t*>(bytes.data() + at), size);
    }
    EXPECT_EQ(DigestHex(digest.Finish()), whole) << piece;
  }
}

// md5sum's digest of `bytes`, upper-cased.
std::string Md5sumOf(const std::string& bytes) {
  char path[] = "/tmp/md5_test_XXXXXX";
  const int descriptor = mkstemp(path);
  if (descriptor < 0) return "no temporary file";
  FILE* file = fdopen(descriptor, "wb");
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
  FILE* pipe = popen((std::string("md5sum ") + path).c_str(), "r");
  char line[128] = {};
  const bool read = pipe && fgets(line, sizeof(line), pipe);
  if (pipe) pclose(pipe);
  std::remove(path);
  if (!read) return "md5sum failed";
  std::string digest(line, 32);
  for (char& c : digest) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return digest;
}

class FileMd5Test : public MachineTest {};

TEST_F(FileMd5Test, EqualsMd5sumWherePaddingAndChunksChange) {
  std::mt19937 random(12);
  for (const size_t size : {0u, 1u, 55u, 56u, 63u, 64u, 16383u, 16384u, 16385u, 40000u}) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    fake::FileStore().AddFile("C:\\Data\\sample.bin", bytes);
    EXPECT_EQ(GetFileMD5("C:\\Data\\sample.bin"), Md5sumOf(bytes)) << size;
  }
  EXPECT_EQ(fake::FileSystem().largestRead, 16384u);
  EXPECT_EQ(fake::FileSystem().openReaders, 0);
}

TEST_F(FileMd5Test, AFileThatCannotBeReadHasNoDigest) {
  fake::FileStore().AddFile("C:\\Data\\locked.bin", "abc").locked = true;
  fake::FileStore().AddFile("C:\\Data\\bad.bin", "abc").readFails = true;
  EXPECT_EQ(GetFileMD5("C:\\Data\\locked.bin"), "");
  EXPECT_EQ(GetFileMD5("C:\\Data\\bad.bin"), "");
  EXPECT_EQ(GetFileMD5("C:\\Data\\missing.bin"), "");
  EXPECT_EQ(fake::FileSystem().openReaders, 0);
}

}  // namespace
