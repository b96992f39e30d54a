#pragma once

#include "app/AppPaths.h"
#include "app/AppResources.h"
#include "app/WindowApp.h"
#include "files/RecordStore.h"
#include "render/PtrList.h"
#include "render/RectList.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/FrameStyle.h"

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

class Application;
class DisplayObject;
class GameScreenBase;
class Screen;
class SpriteBank;

// The screen layer: the shared objects (sprite bank, resources, display and changed-rectangle
// lists), the main screen and the stack of dialogs over it. Input and ticks go to the active
// screen: the top dialog, or the main screen when no dialog is open.
class ScreenApp : public WindowApp, public DialogHost {
public:
    static constexpr int MaxDialogs = 5;
    static constexpr int ClipboardCapacity = 2048;

    ScreenApp(Platform& platform, AppPaths paths);
    ~ScreenApp() override;

    bool init() override;
    void tick(int elapsedMs) override;
    void onMouseDown(int x, int y) override;
    void onDoubleClick(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void onMouseDrag(int x, int y) override;
    void onKeyDown(int key) override;
    void onKeyUp(int key) override;
    void onChar(int ch) override;
    void onMouseMove(int x, int y) override;
    void onRightDown(int x, int y) override;
    void onRightUp(int x, int y) override;

    // slot 16: runs a command; non-zero when some layer handled it.
    virtual int command(int code);
    // slot 17: puts the dialog on top and makes it current. False (the dialog is dropped) when the
    // stack is full.
    virtual bool pushDialog(std::unique_ptr<Screen> dialog);
    // slot 18: removes the top dialog; returns the result of the command that follows it.
    virtual int popDialog();

    // Pushes a message box (kinds of MessageDialog) with the standard style; its first button
    // runs command.
    void showMessage(std::string_view title, std::string_view message, int kind, int command);
    // The cancelled flag of the dialog removed last (1 until one has been removed).
    [[nodiscard]] int lastDialogCancelled() const override { return m_lastDialogResult; }
    [[nodiscard]] const FrameStyle& dialogStyle() const { return m_standardStyle; }

    // DialogHost: what the dialogs use of the application.
    SpriteBank* hostSprites() override { return m_bank.get(); }
    PtrList<DisplayObject>* hostDisplayList() override { return m_displayList.get(); }
    RectList* hostDirtyRects() override { return m_dirtyRects.get(); }
    Surface* hostSurface() override { return backSurface(); }
    void hostPresent(const Rect& rect) override { present(rect); }
    void hostDrawScene() override;
    [[nodiscard]] int stackedDialogCount() const override { return dialogCount(); }
    [[nodiscard]] Screen* stackedDialog(int index) const override { return dialogAt(index); }
    std::span<char> dialogClipboard() override;
    int pasteClipboardToBuffer() override { return pasteToBuffer(); }
    int copyBufferToClipboard() override { return copyFromBuffer(); }
    UiTheme* dialogTheme() override { return m_resources ? &m_resources->theme : nullptr; }
    const FrameStyle* standardStyle() override { return &m_standardStyle; }
    const StringTable* dialogStrings() override { return m_resources ? &m_resources->strings : nullptr; }
    OptionsRecord* dialogOptions() override { return m_resources ? &m_resources->options : nullptr; }
    int hostCommand(int code) override { return command(code); }
    const RecordStore* dialogRecords() override { return &m_records; }
    MusicPlayer* dialogMusic() override { return musicPlayer(); }
    void hostSetLanguage(int language) override {
        if (m_resources) m_resources->strings.setLanguage(language);
    }
    std::filesystem::path pagesDirectory() override { return m_paths.dataDirectory; }
    std::string contestServerAddress() override { return m_paths.contestServer.address(); }

    // What a run's report shows of the application (the play harness's JSON).
    virtual void report(nlohmann::json& out) const;

    [[nodiscard]] SpriteBank* bank() const { return m_bank.get(); }
    [[nodiscard]] AppResources* resources() const { return m_resources.get(); }
    [[nodiscard]] PtrList<DisplayObject>* displayList() const { return m_displayList.get(); }
    [[nodiscard]] RectList* dirtyRects() const { return m_dirtyRects.get(); }
    [[nodiscard]] GameScreenBase* mainScreen() const { return m_mainScreen.get(); }
    [[nodiscard]] Screen* activeScreen() const { return m_activeScreen; }
    [[nodiscard]] int dialogCount() const { return int(m_dialogs.size()); }
    // Index 0 is the lowest dialog; null outside the stack.
    [[nodiscard]] Screen* dialogAt(int index) const;
    [[nodiscard]] Screen* topDialog() const { return dialogAt(dialogCount() - 1); }
    [[nodiscard]] const RecordStore& records() const { return m_records; }
    [[nodiscard]] const AppPaths& paths() const { return m_paths; }

    // The text buffer the text-entry widgets copy, cut and paste through.
    [[nodiscard]] char* clipboardBuffer() { return m_clipboard ? m_clipboard->data() : nullptr; }
    [[nodiscard]] static constexpr int clipboardCapacity() { return ClipboardCapacity; }
    int pasteToBuffer();
    int copyFromBuffer();

protected:
    AppPaths m_paths;
    RecordStore m_records;
    std::unique_ptr<AppResources> m_resources;
    std::unique_ptr<GameScreenBase> m_mainScreen;
    Screen* m_activeScreen = nullptr;
    std::unique_ptr<SpriteBank> m_bank;
    std::unique_ptr<PtrList<DisplayObject>> m_displayList;
    std::unique_ptr<RectList> m_dirtyRects;
    std::vector<std::unique_ptr<Screen>> m_dialogs;
    int16_t m_lastDialogResult = 1;
    FrameStyle m_standardStyle; // a fresh record until the application's start-up sets it
    std::unique_ptr<std::array<char, ClipboardCapacity + 1>> m_clipboard;
    bool m_saveFailureTold = false;
};
