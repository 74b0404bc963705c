// What the triage program prints: plain text for reading, JSON for ticket
// systems.
#pragma once

#include <string>
#include <vector>

#include "triage/code_page.h"
#include "triage/report_diff.h"
#include "triage/triage.h"

#include <nlohmann/json.hpp>

namespace triage {

// Findings grouped by severity; quoted lines stay in the report's bytes.
std::string FindingsText(const std::string& name, const TriageResult& result);
std::string DiffText(const std::string& before, const std::string& after,
                     const std::vector<Change>& changes);

// Report texts are converted from `codePage` to UTF-8.
nlohmann::ordered_json FindingsJson(const std::string& name, const TriageResult& result,
                            const CodePage& codePage);
nlohmann::ordered_json DiffJson(const std::string& before, const std::string& after,
                        const std::vector<Change>& changes, const CodePage& codePage);

}  // namespace triage
