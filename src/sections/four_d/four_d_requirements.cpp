#include "sections/four_d/four_d_requirements.h"

#include <array>
#include <memory>
#include <optional>

#include "common/report_text.h"
#include "platform/libraries.h"

namespace sections::four_d {

using common::IntToText;

namespace {

constexpr char kLibrary[] = "RURCheckSystem.dll";
constexpr char kEntry[] = "RUR_CheckSystem";

struct Requirement {
  int32_t bit;
  const char* name;
};

// Bits above these only show in the number.
constexpr std::array<Requirement, 6> kRequirements = {{
    {0x01, "ERROR_DX9_PIXELSHADER; "},
    {0x02, "ERROR_DX9_INSTALL; "},
    {0x04, "ERROR_DX9_VOLUMETEX; "},
    {0x08, "ERROR_CPU_OLDMODEL; "},
    {0x10, "ERROR_CPU_NOTSSE2; "},
    {0x20, "ERROR_RAM_SMALLSIZE; "},
}};

std::string VerdictText(int32_t result) {
  if (result == 0) return "OK";
  std::string text = IntToText(result) + ": ";
  for (const Requirement& requirement : kRequirements)
    if (result & requirement.bit) text += requirement.name;
  return text;
}

}  // namespace

std::string Section() {
  std::string text = "*** 4D ***\r\n\r\nRUR4D Requirements: ";
  std::optional<int32_t> result;
  {
    // By full path only, from the program's folder, else from the system
    // folder: a bare name would take a copy from any folder on PATH into a
    // process that may run elevated.
    platform::Libraries& libraries = platform::GetLibraries();
    platform::Result<std::unique_ptr<platform::Library>> library =
        libraries.LoadFromProgramFolder(kLibrary);
    if (!library) library = libraries.LoadFromSystemFolder(kLibrary);
    if (!library) return text + "cannot load " + kLibrary + "\r\n";
    const platform::Result<int32_t (*)()> check =
        platform::EntryPoint<int32_t()>(**library, kEntry);
    if (check) result = (*check)();
  }
  if (!result) return text + "cannot get address of " + kEntry + "\r\n";
  return text + VerdictText(*result) + "\r\n";
}

}  // namespace sections::four_d
