#include "Generators.h"

bool generatePictures(const std::filesystem::path&) { return true; }
