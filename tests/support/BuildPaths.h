#pragma once
// Paths of the build that tests need, as functions: the values are compiled into one file only,
// so the other test files do not depend on where the tree was checked out.
#include "engine/app/BuildPaths.h"

namespace rc::test {
const char* FixturesDir();
const char* GameExe();
const char* SimExe();
}  // namespace rc::test

#define RIDGECROWN_SOURCE_ASSETS (::rc::BuildPaths::SourceAssets())
#define RIDGECROWN_TEST_FIXTURES (::rc::test::FixturesDir())
#define RIDGECROWN_GAME_EXE (::rc::test::GameExe())
#define RIDGECROWN_SIM_EXE (::rc::test::SimExe())
