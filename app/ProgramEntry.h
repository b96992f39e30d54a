#pragma once

#include "app/AppPaths.h"
#include "app/RunOptions.h"

class Platform;

// The whole program on a platform: builds the application, opens its window, runs the main loop
// and tears it down. Returns the exit code: 0 after a normal close, 1 when start-up failed (after
// telling the player so, a missing picture bank among it) or the display was lost (after saving).
// run holds what the command line changes for this run only.
int runProgram(Platform& platform, const AppPaths& paths, const RunOptions& run = {});
