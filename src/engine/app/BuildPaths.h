#pragma once
// Folders fixed when the game is built: the source tree's assets, the installed share folder
// and the fetched fonts and icons. Only one file is compiled with them, so the rest of the
// build does not depend on where the tree was checked out (and compiler caches can share it).

namespace rc::BuildPaths {
/// The source tree's `assets/` folder.
const char* SourceAssets();
/// Where `cmake --install` puts the assets.
const char* InstallAssets();
/// The folder of the npm packages of fonts and icons (may not exist).
const char* DepsDir();
}  // namespace rc::BuildPaths
