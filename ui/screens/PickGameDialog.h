#pragma once

#include "ui/screens/DialogScreen.h"

#include <array>
#include <memory>

class GroupBox;
class PushButton;
class RadioButton;
class WindowFrame;

// Chooses the next game: level, game type and limit. Ok asks whether the game in progress may
// be abandoned; once that is confirmed the choice is stored and written, and a new game starts.
class PickGameDialog : public DialogScreen {
public:
    static constexpr int LevelGroup = 1;
    static constexpr int LimitGroup = 2;
    static constexpr int TypeGroup = 3;
    static constexpr int SniperPosition = 1;
    // The dialog waits for the confirmation box shown over it.
    static constexpr int ScreenWaiting = 2;

    PickGameDialog();
    ~PickGameDialog() override;

    bool build() override;
    bool tick() override;
    bool onKeyDown(int key) override;
    bool onMouseUp(int x, int y) override;

    [[nodiscard]] std::string_view dialogName() const override { return "PickGameDialog"; }

    void createWidgets(DialogHost& host);
    // The limit buttons name ammunition while "Sniper" is checked and playing time otherwise.
    void updateLimitTexts();

    [[nodiscard]] RadioButton* levelButton(int i) const { return m_level[size_t(i)]; }
    [[nodiscard]] RadioButton* typeButton(int i) const { return m_type[size_t(i)]; }
    [[nodiscard]] RadioButton* limitButton(int i) const { return m_limit[size_t(i)]; }
    [[nodiscard]] PushButton* okButton() const { return m_ok; }
    [[nodiscard]] PushButton* cancelButton() const { return m_cancel; }

private:
    void apply();
    [[nodiscard]] bool isTypeButton(const Widget* w) const;

    WindowFrame* m_panel = nullptr;
    GroupBox* m_levelFrame = nullptr;
    std::array<RadioButton*, 3> m_level{};
    GroupBox* m_typeFrame = nullptr;
    std::array<RadioButton*, 4> m_type{};
    GroupBox* m_limitFrame = nullptr;
    std::array<RadioButton*, 3> m_limit{};
    PushButton* m_ok = nullptr;
    PushButton* m_cancel = nullptr;
};

std::unique_ptr<PickGameDialog> createPickGameDialog(DialogHost& host, Command command,
                                                     const FrameStyle* style);
