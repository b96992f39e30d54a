#pragma once

#include "ui/screens/DialogScreen.h"

#include <memory>
#include <string>

class Label;
class PushButton;
class WindowFrame;

// A title, one line of text and one or two buttons: the program's confirmation question. Its first
// button accepts (the command runs), its second button and Escape cancel.
class MessageDialog : public DialogScreen {
public:
    enum Kind : uint8_t { OkOnly = 0, OkCancel = 1, CancelOnly = 2, YesNo = 3 };

    static constexpr int Capacity = 10;

    MessageDialog(std::string_view title, std::string_view message, int kind, int titlePicture);
    ~MessageDialog() override;

    // Creates the panel, the message line and both buttons (build keeps only those the kind shows).
    void createWidgets(DialogHost& host);

    bool build() override;
    bool tick() override;
    bool onKeyDown(int key) override;

    [[nodiscard]] std::string_view dialogName() const override { return "MessageDialog"; }
    void report(nlohmann::json& out) const override;

    [[nodiscard]] int kind() const { return m_kind; }
    [[nodiscard]] PushButton* firstButton() const { return m_first; }
    [[nodiscard]] PushButton* secondButton() const { return m_second; }

private:
    std::string m_title;
    std::string m_message;
    uint8_t m_kind;
    uint8_t m_focusFirst = 0;
    int16_t m_titlePicture = -1;
    std::unique_ptr<PushButton> m_newFirst, m_newSecond;
    std::unique_ptr<WindowFrame> m_newPanel;
    std::unique_ptr<Label> m_newMessage;
    PushButton* m_first = nullptr;
    PushButton* m_second = nullptr;
};

std::unique_ptr<MessageDialog> createMessageDialog(std::string_view title, std::string_view message, int kind,
                                                   DialogHost& host, Command command, const FrameStyle* style,
                                                   int titlePicture);
