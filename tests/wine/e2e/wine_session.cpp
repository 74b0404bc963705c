#include "wine_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e_paths.h"

namespace fs = std::filesystem;

namespace e2e {
namespace {

using std::chrono::seconds;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

WineSession::WineSession() {
  std::string pattern = (fs::temp_directory_path() / "diagsnap-e2e-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  prefix_ = root_ + "/prefix";
  ProcessOptions copyTemplate;
  copyTemplate.argv = {"cp", "-a", kWineTemplate, prefix_};
  const CommandResult copy = RunCommand(copyTemplate, seconds(120));
  if (!copy.finished || copy.exitCode != 0)
    throw std::runtime_error("cannot copy the Wine template: " + copy.output);
  StartDisplay();
  // One server for the whole session keeps each wine command quick.
  ProcessOptions server = WineOptions({"wineserver", "-f", "-p"}, root_);
  server.outputPath = root_ + "/wineserver.out";
  wineserver_ = Subprocess(server);
}

WineSession::~WineSession() {
  EndAllWine();
  wineserver_.Wait(seconds(10));
  wineserver_.Kill();
  xvfb_.Kill();
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void WineSession::StartDisplay() {
  // Xvfb picks a free display itself and writes its number to descriptor 3.
  const std::string numberFile = root_ + "/display";
  const int fd = ::open(numberFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + numberFile);
  ProcessOptions options;
  options.argv = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
  options.outputPath = root_ + "/xvfb.out";
  options.inheritedFd = fd;
  xvfb_ = Subprocess(options);
  ::close(fd);
  const auto deadline = std::chrono::steady_clock::now() + seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = ReadText(numberFile);
    if (text.find('\n') != std::string::npos) {
      display_ = ":" + text.substr(0, text.find('\n'));
      return;
    }
    if (!xvfb_.Running()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("Xvfb did not start: " + ReadText(root_ + "/xvfb.out"));
}

ProcessOptions WineSession::WineOptions(std::vector<std::string> argv,
                                        const std::string& hostCwd) const {
  ProcessOptions options;
  options.argv = std::move(argv);
  options.cwd = hostCwd;
  options.env = environment_;
  options.env["WINEPREFIX"] = prefix_;
  options.env["WINEDEBUG"] = "-all";
  options.env["WINEDLLOVERRIDES"] = dllOverrides_;
  options.env["DISPLAY"] = display_;
  return options;
}

void WineSession::OverrideDll(const std::string& dll, const std::string& mode) {
  // An earlier entry for the same library would stand beside the new one.
  std::string kept;
  size_t start = 0;
  while (start <= dllOverrides_.size()) {
    const size_t end = dllOverrides_.find(';', start);
    const std::string entry = dllOverrides_.substr(start, end == std::string::npos ? end : end - start);
    if (!entry.empty() && entry.compare(0, dll.size() + 1, dll + "=") != 0) {
      kept += (kept.empty() ? "" : ";") + entry;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  dllOverrides_ = kept + (kept.empty() ? "" : ";") + dll + "=" + mode;
}

void WineSession::SetEnvironment(const std::string& name, const std::string& value) {
  environment_[name] = value;
}

std::string WineSession::HostPath(const std::string& windowsPath) const {
  if (windowsPath.size() < 2 || windowsPath[1] != ':')
    throw std::invalid_argument("not a drive path: " + windowsPath);
  std::string rest = windowsPath.substr(2);
  std::replace(rest.begin(), rest.end(), '\\', '/');
  const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0])));
  if (drive == 'c') return prefix_ + "/drive_c" + rest;
  if (drive == 'z') return rest.empty() ? "/" : rest;
  throw std::invalid_argument("no such drive: " + windowsPath);
}

void WineSession::WriteFile(const std::string& windowsPath, const std::string& bytes) const {
  const fs::path path = HostPath(windowsPath);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::optional<std::string> WineSession::ReadFile(const std::string& windowsPath) const {
  const std::string path = HostPath(windowsPath);
  if (!fs::is_regular_file(path)) return std::nullopt;
  return ReadText(path);
}

void WineSession::MakeFolder(const std::string& windowsPath) const {
  fs::create_directories(HostPath(windowsPath));
}

void WineSession::CopyIn(const std::string& hostPath, const std::string& windowsPath) const {
  if (!fs::is_regular_file(hostPath)) throw std::runtime_error("missing " + hostPath);
  const fs::path path = HostPath(windowsPath);
  fs::create_directories(path.parent_path());
  fs::copy_file(hostPath, path, fs::copy_options::overwrite_existing);
}

std::optional<std::string> WineSession::WaitForFile(const std::string& windowsPath,
                                                    std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::optional<std::string> bytes = ReadFile(windowsPath);
    if (bytes || std::chrono::steady_clock::now() >= deadline) return bytes;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::vector<std::string> WineSession::FindOnDriveC(const std::string& name) const {
  std::vector<std::string> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(prefix_ + "/drive_c", error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().filename() == name) found.push_back(it->path().string());
  }
  return found;
}

int WineSession::ReplaceNotepad(const std::string& standinHostPath) const {
  int replaced = 0;
  for (const char* folder : {"C:\\windows", "C:\\windows\\system32", "C:\\windows\\syswow64"}) {
    const std::string notepad = std::string(folder) + "\\notepad.exe";
    if (!fs::is_regular_file(HostPath(notepad))) continue;
    CopyIn(standinHostPath, notepad);
    ++replaced;
  }
  return replaced;
}

std::vector<std::string> WineSession::WaitForNotepadRecords(
    std::chrono::milliseconds timeout) const {
  std::vector<std::string> records;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (records.empty() && std::chrono::steady_clock::now() < deadline) {
    records = FindOnDriveC("notepad.record");
    if (records.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The record is whole once the stand-in has ended.
  if (!records.empty() && !WaitForNoProcess("notepad.exe", timeout)) records.clear();
  return records;
}

void WineSession::RegAdd(const std::string& key, const std::string& name, const std::string& type,
                         const std::string& data, RegistryView view) {
  std::vector<std::string> args = {"reg", "add", key, "/v", name, "/t", type, "/d", data, "/f"};
  if (view == RegistryView::k32) args.push_back("/reg:32");
  if (view == RegistryView::k64) args.push_back("/reg:64");
  const CommandResult added = Wine(args, root_, seconds(60));
  if (!added.finished || added.exitCode != 0)
    throw std::runtime_error("reg add " + key + " " + name + " failed: " + added.output);
}

CommandResult WineSession::Wine(const std::vector<std::string>& args, const std::string& hostCwd,
                                std::chrono::milliseconds timeout) {
  std::vector<std::string> argv = {"wine"};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandResult result = RunCommand(WineOptions(argv, hostCwd), timeout);
  if (!result.finished) EndAllWine();
  return result;
}

CommandResult WineSession::WineWithPeakMemory(const std::vector<std::string>& args,
                                              const std::string& hostCwd,
                                              std::chrono::milliseconds timeout,
                                              long& peakKilobytes) {
  const std::string peakFile = root_ + "/peak-memory";
  std::vector<std::string> argv = {"/usr/bin/time", "-f", "%M", "-o", peakFile, "wine"};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandResult result = RunCommand(WineOptions(argv, hostCwd), timeout);
  if (!result.finished) EndAllWine();
  peakKilobytes = std::atol(ReadText(peakFile).c_str());
  return result;
}

Subprocess WineSession::StartWine(const std::vector<std::string>& args,
                                  const std::string& hostCwd) {
  std::vector<std::string> argv = {"wine"};
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessOptions options = WineOptions(argv, hostCwd);
  options.outputPath = root_ + "/wine.out";
  return Subprocess(options);
}

CommandResult WineSession::X(const std::vector<std::string>& argv,
                             std::chrono::milliseconds timeout) {
  ProcessOptions options;
  options.argv = argv;
  options.env = {{"DISPLAY", display_}};
  options.cwd = root_;
  return RunCommand(options, timeout);
}

bool WineSession::HasProcess(const std::string& name) const {
  const std::string marker = "WINEPREFIX=" + prefix_ + std::string(1, '\0');
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string commandLine = ReadText("/proc/" + pid + "/cmdline");
    if (commandLine.find(name) == std::string::npos) continue;
    const std::string environment = ReadText("/proc/" + pid + "/environ") + std::string(1, '\0');
    if (environment.find(marker) != std::string::npos) return true;
  }
  return false;
}

bool WineSession::WaitForNoProcess(const std::string& name,
                                   std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (HasProcess(name)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

void WineSession::EndAllWine() {
  RunCommand(WineOptions({"wineserver", "-k"}, root_), seconds(30));
}

}  // namespace e2e
