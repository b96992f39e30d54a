#include "Generators.h"

bool generateSounds(const std::filesystem::path&) { return true; }
