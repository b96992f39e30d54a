#pragma once

#include "ui/screens/DialogScreen.h"
#include "ui/widgets/PushButton.h"

#include <array>
#include <memory>
#include <string>

class GroupBox;
class TextField;
class WindowFrame;

// A key of the on-screen keyboard: a push button that never takes the keyboard focus (Normal
// becomes Disabled) and is drawn as a normal button while it waits, pressed while it is latched.
class KeyButton : public PushButton {
public:
    using PushButton::PushButton;
    void draw(Surface& surface) override;
    void setState(WidgetState state) override;
    [[nodiscard]] std::string_view typeName() const override { return "KeyButton"; }
};

// Asks for the player's name: a text field over an on-screen keyboard of 44 character keys and
// CAPS, SHIFT, space, BSP, DEL and CLR. Physical typing always goes into the field; the keys act
// when they are pressed. Ok copies the text into the caller's buffer.
class NameEntryDialog : public DialogScreen {
public:
    static constexpr int CharacterKeys = 44;
    static constexpr int KeyCount = 50;
    enum FunctionKey { Caps = 44, Shift = 45, Space = 46, Backspace = 47, Delete = 48, Clear = 49 };
    static constexpr size_t PromptRoom = 151;

    NameEntryDialog(std::string* output, int maxLength, std::string_view prompt, int titlePicture);
    ~NameEntryDialog() override;

    bool build() override;
    bool tick() override;
    bool onKeyDown(int key) override;
    bool onKeyUp(int key) override;
    bool onChar(int ch) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;

    [[nodiscard]] std::string_view dialogName() const override { return "NameEntryDialog"; }
    void report(nlohmann::json& out) const override;

    void createWidgets(DialogHost& host);
    // The character of a character key under the current CAPS and SHIFT.
    [[nodiscard]] char keyCharacter(int index) const;
    // Captions of the character keys for the current CAPS and SHIFT, and SHIFT's latch.
    void refreshKeys();

    [[nodiscard]] TextField* field() const { return m_field; }
    [[nodiscard]] KeyButton* key(int index) const { return m_keys[size_t(index)]; }
    [[nodiscard]] PushButton* okButton() const { return m_ok; }
    [[nodiscard]] PushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] bool capsLock() const { return m_capsLock != 0; }
    [[nodiscard]] bool shiftOnce() const { return m_shiftOnce != 0; }
    [[nodiscard]] const std::string& prompt() const { return m_prompt; }

private:
    void pressKey(int index);
    [[nodiscard]] int keyAt(int x, int y) const;

    std::string* m_output;
    int m_maxLength;
    std::string m_prompt;
    int16_t m_titlePicture;
    uint32_t m_capsLock = 0;
    uint32_t m_shiftOnce = 0;
    WindowFrame* m_panel = nullptr;
    GroupBox* m_keyboardBack = nullptr;
    PushButton* m_ok = nullptr;
    PushButton* m_cancel = nullptr;
    TextField* m_field = nullptr;
    std::array<KeyButton*, KeyCount> m_keys{};
    Widget* m_lastFocus = nullptr;
};

// output holds the proposed name and receives the accepted one (at most maxLength characters).
std::unique_ptr<NameEntryDialog> createNameEntryDialog(DialogHost& host, Command command, std::string* output,
                                                       int maxLength, std::string_view prompt,
                                                       const FrameStyle* style, int titlePicture);
