// The scanning product's own log files, copied into the report.
#pragma once

#include <string>

namespace sections::product_logs {

// The file's lines as a titled block: "\r\n", the header, "\r\n", then each
// line with CR LF. Empty when the path is empty or nothing could be read.
std::string ReadLogFile(const std::string& path, const std::string& logHeader);

// Every edition's log candidates, each file once, then log2.txt and quorra.log
// beside the program.
std::string Section(const std::string& programFolder);

}  // namespace sections::product_logs
