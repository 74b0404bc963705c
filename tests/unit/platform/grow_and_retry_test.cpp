#include "platform/win/grow_and_retry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Attempt = platform::Sized<platform::Done>;
using platform::win::Growth;
using platform::win::GrowAndRetry;
using platform::kErrorInsufficientBuffer;

struct GrowthCase {
  const char* name;
  Growth growth;
  size_t needed;      // what the call needs
  size_t bound;
  std::vector<size_t> tried;
  uint32_t error;
};

class GrowAndRetryCases : public testing::TestWithParam<GrowthCase> {};

TEST_P(GrowAndRetryCases, TriesTheCapacitiesOfItsRule) {
  const GrowthCase& c = GetParam();
  std::vector<size_t> tried;
  const Attempt last = GrowAndRetry(100, c.growth, c.bound, [&](size_t capacity) {
    tried.push_back(capacity);
    if (capacity >= c.needed) return Attempt::Ok({}, capacity);
    return Attempt::Fail(platform::kErrorInsufficientBuffer, c.needed);
  });
  EXPECT_EQ(tried, c.tried);
  EXPECT_EQ(last.error(), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GrowAndRetryCases,
    testing::Values(GrowthCase{"FitsAtOnce", Growth::kReportedSize, 50, 1000, {100}, 0},
                    GrowthCase{"ReportedSize", Growth::kReportedSize, 700, 1000, {100, 700}, 0},
                    GrowthCase{"ReportedPastBound", Growth::kReportedSize, 1001, 1000, {100},
                               platform::kErrorInsufficientBuffer},
                    GrowthCase{"Tenfold", Growth::kTenfold, 5000, 10000, {100, 1000, 10000}, 0},
                    GrowthCase{"TenfoldPastBound", Growth::kTenfold, 20000, 10000,
                               {100, 1000, 10000}, platform::kErrorInsufficientBuffer}),
    [](const testing::TestParamInfo<GrowthCase>& info) { return info.param.name; });

TEST(GrowAndRetry, AReportedSizeThatDoesNotGrowEndsTheLoop) {
  int calls = 0;
  const Attempt last = GrowAndRetry(100, Growth::kReportedSize, 1000, [&](size_t) {
    ++calls;
    return Attempt::Fail(platform::kErrorInsufficientBuffer, 100);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(last.error(), platform::kErrorInsufficientBuffer);
}

}  // namespace

namespace {

TEST(GrowAndRetry, AnEmptyFirstBufferIsNotGrownForEver) {
  int calls = 0;
  const Attempt last = GrowAndRetry(0, Growth::kTenfold, 1000, [&](size_t) {
    ++calls;
    return Attempt::Fail(platform::kErrorInsufficientBuffer, 0);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(last.error(), platform::kErrorInsufficientBuffer);
}

}  // namespace
