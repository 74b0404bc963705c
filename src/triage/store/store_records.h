// The rows a report gives the store besides its findings: product files,
// devices with problem codes, installed software, events. Read line by
// line with the section each line stands in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "triage/layout/report_texts.h"

namespace triage {

struct ProductFileRow {
  std::string path, version, modified, md5;
  int64_t size = -1;  // -1: not printed
  uint64_t line = 0;
};
struct DeviceRow {
  std::string section, name, deviceId, problemName;
  int64_t problemCode = 0;
  uint64_t line = 0;
};
struct SoftwareRow {
  std::string name, version, installDate;
  uint64_t line = 0;
};
struct EventRow {
  std::string log, time, source, message;
  uint64_t line = 0;
};

struct StoreRecords {
  std::vector<ProductFileRow> files;
  std::vector<DeviceRow> devices;
  std::vector<SoftwareRow> software;
  std::vector<EventRow> events;
};

class StoreRecordReader {
 public:
  void Feed(uint64_t number, std::string_view line, Section section, const char* title);
  StoreRecords Take();

 private:
  void EndFile();

  StoreRecords records_;
  ProductFileRow file_;
  bool inFile_ = false;
  std::string previousLine_;
  uint64_t previousNumber_ = 0;
};

}  // namespace triage
