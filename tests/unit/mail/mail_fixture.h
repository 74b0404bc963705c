// A fake machine with the program in its usual folder, a report in the view
// and a SaveViewText that writes the view's text like the dialog does.
#pragma once

#include <string>
#include <vector>

#include "app/mail_delivery.h"
#include "app/report_file.h"
#include "unit/machine_fixture.h"

// Beside the fake program, and the fake temporary folder.
inline constexpr char kMailer[] = "C:\\Program Files\\KORAVEL\\RelayMail.exe";
inline constexpr char kTemp[] = "C:\\users\\tech\\Temp\\";

class MailTest : public MachineTest {
 protected:
  app::MailRequest Request(bool disableInitialize = false, bool disableLogon = false) const {
    app::MailRequest request;
    request.reportText = report;
    request.recipient = "help@koravel.example";
    request.subject = "Lumora II";
    request.disableInitialize = disableInitialize;
    request.disableLogon = disableLogon;
    return request;
  }

  void Send(const app::MailRequest& request) {
    app::SendReportByMail(request, [this](const std::string& path) {
      saved.push_back(path);
      if (!app::WriteReportFile(report, path)) ++errorBoxes;
    });
  }

  std::string report = "\r\nSYSTEM INFORMATION 2.2\r\n\r\nline \xE9 two\r\n";
  std::vector<std::string> saved;
  int errorBoxes = 0;
};
