// The Application, Setup and System event-log sections without WMI, through
// the classic narrow event-log interface. Lines stand oldest first.
#pragma once

#include <string>

#include "sections/event_logs/event_record.h"

namespace sections::event_logs {

// The three sections; one is added to `keptSystemEvents` for every System
// event printed.
std::string GetEventLogsInformationClassic(int& keptSystemEvents);

// "yyyy.mm.dd  hh:mm:ss" of the record's TimeGenerated in local time.
std::string FormatClassicEventTime(uint32_t timeGenerated);

// Whether the record's local date lies fewer than `days` days from today.
bool IsClassicEventWithinDays(uint32_t timeGenerated, int days);

}  // namespace sections::event_logs
