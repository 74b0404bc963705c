// The file digest against md5sum on the same 1 GiB file in the same run: the
// digest reads the file with a plain host reader in 16 KB pieces, as the
// program reads the product's files. The counter "vs_md5sum" is the digest's
// speed as a share of md5sum's (goal: at least 0.95).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "sections/product_files/file_md5.h"
#include "sections/product_files/md5_digest.h"

namespace {

using sections::product_files::kDigestChunkSize;
using sections::product_files::Md5Digest;

constexpr size_t kFileSize = size_t{1} << 30;

// Written once per run; removed at the end.
const std::string& SampleFile() {
  static const std::string path = [] {
    std::string name = "/tmp/md5_benchmark_" + std::to_string(std::random_device()()) + ".bin";
    FILE* file = std::fopen(name.c_str(), "wb");
    std::mt19937 random(1);
    std::vector<uint32_t> block(1 << 18);
    for (size_t written = 0; file && written < kFileSize; written += block.size() * 4) {
      for (uint32_t& word : block) word = random();
      std::fwrite(block.data(), 4, block.size(), file);
    }
    if (file) std::fclose(file);
    std::atexit([] { std::remove(SampleFile().c_str()); });
    return name;
  }();
  return path;
}

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

std::string DigestByHostReader(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::string();
  Md5Digest digest;
  std::vector<uint8_t> chunk(kDigestChunkSize);
  for (size_t read; (read = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
    digest.Update(chunk.data(), read);
  }
  std::fclose(file);
  return sections::product_files::DigestHex(digest.Finish());
}

void BM_DigestAgainstMd5sum(benchmark::State& state) {
  const std::string& path = SampleFile();
  double ours = 0;
  double theirs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::string digest = DigestByHostReader(path);
    const auto middle = std::chrono::steady_clock::now();
    const int status = std::system(("md5sum " + path + " > /dev/null").c_str());
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(digest);
    if (status != 0) state.SkipWithError("md5sum failed");
    ours += Seconds(middle - start);
    theirs += Seconds(end - middle);
    state.SetIterationTime(Seconds(middle - start));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
  state.counters["vs_md5sum"] = ours > 0 ? theirs / ours : 0;
}
BENCHMARK(BM_DigestAgainstMd5sum)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
