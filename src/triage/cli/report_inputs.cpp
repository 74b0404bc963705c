#include "triage/cli/report_inputs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "triage/scan/report_start.h"

namespace triage {
namespace {

namespace fs = std::filesystem;

[[maybe_unused]] bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

void AddFolder(const std::string& folder, const std::string& leaveOut, ReportInputs& inputs) {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                           error), end;
       !error && it != end; it.increment(error)) {
    std::error_code same;
    if (!leaveOut.empty() && it->is_directory(same) && fs::equivalent(it->path(), leaveOut, same)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(error)) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  const size_t reportsBefore = inputs.reports.size();
  for (std::string& file : files) {
    if (LooksLikeReport(file)) {
      inputs.reports.push_back(std::move(file));
      inputs.folders.push_back(folder);
    } else {
      ++inputs.skippedFiles;
    }
  }
  if (inputs.reports.size() == reportsBefore) inputs.foldersWithoutReports.push_back(folder);
}

}  // namespace

bool LooksLikeReport(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string start(kReportStartBytes, '\0');
  in.read(&start[0], static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<size_t>(in.gcount()));
  return BeginsLikeReport(start);
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> ExpandWildcard(const std::string& pattern) {
  const fs::path path(pattern);
  const std::string namePattern = path.filename().string();
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::vector<std::string> matches;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (MatchesWildcard(namePattern, it->path().filename().string()))
      matches.push_back((path.has_parent_path() ? folder / it->path().filename()
                                                : it->path().filename()).string());
  }
  std::sort(matches.begin(), matches.end());
  if (matches.empty()) matches.push_back(pattern);
  return matches;
}

ReportInputs ExpandReportArguments(const std::vector<std::string>& arguments,
                                   const std::string& leaveOut) {
  ReportInputs inputs;
  for (const std::string& argument : arguments) {
    std::vector<std::string> names{argument};
#ifdef _WIN32
    if (HasWildcard(argument)) names = ExpandWildcard(argument);
#endif
    for (std::string& name : names) {
      std::error_code error;
      if (name != "-" && fs::is_directory(name, error)) {
        ++inputs.folderArguments;
        AddFolder(name, leaveOut, inputs);
      } else {
        inputs.reports.push_back(std::move(name));
        inputs.folders.emplace_back();
      }
    }
  }
  return inputs;
}

}  // namespace triage
