// The rows a report gives the store besides its findings: product files,
// devices with problem codes, installed software, events. Read line by
// line with the section each line stands in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "triage/layout/report_texts.h"
#include "triage/records/device_record.h"
#include "triage/records/file_record.h"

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
  // Every row, once the report's last line is fed.
  StoreRecords Take();
  // The rows read so far, a record that may go on in the next line kept
  // back: for rows written as the report is read.
  StoreRecords TakeRows();

 private:
  void AddFile(std::optional<FileRecord> file);

  StoreRecords records_;
  FileRecordReader files_;
  // The device line just before, which a problem line belongs to.
  std::optional<DeviceRecord> device_;
  std::string deviceLine_;
  uint64_t deviceNumber_ = 0;
};

}  // namespace triage
