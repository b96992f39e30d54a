#pragma once

// A DialogHost without an application: a back surface, a record of what was presented, a dialog
// stack the test fills, an in-memory clipboard, and the theme, texts and options of a fresh run.

#include "WidgetFixture.h"
#include "files/OptionsRecord.h"
#include "render/Surface.h"
#include "text/StringTable.h"
#include "ui/screens/DialogHost.h"
#include "ui/screens/DialogScreen.h"
#include "ui/widgets/FrameStyle.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace uitest {

class TestHost : public DialogHost {
public:
    TestHost() : theme(bank.get()) {
        theme.setStartupValues();
        // Each state gets its own text colour, so a pixel tells which state's column was used for
        // drawing.
        for (int state = 0; state < 4; ++state) theme.setTextColour(TextColour[state], state, 0);
        options.setDefaults();
        surface.fill(Background);
    }

    SpriteBank* hostSprites() override { return bank.get(); }
    Surface* hostSurface() override { return &surface; }
    void hostPresent(const Rect& rect) override {
        EXPECT_FALSE(surface.isLocked()) << "presented while the surface was locked";
        presented.push_back(rect);
    }
    // The scene behind the dialogs: one colour over the whole surface, when the test gives one.
    void hostDrawScene() override {
        EXPECT_FALSE(surface.isLocked()) << "the scene drawn while the surface was locked";
        ++scenesDrawn;
        if (sceneColour) surface.fill(*sceneColour);
    }
    int stackedDialogCount() const override { return int(stack.size()); }
    Screen* stackedDialog(int index) const override {
        return index >= 0 && index < int(stack.size()) ? stack[size_t(index)] : nullptr;
    }
    std::span<char> dialogClipboard() override { return {buffer.data(), 2048}; }
    int pasteClipboardToBuffer() override {
        const size_t n = std::min<size_t>(systemClipboard.size(), 2048);
        std::copy_n(systemClipboard.begin(), n, buffer.begin());
        buffer[n] = 0;
        return int(n);
    }
    int copyBufferToClipboard() override {
        systemClipboard = std::string(buffer.data());
        return int(systemClipboard.size());
    }
    UiTheme* dialogTheme() override { return &theme; }
    const FrameStyle* standardStyle() override { return &style; }
    const StringTable* dialogStrings() override { return &strings; }
    OptionsRecord* dialogOptions() override { return &options; }

    std::unique_ptr<SpriteBank> bank = widgetBank();
    UiTheme theme;
    FrameStyle style = FrameStyle::standard();
    StringTable strings;
    OptionsRecord options;
    Surface surface{640, 480};
    std::vector<Rect> presented;
    std::optional<uint32_t> sceneColour;
    int scenesDrawn = 0;
    std::vector<Screen*> stack;
    std::array<char, 2049> buffer{};
    std::string systemClipboard;
};

} // namespace uitest
