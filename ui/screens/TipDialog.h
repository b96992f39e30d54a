#pragma once

#include "ui/screens/OkDialog.h"

#include <cstddef>

class CheckBox;

// A page shown unasked, with a "Don't show again" box that writes the options flag deciding
// whether it comes back. Ok and Escape close it accepted.
class TipDialog : public OkDialog {
public:
    static constexpr int DontShowText = 73;

    // flagOffset: the byte of the options record that shows the page again while it is 1.
    TipDialog(size_t flagOffset, int pageNumber, std::string_view title, int contentWidth, int contentHeight,
              int titlePicture);
    ~TipDialog() override;

    // Creates the check box, then the Ok dialog's widgets.
    void createWidgets(DialogHost& host);
    bool build() override;
    [[nodiscard]] CheckBox* dontShow() const { return m_dontShow; }

protected:
    void onOk() override;

private:
    // The options flag (1 without options), and setting it.
    [[nodiscard]] int flag() const;
    void setFlag(int value);

    size_t m_flagOffset;
    std::unique_ptr<CheckBox> m_newCheck;
    CheckBox* m_dontShow = nullptr;
};

// The controls page before the first game of a run; its Ok (or Escape) keeps the command it was
// opened with, which starts play.
class ControlsTipDialog : public TipDialog {
public:
    ControlsTipDialog(int pageNumber, std::string_view title, int contentWidth, int contentHeight);
    [[nodiscard]] std::string_view dialogName() const override { return "ControlsTipDialog"; }
};

// The showcase page on Exit; its Ok keeps the command that quits the program.
class ShowcaseDialog : public TipDialog {
public:
    ShowcaseDialog(int pageNumber, std::string_view title, int contentWidth, int contentHeight);
    [[nodiscard]] std::string_view dialogName() const override { return "ShowcaseDialog"; }
};

std::unique_ptr<ControlsTipDialog> createControlsTipDialog(DialogHost& host, Command command, int pageNumber,
                                                           std::string_view title, int contentWidth,
                                                           int contentHeight, const FrameStyle* style);
std::unique_ptr<ShowcaseDialog> createShowcaseDialog(DialogHost& host, Command command, int pageNumber,
                                                     std::string_view title, int contentWidth,
                                                     int contentHeight, const FrameStyle* style);
