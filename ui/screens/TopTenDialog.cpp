/*
 * Shows the ten places stored for the current game type and level, and offers to publish or clear
 * them. fillTable() is the centre: it loads the table, sizes the two columns, places the labels
 * and decides which buttons can be used. It runs from build() and again each time setState() makes
 * the dialog active. Clear goes through a confirmation: tick() sends ConfirmClear, waits in
 * ScreenWaiting, and calls clearTable() only if that box was not cancelled.
 */
#include "ui/screens/TopTenDialog.h"

#include "files/AssetNumbers.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/TopTenTable.h"
#include "text/StringTable.h"
#include "text/UiTheme.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/WindowFrame.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

enum Texts {
    TopTenText = 5,
    PublishText = 11,
    ClearText = 12,
};
constexpr int TitlePicture = sprite::TopTenTitle;
// The dialog keeps 25 widgets: the panel, the frame, three buttons, ten names and ten scores.
constexpr int WidgetRoom = 50;
constexpr int DescriptionRoom = 100;
constexpr int NameRoom = 100;
constexpr int ScoreRoom = 20;
// Pixels between the name column and the widest score.
constexpr int NameGap = 10;

} // namespace

TopTenDialog::TopTenDialog(bool offerPublish) : m_offerPublish(offerPublish) {}
TopTenDialog::~TopTenDialog() = default;

void TopTenDialog::createWidgets(DialogHost& /*host*/) {
    m_panel = keep(createWindowFrame(m_theme, textRoom(TopTenText)));
    m_frame = keep(createGroupBox(m_theme, DescriptionRoom));
    m_ok = keep(createPushButton(m_theme, textRoom(OkText)));
    m_publish = keep(createPushButton(m_theme, textRoom(PublishText)));
    m_clear = keep(createPushButton(m_theme, textRoom(ClearText)));
    for (size_t p = 0; p < m_names.size(); ++p) {
        m_names[p] = keep(createLabel(m_theme, NameRoom));
        m_names[p]->setPlayerText(true);
        m_scores[p] = keep(createStyledLabel(m_theme, ScoreRoom));
    }
    // Scores in cells as wide as a "9", so their digits stand in columns.
    m_tableStyle = TextStyle{};
    m_tableStyle.monospace = true;
    // A "9" of 7 pixels and a "W" of 12 give a gap of -4. The style must be ready before build(),
    // since fillTable() measures with it.
    m_tableStyle.letterGap = int8_t(textWidth("9") - textWidth("W") + 1);
}

bool TopTenDialog::build() {
    const OptionsRecord* options = m_host->dialogOptions();
    const StringTable* strings = m_host->dialogStrings();
    m_description =
        options && strings
            ? describeGame(GameConfiguration{options->gameType(), options->level(), options->limit()},
                           *strings)
            : std::string();
    const Rect screen = screenRect();
    // Grows with the description: a 12 pixel "W" asks for 300, a 300 pixel description for 340,
    // and the screen width less 4 is the limit.
    const int w = std::min(std::max(25 * textWidth("W"), textWidth(m_description) + 40), screen.width() - 4);
    centreDialog(w, 330);

    DialogScreen::build();
    m_panel->placeFrame(m_dialogRect, uiText(TopTenText), m_style, TitlePicture);

    // Only the size counts here; the corner at 0, 0 is replaced by the alignment below.
    const auto button = [this](PushButton* b, int text) {
        b->place(Rect::fromSize(0, 0, textWidth(uiText(text)) + 20, 34), uiText(text));
    };
    button(m_ok, OkText);
    button(m_publish, PublishText);
    button(m_clear, ClearText);
    Rect ok = m_ok->rect(), publish = m_publish->rect(), clear = m_clear->rect();
    ok.align(m_dialogRect, Align::BottomRight, 10);
    publish.align(m_dialogRect, Align::BottomLeft, 10);
    if (m_offerPublish) {
        clear.moveTo(clear.left, publish.top);
        // Centres Clear in the space left between Publish and Ok; without Publish it takes over
        // the left corner instead.
        clear.align(Rect(publish.right, publish.top, ok.left, publish.bottom), Align::CentreHorizontally, 0);
    } else {
        clear.moveTo(publish.left, publish.top);
    }
    m_ok->setRect(ok);
    m_publish->setRect(publish);
    m_clear->setRect(clear);

    m_frame->placeDisabled(innerRect(38, 54), m_description);
    addKept();
    setState(ScreenOpening);
    // Called directly because setState() fills the table only for ScreenActive. It comes before
    // the focus is set, as it may disable or hide buttons.
    fillTable();
    focusWidget(m_ok);
    return true;
}

void TopTenDialog::fillTable() {
    m_frame->setChanged(true);
    TopTenTable table;
    const OptionsRecord* options = m_host->dialogOptions();
    const RecordStore* records = m_host->dialogRecords();
    const GameType type = options ? options->gameType() : GameType::Crossfire;
    const int level = options ? options->level() : 0;
    // Missing records and a failed load both end in the initial contents, so the rows below can be
    // filled either way.
    if (!records || !table.load(*records, type, level, uiText(Text::Empty)))
        topTenInit(table, uiText(Text::Empty));

    const Rect area = m_frame->rect();
    const int rowHeight = (area.height() - 10) / 10;
    const auto styledWidth = [this](std::string_view text) {
        return m_theme ? int(m_theme->measureStyled(text, m_tableStyle)) : 0;
    };
    std::array<std::string, TopTenTable::Places> scores;
    int widestScore = 0;
    for (size_t p = 0; p < TopTenTable::Places; ++p) {
        // A score of 0 marks a place without a result and is shown as a dash.
        scores[p] = table.score(p) == 0 ? "-" : std::to_string(table.score(p));
        widestScore = std::max(widestScore, styledWidth(scores[p]));
    }
    // Names keep to a column that ends a gap before the widest score, so a long name stops short
    // of every score instead of running over them and out of the panel.
    const int nameLeft = area.left + 10;
    // With area.right = 300, nameLeft = 30 and a widest score of 40, the column is 211 wide. It
    // covers 30 to 240 and the widest score starts at 251, which leaves the 10 pixels of NameGap.
    // The lower bound of 1 keeps the width positive in a narrow frame.
    const int nameColumn = std::max(1, area.right - 10 - widestScore - NameGap - nameLeft + 1);
    for (size_t p = 0; p < TopTenTable::Places; ++p) {
        const int top = area.top + 14 + int(p) * rowHeight;
        const std::string_view name = table.name(p);
        const int nameWidth = std::clamp(styledWidth(name), 1, nameColumn);
        m_names[p]->placeDisabled(Rect::fromSize(nameLeft, top, nameWidth, 14), name);
        // The left edge is worked out from the width, so scores of different lengths end at the
        // same right edge.
        const int width = std::max(1, styledWidth(scores[p]));
        m_scores[p]->placeStyled(Rect::fromSize(area.right - 10 - width + 1, top, width, 14), scores[p],
                                 m_tableStyle);
    }

    // Looks at the first place alone, so the table has to keep its best score there.
    const bool empty = table.score(0) == 0;
    // Only a disabled button is set back to Normal, so a refill does not wipe out another state
    // such as focus.
    for (PushButton* b : {m_publish, m_clear}) {
        if (empty)
            b->setState(WidgetState::Disabled);
        else if (b->state() == WidgetState::Disabled)
            b->setState(WidgetState::Normal);
    }
    // Must follow the loop, which would otherwise turn the hidden button into a disabled one when
    // the table is empty.
    if (!m_offerPublish) m_publish->setState(WidgetState::Hidden);
    // A button that can no longer be chosen hands the focus to Ok.
    if (validFocus() && !focusedInput()) focusWidget(m_ok);
    if (isActive()) {
        draw(false);
        presentAll();
    }
}

void TopTenDialog::clearTable() {
    const OptionsRecord* options = m_host->dialogOptions();
    const RecordStore* records = m_host->dialogRecords();
    if (!options || !records) return;
    TopTenTable table;
    (void)table.load(*records, options->gameType(), options->level());
    topTenInit(table, uiText(Text::Empty));
    (void)table.save(*records, options->gameType(), options->level());
}

// The base call comes first so that fillTable() finds the dialog active and draws it. The check
// for widgets keeps it from running before the labels exist.
void TopTenDialog::setState(int state) {
    DialogScreen::setState(state);
    if (state == ScreenActive && !m_widgets.empty()) fillTable();
}

bool TopTenDialog::tick() {
    DialogScreen::tick();
    if (isActive()) {
        if (m_chosen == m_clear) {
            // Cleared before waiting; otherwise the return to ScreenActive would find Clear still
            // chosen and ask again.
            m_chosen = nullptr;
            m_host->hostCommand(Command::ConfirmClear);
            setState(ScreenWaiting);
        } else if (m_chosen == m_ok) {
            m_cancelled = 0;
            setState(ScreenClosing);
            m_chosen = nullptr;
        } else if (m_chosen == m_publish) {
            m_cancelled = 0;
            // Replaces the command given at creation, which Ok leaves in place.
            m_command = Command::PublishResult;
            setState(ScreenClosing);
        }
    } else if (m_state == ScreenWaiting) {
        // Ticks go to the current screen only, so reaching this state again means the confirmation
        // box is gone and its answer can be read.
        if (m_host->lastDialogCancelled() == 0) {
            clearTable();
            fillTable();
        }
        setState(ScreenActive);
    }
    return true;
}

bool TopTenDialog::onKeyDown(int key) {
    return keyDownEscapeChooses(key, m_ok);
}

void TopTenDialog::report(nlohmann::json& out) const {
    DialogScreen::report(out);
    out["description"] = m_description;
    nlohmann::json rows = nlohmann::json::array();
    // Reads the labels, not the stored table, so an empty place is reported with its dash.
    for (size_t p = 0; p < m_names.size(); ++p)
        rows.push_back(
            {{"name", std::string(m_names[p]->text())}, {"score", std::string(m_scores[p]->text())}});
    out["table"] = std::move(rows);
}

std::unique_ptr<TopTenDialog> createTopTenDialog(DialogHost& host, Command command, const FrameStyle* style,
                                                 bool offerPublish) {
    return DialogScreen::make<TopTenDialog>(host, WidgetRoom, command, style, offerPublish);
}
