#include "Generators.h"
#include "sound/OutputFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct PageSource {
    int number; // the data file's number: base + 4 x language, with only language 0
    const char* file;
};

constexpr PageSource kPages[] = {
    {0, "help.page"},
    {7, "controls.page"},
    {9, "about.page"},
    {10, "guide.page"},
};

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

// Pages are copied as written, except for the build's version, which the about page names. The
// contest server it names too is filled in by the game when it shows the page.
bool generatePages(const std::filesystem::path& outDir) {
    const std::filesystem::path source = std::filesystem::path(MARSHFIRE_ASSET_SOURCE_DIR) / "pages";
    bool ok = true;
    for (const PageSource& page : kPages) {
        std::ifstream in(source / page.file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pages: cannot read %s\n", (source / page.file).c_str());
            ok = false;
            continue;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        replaceAll(text, "@VERSION@", MARSHFIRE_VERSION);
        const auto path = outDir / ("Data" + std::to_string(page.number) + ".dat");
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        if (!writeFile(path, {bytes, text.size()})) {
            std::fprintf(stderr, "pages: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}
