#pragma once

#include "ui/screens/DialogScreen.h"

#include <array>
#include <memory>

class GroupBox;
class PushButton;
class RadioButton;
class WindowFrame;

// Picks the language of the interface texts among those the string table offers; Ok switches
// to it at once and keeps it in the options.
class LanguageDialog : public DialogScreen {
public:
    // The languages this build carries.
    static constexpr int LanguageCount = 1;
    static constexpr int LanguageGroup = 1;

    LanguageDialog();
    ~LanguageDialog() override;

    bool build() override;
    bool tick() override;
    bool onKeyDown(int key) override;

    [[nodiscard]] std::string_view dialogName() const override { return "LanguageDialog"; }

    void createWidgets(DialogHost& host);

    [[nodiscard]] RadioButton* languageButton(int i) const { return m_languages[size_t(i)]; }
    [[nodiscard]] PushButton* okButton() const { return m_ok; }
    [[nodiscard]] PushButton* cancelButton() const { return m_cancel; }

private:
    WindowFrame* m_panel = nullptr;
    GroupBox* m_frame = nullptr;
    std::array<RadioButton*, LanguageCount> m_languages{};
    PushButton* m_ok = nullptr;
    PushButton* m_cancel = nullptr;
};

std::unique_ptr<LanguageDialog> createLanguageDialog(DialogHost& host, Command command,
                                                     const FrameStyle* style);
