/*
 * Replaces generated pictures in place with PNGs from one directory. Files are gathered, sorted
 * and checked by name, number and readability, then converted with the type and key of the picture
 * they replace. A file that fails a check leaves a log line and its picture untouched, and the
 * loop goes on.
 */
#include "Overrides.h"

#include "Png.h"

#include <algorithm>
#include <cctype>

std::vector<int> applyOverrides(const std::filesystem::path& dir, std::vector<Picture>& pictures,
                                std::string& log) {
    std::vector<int> done;
    std::error_code ec;
    // No directory means no overrides: an empty result and nothing logged.
    if (!std::filesystem::is_directory(dir, ec)) return done;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path());
    std::sort(files.begin(), files.end()); // a fixed order keeps the output deterministic
    for (const auto& f : files) {
        const std::string stem = f.stem().string();
        // At most five digits keeps std::stoi within int. Leading zeros are accepted, so 00473.png
        // and 473.png both replace picture 473; the latter sorts later and wins.
        if (stem.size() < 3 || stem.size() > 5 ||
            !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); })) {
            log += f.filename().string() + ": not named NNN.png, skipped\n";
            continue;
        }
        const int number = std::stoi(stem);
        if (size_t(number) >= pictures.size()) {
            log += f.filename().string() + ": no picture of that number, skipped\n";
            continue;
        }
        RgbaImage image;
        if (!readPng(f, image) || image.width <= 0 || image.height <= 0) {
            log += f.filename().string() + ": unreadable PNG, skipped\n";
            continue;
        }
        Picture& old = pictures[size_t(number)];
        // A differing size is only reported; the picture still takes the PNG's size.
        if (image.width != old.width || image.height != old.height)
            log += f.filename().string() + ": size " + std::to_string(image.width) + "x" +
                   std::to_string(image.height) + " differs from the generated " + std::to_string(old.width) +
                   "x" + std::to_string(old.height) + "\n";
        old = fromRgba(image, old.type, old.key);
        done.push_back(number);
    }
    return done;
}
