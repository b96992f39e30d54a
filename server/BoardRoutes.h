#pragma once

#include "server/BoardContext.h"
#include "server/Router.h"

// The board's own routes: result submission (the game's Publish address and the code form), the
// overview, each board as a page and as JSON, health and metrics. Other parts of the board add
// theirs the same way, with a function of this shape.
void addBoardRoutes(Router& router, BoardContext& context);
