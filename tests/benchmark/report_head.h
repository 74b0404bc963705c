// The head of the large reports the benchmarks make: the sections of a
// scanner PC with a failed probe driver, then the product log's header, so
// that what a benchmark writes after it is the product log.
#pragma once

#include <string>

namespace bench {

std::string ProductLogReportHead();

}  // namespace bench
