// What the head of a report's page shows of the PC: its identity as the
// fleet table names it, the product's install date, and what the findings
// say of the scanner on USB and of its driver. The only reading of the
// report's text the page does beyond its lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/layout/report_texts.h"
#include "triage/scan/pc_identity.h"

namespace triage {

struct ReportHead {
  PcIdentity identity;
  std::string installDate;  // of the product in the installed software
  std::string usb;          // whether the scanner was seen on USB
  std::string driver;       // the state of its driver
};

class ReportHeadReader {
 public:
  void Feed(std::string_view line, Section section);
  ReportHead Take(const std::vector<Finding>& findings);

 private:
  PcIdentityReader identity_;
  std::string installDate_;
};

}  // namespace triage
