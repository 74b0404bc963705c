// Where Windows describes the first processor.
#pragma once

namespace sections::wmi {

constexpr char kCentralProcessorKey[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

}  // namespace sections::wmi
