#include "app/window_title.h"

#include "config/program.h"

namespace app {

std::string WindowTitle() {
  return std::string(config::kWindowCaption) + " " + config::kProgramVersion;
}

}  // namespace app
