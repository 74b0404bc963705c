#include "platform/fake/fake_names.h"

#include <algorithm>
#include <cctype>

namespace fake {

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string NormalPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return LowerCase(std::move(path));
}

}  // namespace fake
