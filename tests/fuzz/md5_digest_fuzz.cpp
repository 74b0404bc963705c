// The file digest of the product files, fed in pieces of any size: the
// digest of a file must not depend on how its reads were cut. The first byte
// gives the size of the pieces after the first one; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_check.h"
#include "sections/product_files/md5_digest.h"

using sections::product_files::Md5Digest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t step = data[0] ? data[0] : 1;
  const size_t fileSize = size - 1;
  auto file = std::make_unique<uint8_t[]>(fileSize ? fileSize : 1);
  if (fileSize) std::memcpy(file.get(), data + 1, fileSize);

  Md5Digest whole;
  whole.Update(file.get(), fileSize);
  const Md5Digest::Digest expected = whole.Finish();

  Md5Digest cut;
  size_t at = 0;
  const size_t first = fileSize ? data[1 % size] % (fileSize + 1) : 0;
  cut.Update(file.get(), first);
  at = first;
  while (at < fileSize) {
    const size_t take = step < fileSize - at ? step : fileSize - at;
    cut.Update(file.get() + at, take);
    cut.Update(file.get() + at + take, 0);
    at += take;
  }
  Check(cut.Finish() == expected, "digest independent of the pieces");
  Check(sections::product_files::DigestHex(expected).size() == 32, "32 hexadecimal digits");
  return 0;
}
