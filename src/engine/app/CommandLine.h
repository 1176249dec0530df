#pragma once
// Parses the game's command line. A usage error prints one line to stderr, naming the flag
// and what was wrong, and asks for exit code 2.
#include "engine/app/AppOptions.h"

namespace rc {

struct ParseResult {
  AppOptions options;
  int exitCode = -1;  ///< >= 0: stop now with this code (0 after --help, 2 on a usage error)
};

ParseResult ParseCommandLine(int argc, char** argv);

/// Parses "WxH" (width 320..7680, height 200..4320, digits only); false for anything else.
bool ParseWindowSize(const std::string& text, int& w, int& h);

}  // namespace rc
