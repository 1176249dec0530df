#include <memory>

#include "engine/storage/KeyValueStore.h"

namespace rc {
// Placeholder until the SQLite store lands: memory only.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string&) { return CreateMemoryStore(); }
}  // namespace rc
