#pragma once

#include "ui/screens/DialogScreen.h"
#include "ui/widgets/FrameStyle.h"

#include <memory>
#include <string>
#include <vector>

class PictureItem;
class WindowFrame;

// A dialog that stacks picture items in a column, each carrying a command: choosing an item closes
// the menu and hands its command on; Escape or a press beside the menu closes it without one.
class MenuScreen : public DialogScreen {
public:
    MenuScreen();
    ~MenuScreen() override;

    bool init(DialogHost& host, int capacity);

    bool build() override;
    bool tick() override;
    bool onKeyDown(int key) override;
    bool onMouseDown(int x, int y) override;
    void choose() override;

    // An item with pictures shows no text; one with none shows the text. The name is what a run's
    // report calls the entry.
    PictureItem* addItem(std::string_view text, Command command, int iconPicture, int normalPicture,
                         int backgroundPicture, Align textPlacement, bool textFirst,
                         std::string_view name = {});
    // Sizes the menu to its items, centres it on the screen and stacks the items.
    void layoutMenu();

    [[nodiscard]] std::string_view dialogName() const override { return "MenuScreen"; }
    void report(nlohmann::json& out) const override;

protected:
    std::unique_ptr<WindowFrame> m_newPanel; // until build adds it as widget 0
    WindowFrame* m_panel = nullptr;
    FrameStyle m_ownStyle;
    std::vector<std::string> m_names; // by widget index; the panel's is empty
};
