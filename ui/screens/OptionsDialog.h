#pragma once

#include "ui/screens/DialogScreen.h"

#include <array>
#include <memory>

class CheckBox;
class GroupBox;
class PushButton;
class RadioButton;
class WindowFrame;

// Sound effects and music on or off, the volume, keys or mouse as controls, and autosave. The
// dialog edits the options record in memory; Ok applies the choice (the music at once, the game's
// part through its command), Cancel and Escape leave everything as it was.
class OptionsDialog : public DialogScreen {
public:
    static constexpr int ControlsGroup = 1;
    static constexpr int VolumeGroup = 2;

    OptionsDialog();
    ~OptionsDialog() override;

    bool build() override;
    bool tick() override;
    bool onKeyDown(int key) override;

    [[nodiscard]] std::string_view dialogName() const override { return "OptionsDialog"; }

    // Creates the widgets for the host's texts and theme.
    void createWidgets(DialogHost& host);

    [[nodiscard]] CheckBox* sound() const { return m_sound; }
    [[nodiscard]] CheckBox* music() const { return m_music; }
    [[nodiscard]] CheckBox* autosave() const { return m_autosave; }
    [[nodiscard]] RadioButton* volumeButton(int i) const { return m_volume[size_t(i)]; }
    [[nodiscard]] RadioButton* controlsButton(int i) const { return m_controls[size_t(i)]; }
    [[nodiscard]] PushButton* okButton() const { return m_ok; }
    [[nodiscard]] PushButton* cancelButton() const { return m_cancel; }

private:
    void apply();

    WindowFrame* m_panel = nullptr;
    CheckBox* m_sound = nullptr;
    GroupBox* m_volumeFrame = nullptr;
    std::array<RadioButton*, 3> m_volume{};
    GroupBox* m_controlsFrame = nullptr;
    std::array<RadioButton*, 2> m_controls{};
    CheckBox* m_music = nullptr;
    CheckBox* m_autosave = nullptr;
    PushButton* m_ok = nullptr;
    PushButton* m_cancel = nullptr;
};

// The options dialog over the host's current options; Ok leaves command.
std::unique_ptr<OptionsDialog> createOptionsDialog(DialogHost& host, Command command,
                                                   const FrameStyle* style);
