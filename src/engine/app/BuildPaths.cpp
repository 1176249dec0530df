/*
 * Returns three folder paths that are fixed by macros when this file is compiled.
 */
#include "engine/app/BuildPaths.h"

namespace rc::BuildPaths {
const char* SourceAssets() { return RIDGECROWN_SOURCE_ASSETS; }
const char* InstallAssets() { return RIDGECROWN_INSTALL_ASSETS; }
const char* DepsDir() { return RIDGECROWN_DEPS_DIR; }
}  // namespace rc::BuildPaths
