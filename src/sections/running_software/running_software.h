// Whether the scanning software is running, told by its single-instance mutex.
#pragma once

#include <string>

// A blank line, then whether the product's mutex already exists.
std::string RunningSoftwareCheck();
