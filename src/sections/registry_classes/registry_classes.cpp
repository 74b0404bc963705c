#include "sections/registry_classes/registry_classes.h"

#include "common/registry_readers.h"
#include "config/registry_classes.h"

namespace sections::registry_classes {

using common::ReadRegistryString;

std::string ClassBlock(const std::string& label, const std::string& classId) {
  const std::string key = "CLSID\\" + classId;
  return label + "\r\n" + classId + "\r\n" +
         ReadRegistryString(platform::RegistryRoot::kClassesRoot, key, "") + "\r\n" +
         ReadRegistryString(platform::RegistryRoot::kClassesRoot, key + "\\InprocServer32", "") +
         "\r\n\r\n";
}

std::string Section() {
  std::string text = "*** Registry Classes Information ***\r\n\r\n";
  for (const config::RegisteredClass& row : config::kRegisteredClasses)
    text += ClassBlock(row.label, row.classId);
  return text;
}

}  // namespace sections::registry_classes
