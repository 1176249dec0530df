/*
 * Picks the save folder from the first usable source and appends the store's file name to it.
 */
#include "engine/storage/DataDir.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace rc {

fs::path DataDir::Resolve(const std::string& overrideDir) {
  // Used exactly as given, without a "ridgecrown" subfolder.
  if (!overrideDir.empty()) return overrideDir;
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "ridgecrown";
  // An empty HOME counts as unset; otherwise the path would become relative to the working folder.
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "ridgecrown";
  Log::WarnOnce("datadir-nohome", "neither XDG_DATA_HOME nor HOME is set; saving under ./ridgecrown-data");
  return fs::path("ridgecrown-data");
}

fs::path DataDir::StorePath(const std::string& overrideDir) { return Resolve(overrideDir) / kStoreFileName; }

}  // namespace rc
