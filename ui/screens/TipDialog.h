#pragma once

#include "ui/screens/OkDialog.h"

class CheckBox;

// A page shown unasked, with a "Don't show again" box that writes the options flag deciding
// whether it comes back. Ok and Escape close it accepted.
class TipDialog : public OkDialog {
public:
    static constexpr int DontShowText = 73;

    using OkDialog::OkDialog;
    ~TipDialog() override;

    bool initTip(DialogHost& host, int command, const FrameStyle* style);
    bool build() override; // slot 1
    [[nodiscard]] CheckBox* dontShow() const { return m_dontShow; }

protected:
    void onOk() override;
    // The options flag: 1 shows the page again.
    [[nodiscard]] virtual int flag() const = 0;
    virtual void setFlag(int value) = 0;

private:
    std::unique_ptr<CheckBox> m_newCheck;
    CheckBox* m_dontShow = nullptr;
};

// The controls page before the first game of a run; its Ok leaves command 0, so the player
// starts again.
class ControlsTipDialog : public TipDialog {
public:
    using TipDialog::TipDialog;
    [[nodiscard]] std::string_view dialogName() const override { return "ControlsTipDialog"; }

protected:
    void onOk() override;
    [[nodiscard]] int flag() const override;
    void setFlag(int value) override;
};

// The showcase page on Exit; its Ok keeps the command that quits the program.
class ShowcaseDialog : public TipDialog {
public:
    using TipDialog::TipDialog;
    [[nodiscard]] std::string_view dialogName() const override { return "ShowcaseDialog"; }

protected:
    [[nodiscard]] int flag() const override;
    void setFlag(int value) override;
};

std::unique_ptr<ControlsTipDialog> createControlsTipDialog(DialogHost& host, int command, int pageNumber,
                                                           std::string_view title, int contentWidth,
                                                           int contentHeight, const FrameStyle* style);
std::unique_ptr<ShowcaseDialog> createShowcaseDialog(DialogHost& host, int command, int pageNumber,
                                                     std::string_view title, int contentWidth, int contentHeight,
                                                     const FrameStyle* style);
