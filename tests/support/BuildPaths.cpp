/*
 * Each accessor returns a path macro's value, so callers needn't name the macro.
 */
#include "support/BuildPaths.h"

namespace rc::test {
const char* FixturesDir() { return RIDGECROWN_TEST_FIXTURES_PATH; }
const char* GameExe() { return RIDGECROWN_GAME_EXE_PATH; }
const char* SimExe() { return RIDGECROWN_SIM_EXE_PATH; }
}  // namespace rc::test
