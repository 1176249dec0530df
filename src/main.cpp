// The ridgecrown executable: parses the command line and hands over to the game's boot.
#include "engine/app/CommandLine.h"
#include "game/app/GameMain.h"

int main(int argc, char** argv) {
  rc::ParseResult parsed = rc::ParseCommandLine(argc, argv);
  if (parsed.exitCode >= 0) return parsed.exitCode;
  return GameMain(parsed.options);
}
