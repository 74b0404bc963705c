#include "app/window_title.h"

#include "config/program.h"

std::string WindowTitle() {
  return std::string(config::kWindowCaption) + " " + config::kProgramVersion;
}
