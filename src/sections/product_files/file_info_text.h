// One file's entry in the "Files Information" section: path, version, load
// test, size and modification time, MD5, and a closing blank line.
#pragma once

#include <string>

namespace sections::product_files {

// The path is `folder` + "\" + `name`, or `name` when `folder` is empty. A
// missing file gives "File NOT FOUND." or, with `skipIfMissing`, nothing.
std::string GetFileInfoText(const std::string& folder, const std::string& name, bool version,
                            bool load, bool skipIfMissing);

}  // namespace sections::product_files
