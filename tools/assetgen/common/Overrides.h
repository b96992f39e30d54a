#pragma once

#include "Picture.h"

#include <filesystem>
#include <string>
#include <vector>

// Artists' replacements: DIR/NNN.png replaces picture NNN (three or more digits). The picture
// keeps its bank type; the PNG's alpha becomes the alpha plane (type 2) or the key (type 1).
// Returns the numbers replaced; problems (unreadable files, numbers out of range) go to log.
std::vector<int> applyOverrides(const std::filesystem::path& dir, std::vector<Picture>& pictures,
                                std::string& log);
