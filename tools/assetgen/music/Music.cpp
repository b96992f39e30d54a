#include "Generators.h"

bool generateMusic(const std::filesystem::path&) { return true; }
