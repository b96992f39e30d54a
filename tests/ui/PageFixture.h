#pragma once

// Pages on disk and a bank that can draw them: the widget pictures plus the page font (4 x 8
// glyphs) and a bullet, so the help view and the page dialogs lay out real text.

#include "../support/TestBank.h"
#include "TestHost.h"
#include "files/AssetNumbers.h"
#include "tests/support/TempDirectory.h"
#include "text/UiTheme.h"

#include <fstream>
#include <string>
#include <vector>

namespace uitest {

inline std::unique_ptr<SpriteBank> pageBank() {
    testbank::Pictures bank;
    addWidgetPictures(bank);
    for (int c = 33; c <= 126; ++c) bank.set(sprite::PageFont + c - 33, testbank::glyph(4, 8));
    // The titles of the two tip pages, 20 x 6 like the menu pictures.
    for (int i : {sprite::ShowcaseTitle, sprite::ControlsTitle})
        bank.set(i, testbank::solid(20, 6, menuPictureColour(i), SpriteAlpha));
    bank.set(sprite::PagePictures, testbank::solid(6, 6, 0xCC0000));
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
