// Pages loaded in Debian's headless Chromium: the document as the browser
// built it, and a picture of it. A fresh profile in the test's folder each
// time; a timeout bounds a hang.
#pragma once

#include <string>
#include <vector>

#include "triage/temp_folder.h"

namespace triage_test {

std::string BrowserDom(const TempFolder& folder, const std::string& page,
                       const std::string& fragment = "");
// Writes a PNG of the page's first `height` pixels at `width`; false when
// none came.
bool BrowserScreenshot(const TempFolder& folder, const std::string& page, const std::string& png,
                       int width, int height);

// Every value of attribute `name` ("href") in `html`.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& name);

}  // namespace triage_test
