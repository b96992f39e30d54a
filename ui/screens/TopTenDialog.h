#pragma once

#include "text/TextStyle.h"
#include "ui/screens/DialogScreen.h"

#include <array>
#include <memory>
#include <string>

class GroupBox;
class Label;
class PushButton;
class StyledLabel;
class WindowFrame;

// The ten best results of the current game type and level, under the line that names that
// game. Publish hands the best one to the result contest; Clear empties the table after asking.
class TopTenDialog : public DialogScreen {
public:
    static constexpr int ScreenWaiting = 2;

    explicit TopTenDialog(bool offerPublish);
    ~TopTenDialog() override;

    bool build() override;
    bool tick() override;
    bool onKeyDown(int key) override;
    void setState(int state) override;

    [[nodiscard]] std::string_view dialogName() const override { return "TopTenDialog"; }
    void report(nlohmann::json& out) const override;

    void createWidgets(DialogHost& host);
    // Shows the stored table of the current options (the initial contents when it cannot be read).
    void fillTable();
    // Writes the initial contents over the stored table.
    void clearTable();

    [[nodiscard]] const std::string& description() const { return m_description; }
    [[nodiscard]] const TextStyle& tableStyle() const { return m_tableStyle; }
    [[nodiscard]] Label* nameLabel(int place) const { return m_names[size_t(place)]; }
    [[nodiscard]] StyledLabel* scoreLabel(int place) const { return m_scores[size_t(place)]; }
    [[nodiscard]] PushButton* okButton() const { return m_ok; }
    [[nodiscard]] PushButton* publishButton() const { return m_publish; }
    [[nodiscard]] PushButton* clearButton() const { return m_clear; }

private:
    bool m_offerPublish;
    std::string m_description;
    TextStyle m_tableStyle;
    WindowFrame* m_panel = nullptr;
    GroupBox* m_frame = nullptr;
    PushButton* m_ok = nullptr;
    PushButton* m_publish = nullptr;
    PushButton* m_clear = nullptr;
    std::array<Label*, 10> m_names{};
    std::array<StyledLabel*, 10> m_scores{};
};

// offerPublish 0 hides Publish (the application always offers it).
std::unique_ptr<TopTenDialog> createTopTenDialog(DialogHost& host, Command command, const FrameStyle* style,
                                                 bool offerPublish);
