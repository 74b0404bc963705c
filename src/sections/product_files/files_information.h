// The "Files Information" section: the product's drivers, components and
// program files, then the crash-dump folders.
#pragma once

#include <string>

namespace sections::product_files {

std::string GetFilesInformation();

}  // namespace sections::product_files
