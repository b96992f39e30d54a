/*
 * Stacks picture items in a column on a window frame and turns the chosen one into the dialog's
 * command. The frame is made before the base init because build lists it as widget 0. A derived
 * menu then adds its items and calls layoutMenu last, since the layout comes from the items
 * present. choose copies the item's command and tick closes the menu, while m_names runs parallel
 * to the widget list for the report.
 */
#include "ui/screens/MenuScreen.h"

#include "render/Surface.h"
#include "text/UiTheme.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/PictureItem.h"
#include "ui/widgets/WindowFrame.h"

#include <algorithm>
#include <nlohmann/json.hpp>

MenuScreen::MenuScreen() = default;
MenuScreen::~MenuScreen() = default;

bool MenuScreen::init(DialogHost& host, int capacity) {
    UiTheme* theme = host.dialogTheme();
    m_newPanel = createWindowFrame(theme, 5);
    return DialogScreen::init(host, capacity, Command::None, theme, m_style);
}

bool MenuScreen::build() {
    DialogScreen::build();
    if (!m_style) {
        m_ownStyle.kind = FrameStyle::SideBar;
        m_style = &m_ownStyle;
    }
    if (m_newPanel) {
        m_newPanel->placeFrame(m_dialogRect, {}, m_style, -1);
        m_panel = add(std::move(m_newPanel));
        m_names.emplace_back();
    }
    return true;
}

PictureItem* MenuScreen::addItem(std::string_view text, Command command, int iconPicture, int normalPicture,
                                 int backgroundPicture, Align textPlacement, bool textFirst,
                                 std::string_view name) {
    // One picture number of 0 or more is enough to hide the text: with 40, 41 and -1 the item
    // shows pictures only, and the text serves just as its default name in the report.
    const bool noPictures = iconPicture < 0 && normalPicture < 0 && backgroundPicture < 0;
    const std::string_view shown = noPictures ? text : std::string_view{};
    auto item = createPictureItem(m_theme, int(shown.size()) + 1);
    const int width = shown.empty() || !m_theme ? 0 : m_theme->measureString(shown);
    item->placeItem(Rect::fromSize(0, 0, width, 18), shown, noPictures ? -1 : iconPicture,
                    noPictures ? -1 : normalPicture, noPictures ? -1 : backgroundPicture, textPlacement,
                    textFirst);
    item->setCommand(commandCode(command));
    if (item->isSeparator()) {
        // layoutMenu adds up the items' heights, so a separator gets its own here: that of its
        // background picture, or 18 without a picture or a theme.
        const int h = backgroundPicture >= 0 && m_theme ? m_theme->spriteHeight(backgroundPicture) : 18;
        item->setRect(Rect::fromSize(item->rect().left, item->rect().top, item->rect().width(), h));
        item->setState(WidgetState::Disabled);
    }
    PictureItem* added = add(std::move(item));
    // Named only when the list had room; otherwise later names would slip against their widget
    // indices.
    if (added) m_names.emplace_back(name.empty() ? text : name);
    return added;
}

void MenuScreen::layoutMenu() {
    const bool roomy = !m_style || m_style->kind == FrameStyle::SideBar;
    const int spacing = roomy ? 1 : 0;
    int width = 0, height = 0;
    for (int i = 1; i < widgetCount(); ++i) {
        const Widget* w = widget(i);
        const auto* item = dynamic_cast<const PictureItem*>(w);
        if (!item || !item->isSeparator()) width = std::max(width, w->rect().width());
        height += w->rect().height() + spacing;
    }
    // In a side-bar menu, three items 18 high with the widest 60 give a width of 60 + 21 = 81 and
    // a height of 3 * 19 + 12 = 69, so on a 640 x 480 screen the menu starts at 279, 205.
    if (!m_style || m_style->kind != FrameStyle::Skinned) {
        width += 21;
        height += 12;
    }
    const Surface* s = surface();
    const int screenW = s ? s->width() : 640, screenH = s ? s->height() : 480;
    m_dialogRect = Rect::fromSize((screenW - width) / 2, (screenH - height) / 2, width, height);
    if (m_panel) m_panel->setRect(m_dialogRect);
    Rect slot =
        spacing ? Rect(m_dialogRect.left + 12, m_dialogRect.top + 6, m_dialogRect.right - 5,
                       m_dialogRect.top + 24)
                : Rect(m_dialogRect.left, m_dialogRect.top + 1, m_dialogRect.right, m_dialogRect.top + 19);
    for (int i = 1; i < widgetCount(); ++i) {
        Widget* w = widget(i);
        // The height is read before setRect replaces the rectangle it comes from. Without spacing,
        // an 18-high item runs from top + 1 to top + 18 and the next starts at top + 19.
        const int h = w->rect().height();
        if (!spacing) slot.bottom = int16_t(slot.top + h - 1);
        w->setRect(slot);
        slot.translate(0, h);
    }
}

bool MenuScreen::tick() {
    DialogScreen::tick();
    if (isActive()) {
        // No choice, or a widget that is not a picture item, fails the cast; an item with command
        // 0 leaves the menu open.
        if (const auto* item = dynamic_cast<const PictureItem*>(m_chosen); item && item->command() != 0)
            setState(ScreenClosing);
    }
    return true;
}

bool MenuScreen::onKeyDown(int key) {
    return keyDownEscapeCloses(key);
}

bool MenuScreen::onMouseDown(int x, int y) {
    if (m_dialogRect.contains(x, y)) return DialogScreen::onMouseDown(x, y);
    if (isActive()) setState(ScreenClosing);
    return true;
}

void MenuScreen::choose() {
    // The base records m_chosen, so it has to run before the cast reads it.
    DialogScreen::choose();
    if (const auto* item = dynamic_cast<const PictureItem*>(m_chosen)) {
        m_command = commandOf(item->command());
        m_cancelled = 0;
    }
}

void MenuScreen::report(nlohmann::json& out) const {
    DialogScreen::report(out);
    nlohmann::json entries = nlohmann::json::array();
    for (int i = 1; i < widgetCount(); ++i) {
        const auto* item = dynamic_cast<const PictureItem*>(widget(i));
        entries.push_back({{"name", i < int(m_names.size()) ? m_names[size_t(i)] : std::string()},
                           {"command", item ? item->command() : 0}});
    }
    out["entries"] = std::move(entries);
    // Index 0 is the panel and -1 means no focus, so neither gives a focusEntry.
    if (focus() > 0 && focus() < int(m_names.size())) out["focusEntry"] = m_names[size_t(focus())];
    if (const int chosenIndex = indexOf(m_chosen); chosenIndex > 0 && chosenIndex < int(m_names.size()))
        out["chosenEntry"] = m_names[size_t(chosenIndex)];
}
