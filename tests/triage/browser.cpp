#include "triage/browser.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace triage_test {
namespace {

std::string Output(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
    pclose(pipe);
  }
  return out;
}

std::string Chromium(const TempFolder& folder) {
  const std::string sandbox = getuid() == 0 ? " --no-sandbox" : "";
  return "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
         "--disable-background-networking --disable-component-update --disable-sync "
         "--hide-scrollbars --user-data-dir=" +
         folder.Path("profile") + sandbox;
}

}  // namespace

std::string BrowserDom(const TempFolder& folder, const std::string& page,
                       const std::string& fragment) {
  return Output(Chromium(folder) + " --dump-dom 'file://" + page + fragment + "' 2>/dev/null");
}

bool BrowserScreenshot(const TempFolder& folder, const std::string& page, const std::string& png,
                       int width, int height) {
  std::filesystem::remove(png);
  Output(Chromium(folder) + " --window-size=" + std::to_string(width) + "," +
         std::to_string(height) + " --screenshot='" + png + "' 'file://" + page +
         "' >/dev/null 2>&1");
  std::error_code error;
  return std::filesystem::file_size(png, error) > 0 && !error;
}

std::vector<std::string> AttributeValues(const std::string& html, const std::string& name) {
  std::vector<std::string> values;
  const std::string opening = " " + name + "=\"";
  for (size_t at = html.find(opening); at != std::string::npos; at = html.find(opening, at + 1)) {
    const size_t begin = at + opening.size();
    const size_t end = html.find('"', begin);
    if (end == std::string::npos) break;
    values.push_back(html.substr(begin, end - begin));
  }
  return values;
}

}  // namespace triage_test
