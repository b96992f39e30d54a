/*
 * Fills the directory named by the last argument with generated game data, or with --icons only
 * the program's icons; exits 2 on wrong usage and 1 when a step fails.
 */
#include "Generators.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::string_view(argv[1]) == "--icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: marshfire-assets OUTDIR\n       marshfire-assets --icons OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[argc - 1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "marshfire-assets: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    if (icons) return generateIcons(out) ? 0 : 1;
    bool ok = generatePictures(out);
    // The call stands left of && so it still runs after an earlier failure.
    ok = generateSounds(out) && ok;
    ok = generateMusic(out) && ok;
    ok = generatePages(out) && ok;
    return ok ? 0 : 1;
}
