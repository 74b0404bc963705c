// Each engine's opening, behind OpenStoreEngine.
#pragma once

#include <memory>
#include <string>

#include "triage/store/store_engine.h"

namespace triage {

std::unique_ptr<StoreEngine> OpenSqliteStore(const std::string& file, const StoreOpening& opening);
std::unique_ptr<StoreEngine> OpenPostgresStore(const std::string& connection,
                                               const StoreOpening& opening);

}  // namespace triage
