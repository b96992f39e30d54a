#pragma once

#include "game/GameServices.h"

#include <memory>

class Application;

// The game screen's services as the running application provides them.
[[nodiscard]] std::unique_ptr<GameServices> makeGameScreenServices(Application& app);
