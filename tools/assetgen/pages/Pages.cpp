#include "Generators.h"

bool generatePages(const std::filesystem::path&) { return true; }
