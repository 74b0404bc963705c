#include "triage/store/store_records.h"

#include <cctype>

#include "triage/layout/event_line.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr std::string_view kVersionLabel = "Version (major.minor.build.subbuild): ";
constexpr std::string_view kSizeLabel = "Size : ";
constexpr std::string_view kTimeLabel = "Modification time : ";
constexpr std::string_view kMd5Label = "MD5: ";
constexpr std::string_view kStatusLabel = "^ Status code (dec): ";
constexpr std::string_view kSoftwareVersionLabel = " ; Version: ";
constexpr std::string_view kInstallDate = " ; Install date: ";

// "C:\..." as the files listing names each file.
bool IsFilePath(std::string_view line) {
  return line.size() > 3 && std::isalpha(static_cast<unsigned char>(line[0])) && line[1] == ':' &&
         line[2] == '\\';
}

std::string Field(std::string_view line, std::string_view label) {
  const size_t at = line.find(label);
  if (at == std::string_view::npos) return "";
  std::string_view rest = line.substr(at + label.size());
  const size_t end = rest.find("  ");
  return std::string(Trim(rest.substr(0, end)));
}

bool IsDeviceSection(Section section) {
  return section == Section::kUsbControllers || section == Section::kMediaDevices ||
         section == Section::kImagingDevices || section == Section::kOtherDevices;
}

bool IsEventSection(Section section) {
  return section == Section::kApplicationEvents || section == Section::kSetupEvents ||
         section == Section::kSystemEvents;
}

}  // namespace

void StoreRecordReader::EndFile() {
  if (inFile_) records_.files.push_back(std::move(file_));
  file_ = ProductFileRow();
  inFile_ = false;
}

void StoreRecordReader::Feed(uint64_t number, std::string_view line, Section section,
                             const char* title) {
  if (section == Section::kFiles) {
    if (IsFilePath(line)) {
      EndFile();
      inFile_ = true;
      file_.path = std::string(Trim(line));
      file_.line = number;
    } else if (inFile_) {
      if (line.find(kVersionLabel) != std::string_view::npos) file_.version = Field(line, kVersionLabel);
      if (StartsWith(line, kSizeLabel)) {
        const std::string size = Field(line, kSizeLabel);
        bool digits = !size.empty() && size.size() < 19;
        for (char c : size) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) file_.size = std::stoll(size);
        file_.modified = Field(line, kTimeLabel);
      }
      if (StartsWith(line, kMd5Label)) {
        file_.md5 = std::string(Trim(line.substr(kMd5Label.size())));
        EndFile();
      } else if (Trim(line).empty()) {
        EndFile();
      }
    }
  } else {
    EndFile();
  }
  if (IsDeviceSection(section) && StartsWith(line, kStatusLabel)) {
    const std::string_view rest = line.substr(kStatusLabel.size());
    const size_t dot = rest.find('.');
    const std::string code(rest.substr(0, dot));
    bool digits = !code.empty() && code.size() < 12;
    for (char c : code) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    const size_t separator = previousLine_.find(" ; ");
    if (digits && previousNumber_ + 1 == number) {
      DeviceRow row;
      row.section = title;
      row.name = previousLine_.substr(0, separator);
      if (separator != std::string::npos) {
        const std::string_view id = std::string_view(previousLine_).substr(separator + 3);
        row.deviceId = std::string(Trim(id.substr(0, id.find(" ;"))));
      }
      row.problemCode = std::stoll(code);
      if (dot != std::string_view::npos) row.problemName = std::string(Trim(rest.substr(dot + 1)));
      row.line = previousNumber_;
      records_.devices.push_back(std::move(row));
    }
  }
  if (section == Section::kInstalledSoftware) {
    const size_t version = line.find(kSoftwareVersionLabel);
    if (version != std::string_view::npos) {
      SoftwareRow row;
      row.name = std::string(Trim(line.substr(0, version)));
      const std::string_view rest = line.substr(version + kSoftwareVersionLabel.size());
      row.version = std::string(Trim(rest.substr(0, rest.find(" ;"))));
      const size_t date = line.find(kInstallDate);
      if (date != std::string_view::npos)
        row.installDate = std::string(Trim(line.substr(date + kInstallDate.size())));
      row.line = number;
      records_.software.push_back(std::move(row));
    }
  }
  if (IsEventSection(section)) {
    if (const auto source = EventSource(line)) {
      EventRow row;
      row.log = title;
      // The key sorts in time order; the store shows it as the report does.
      row.time = TimeKey(line).value_or("");
      if (row.time.size() > 10) row.time.insert(10, " ");
      row.source = std::string(*source);
      const size_t after = line.find(" : ", line.find(*source) + source->size());
      row.message = after == std::string_view::npos ? "" : std::string(Trim(line.substr(after + 3)));
      row.line = number;
      records_.events.push_back(std::move(row));
    }
  }
  previousLine_ = std::string(line);
  previousNumber_ = number;
}

StoreRecords StoreRecordReader::Take() {
  EndFile();
  return std::move(records_);
}

}  // namespace triage
