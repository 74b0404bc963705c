// The message of a classic narrow event record, composed from the message
// files its source registered and its insertion strings.
#pragma once

#include <string>

#include "sections/event_logs/event_record.h"

namespace sections::event_logs {

// The record's insertion strings joined (a blank after the first only) when
// no message file gives a text; the message file's text with the first 20
// strings put in otherwise. `driverModule` (a file name, or empty) serves a
// source whose key names no message file.
std::string ComposeEventMessage(const NarrowEventRecord& record, const std::string& driverModule);

}  // namespace sections::event_logs
