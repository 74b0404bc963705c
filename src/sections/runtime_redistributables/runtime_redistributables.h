// The installed runtime library packages, sorted by the bytes of their lines.
#pragma once

#include <string>

std::string RuntimeRedistributablesSection();
