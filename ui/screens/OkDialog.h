#pragma once

#include "ui/screens/DialogScreen.h"

#include <memory>
#include <string>

class HelpView;
class PushButton;
class WindowFrame;

// A title, one page of marked-up text and an Ok button: the help and about pages, and the base
// of the tip dialogs. Ok and Escape both close it accepted, so its command always runs.
class OkDialog : public DialogScreen {
public:
    // Room in the widget list, with what the tip dialogs add.
    static constexpr int Capacity = 30;

    OkDialog(int pageNumber, std::string_view title, int contentWidth, int contentHeight, int titlePicture);
    ~OkDialog() override;

    // Creates the panel, the Ok button and the page for the host (its theme stored already).
    void createWidgets(DialogHost& host);

    bool build() override;
    bool tick() override;
    bool onKeyDown(int key) override;

    [[nodiscard]] std::string_view dialogName() const override { return "OkDialog"; }
    void report(nlohmann::json& out) const override;

    [[nodiscard]] PushButton* okButton() const { return m_okButton; }
    [[nodiscard]] HelpView* page() const { return m_page; }
    [[nodiscard]] WindowFrame* panel() const { return m_panel; }
    [[nodiscard]] int pageNumber() const { return m_pageNumber; }
    [[nodiscard]] const std::string& title() const { return m_title; }

protected:
    // The dialog with its panel, page and button, before the widgets a derived dialog adds.
    void buildOkDialog();
    // What choosing Ok does besides closing accepted.
    virtual void onOk() {}

private:
    std::string m_title;
    int16_t m_contentWidth;
    int16_t m_contentHeight;
    int16_t m_pageNumber;
    int16_t m_titlePicture;
    std::unique_ptr<WindowFrame> m_newPanel;
    std::unique_ptr<PushButton> m_newButton;
    std::unique_ptr<HelpView> m_newPage;
    WindowFrame* m_panel = nullptr;
    PushButton* m_okButton = nullptr;
    HelpView* m_page = nullptr;
};

std::unique_ptr<OkDialog> createOkDialog(DialogHost& host, Command command, int pageNumber,
                                         std::string_view title, int contentWidth, int contentHeight,
                                         const FrameStyle* style, int titlePicture);
