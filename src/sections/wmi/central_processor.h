// Where Windows describes the first processor.
#pragma once

constexpr char kCentralProcessorKey[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
