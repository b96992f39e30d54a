#pragma once

// Pages on disk and a bank that can draw them: the widget pictures plus the page font (4 x 8
// glyphs) and a bullet, so the help view and the page dialogs lay out real text.

#include "tests/support/TempDirectory.h"
#include "../support/TestBank.h"
#include "TestHost.h"
#include "text/UiTheme.h"

#include <fstream>
#include <string>
#include <vector>

namespace uitest {

inline std::unique_ptr<SpriteBank> pageBank() {
    testbank::Pictures bank;
    for (int c = 33; c <= 255; ++c) bank.set(UiTheme::glyphIndex(uint8_t(c)), testbank::glyph(3, 5));
    for (int c = 33; c <= 126; ++c) bank.set(22 + c - 33, testbank::glyph(4, 8));
    for (int i = 0; i <= 5; ++i) bank.set(i, testbank::solid(2, 2, 0x808080, SpriteAlpha));
    for (int set = 0; set < 3; ++set)
        for (int i = 0; i < 4; ++i) bank.set(6 + 4 * set + i, testbank::solid(3, 3, CornerColour[set], SpriteAlpha));
    for (int i = 18; i <= 21; ++i) bank.set(i, testbank::solid(4, 4, 0x0A0B00 + uint32_t(i), SpriteAlpha));
    for (int i = 737; i <= 768; ++i) bank.set(i, testbank::solid(20, 6, 0x080000 * uint32_t(i - 736), SpriteAlpha));
    for (int i = 759; i <= 766; ++i) bank.set(i, testbank::solid(2, 2, 0x00F000 + uint32_t(i), SpriteAlpha));
    bank.set(771, testbank::solid(6, 6, 0xCC0000));
    return bank.bank();
}

// Page files "Data%d.dat" in a directory of their own.
struct PageFiles {
    TempDirectory dir;
    void write(int number, const std::string& text) const {
        std::ofstream(dir.path() / ("Data" + std::to_string(number) + ".dat"), std::ios::binary) << text;
    }
};

// n lines of one word each: "line0".."line{n-1}", 8 pixels high.
inline std::string linesPage(int n, const std::string& tail = {}) {
    std::string page = "<BODY>";
    for (int i = 0; i < n; ++i) page += "line" + std::to_string(i) + "<BR>";
    return page + tail;
}

// A dialog host whose pages come from files and whose web addresses are recorded.
struct PageHost : TestHost {
    PageHost() {
        bank = pageBank();
        theme = UiTheme(bank.get());
        theme.setStartupValues();
        for (int state = 0; state < 4; ++state) theme.setTextColour(TextColour[state], state, 0);
    }
    std::filesystem::path pagesDirectory() override { return files.dir.path(); }
    bool openWebAddress(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    PageFiles files;
    std::vector<std::string> opened;
};

} // namespace uitest
