// Processor architectures: the platform's number, the record's code and the
// text the section prints.
#pragma once

#include <cstdint>

namespace sections::os_version {

constexpr uint32_t kProcessorX86 = 1;

// Code for a platform architecture number (0 for numbers the table lacks).
uint32_t ProcessorCode(uint32_t platformNumber);

// Printed name of a record's code.
const char* ProcessorName(uint32_t code);

}  // namespace sections::os_version
