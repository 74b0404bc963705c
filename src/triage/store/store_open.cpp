#include "triage/store/store_engine.h"
#include "triage/store/store_engines.h"

namespace triage {

bool IsPostgresStore(const std::string& store) {
  return store.rfind("postgresql://", 0) == 0 || store.rfind("postgres://", 0) == 0;
}

std::unique_ptr<StoreEngine> OpenStoreEngine(const std::string& store,
                                             const StoreOpening& opening) {
  return IsPostgresStore(store) ? OpenPostgresStore(store, opening)
                                : OpenSqliteStore(store, opening);
}

}  // namespace triage
