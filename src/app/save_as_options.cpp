#include "app/save_as_options.h"

#include <algorithm>

namespace app {

std::string FileDialogFilter(const std::string& barSeparated) {
  std::string filter = barSeparated;
  std::replace(filter.begin(), filter.end(), '|', '\0');
  return filter;
}

}  // namespace app
