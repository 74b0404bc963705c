#include "triage/store/store_records.h"

#include "triage/records/event_record.h"
#include "triage/records/software_record.h"

namespace triage {
namespace {

bool IsDeviceSection(Section section) {
  return section == Section::kUsbControllers || section == Section::kMediaDevices ||
         section == Section::kImagingDevices || section == Section::kOtherDevices;
}

bool IsEventSection(Section section) {
  return section == Section::kApplicationEvents || section == Section::kSetupEvents ||
         section == Section::kSystemEvents;
}

}  // namespace

void StoreRecordReader::AddFile(std::optional<FileRecord> file) {
  if (!file || !IsFilePath(file->path)) return;
  ProductFileRow row;
  row.path = std::move(file->path);
  row.version = std::move(file->version);
  row.modified = std::move(file->modified);
  row.md5 = std::move(file->md5);
  row.size = file->size;
  row.line = file->line;
  records_.files.push_back(std::move(row));
}

void StoreRecordReader::Feed(uint64_t number, std::string_view line, Section section,
                             const char* title) {
  if (section == Section::kFiles)
    AddFile(files_.Feed(number, line));
  else
    AddFile(files_.Finish());
  if (IsDeviceSection(section)) {
    if (const auto problem = ParseDeviceProblem(line)) {
      if (problem->code && device_ && deviceNumber_ + 1 == number) {
        DeviceRow row;
        row.section = title;
        row.name = std::string(device_->description);
        row.deviceId = std::string(device_->hardwareId);
        row.problemCode = *problem->code;
        row.problemName = std::string(problem->name);
        row.line = deviceNumber_;
        records_.devices.push_back(std::move(row));
      }
      device_.reset();
    } else {
      // The record's views point into the line it keeps.
      deviceLine_ = std::string(line);
      device_ = ParseDeviceLine(deviceLine_);
      deviceNumber_ = number;
    }
  } else {
    device_.reset();
  }
  if (section == Section::kInstalledSoftware) {
    const auto software = ParseSoftwareLine(line);
    if (software && software->hasVersion) {
      SoftwareRow row;
      row.name = std::string(software->name);
      row.version = std::string(software->version);
      row.installDate = std::string(software->installDate);
      row.line = number;
      records_.software.push_back(std::move(row));
    }
  }
  if (IsEventSection(section)) {
    if (const auto event = ParseEventLine(line)) {
      EventRow row;
      row.log = title;
      row.time = event->time;
      row.source = std::string(event->source);
      row.message = std::string(event->message);
      row.line = number;
      records_.events.push_back(std::move(row));
    }
  }
}

StoreRecords StoreRecordReader::Take() {
  AddFile(files_.Finish());
  return TakeRows();
}

StoreRecords StoreRecordReader::TakeRows() {
  StoreRecords rows = std::move(records_);
  records_ = StoreRecords();
  return rows;
}

}  // namespace triage
