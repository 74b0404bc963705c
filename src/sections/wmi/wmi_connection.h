// One WMI connection to ROOT\CIMV2, owned by one collector call: COM is
// entered at Open and left at Close.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/wmi.h"

namespace sections::wmi {

class WmiConnection {
 public:
  using InstanceAction = std::function<void(const platform::WmiInstance&)>;

  WmiConnection() = default;
  WmiConnection(const WmiConnection&) = delete;
  WmiConnection& operator=(const WmiConnection&) = delete;
  // A collector that ends early still leaves COM as it found it.
  ~WmiConnection() { Close(); }

  // Enters COM, sets process security, creates the locator, connects and sets
  // the proxy blanket. A failing step undoes the earlier ones.
  bool Open();
  // Runs one WQL query and hands each instance to `action`; the instance is
  // released as soon as the action returns. A query that fails to start, or a
  // closed connection, yields no instances; one that delivers nothing for a
  // minute counts as ended.
  void Query(const std::string& wql, const InstanceAction& action);
  void Close();
  bool IsOpen() const { return open_; }

 private:
  // Declared in the order they are made, so they are released in reverse.
  std::unique_ptr<platform::ComApartment> apartment_;
  std::unique_ptr<platform::WmiLocator> locator_;
  std::unique_ptr<platform::WmiServices> services_;
  bool open_ = false;
};

}  // namespace sections::wmi
