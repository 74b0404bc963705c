// A fake machine with the program in its usual folder, a report in the view
// and a count of the save-error boxes shown.
#pragma once

#include <string>
#include <vector>

#include "app/mail_delivery.h"
#include "machines/machine_fixture.h"
#include "platform/fake/fake_files.h"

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
    app::SendReportByMail(request, [this] { ++errorBoxes; });
  }

  // The attachments written, in order.
  static const std::vector<std::string>& Saved() { return fake::Files().created; }

  std::string report = "\r\nSYSTEM INFORMATION 2.2\r\n\r\nline \xE9 two\r\n";
  int errorBoxes = 0;
};
