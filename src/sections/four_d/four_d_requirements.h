// Whether this PC meets the 4D rendering component's requirements, as its
// system-check library judges, bit by bit.
#pragma once

#include <string>

std::string FourDRequirementsSection();
