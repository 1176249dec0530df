#pragma once
// Boots the game from parsed options and runs it until it quits. Returns the exit code.
#include "engine/app/AppOptions.h"

int GameMain(const rc::AppOptions& options);
