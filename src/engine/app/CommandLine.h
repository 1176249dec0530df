#pragma once
// Parses the game's command line. Usage errors print one line and the usage to stderr.
#include "engine/app/AppOptions.h"

namespace rc {

struct ParseResult {
  AppOptions options;
  int exitCode = -1;  ///< >= 0: stop now with this code (0 after --help, 2 on a usage error)
};

ParseResult ParseCommandLine(int argc, char** argv);

/// Parses "WxH" (both 320..7680); false for anything else.
bool ParseWindowSize(const std::string& text, int& w, int& h);

}  // namespace rc
