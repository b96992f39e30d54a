#pragma once

#include "app/AppPaths.h"
#include "app/AppResources.h"
#include "app/CommandRouter.h"
#include "app/MainLoop.h"
#include "app/PadInput.h"
#include "app/PlayerProfile.h"
#include "app/RunOptions.h"
#include "app/ScreenStack.h"
#include "app/Window.h"
#include "files/WebLinks.h"
#include "render/PtrList.h"
#include "render/RectList.h"
#include "ui/screens/Command.h"
#include "ui/widgets/FrameStyle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

class AudioSystem;
class DialogHost;
class DisplayObject;
class Mixer;
class MusicPlayer;
class Platform;
class Screen;
class SpriteBank;

// The program as it runs, made of its parts: the window, the main loop that feeds it, the screen
// stack (the game screen and the dialogs over it), the command router, the player's profile, the
// audio and the objects every screen shares. It is the screens' context (the dialogs' DialogHost,
// the game screen's GameServices) and holds the screen flow around the game: the start-up
// advance, Escape and deactivation, the end of a game and the cursor.
class Application : private MainLoop::Handler {
public:
    static constexpr int ClipboardCapacity = 2048;

    // run: what the command line changes for this run only.
    Application(Platform& platform, AppPaths paths, RunOptions run = {});
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Starts the audio, opens the window with a client area of width x height, loads the pictures
    // and builds the game screen, then centres the window. False (after telling the player) when
    // the window cannot be opened.
    bool create(std::string_view title, int width, int height);
    // Presents the whole back surface and shows the window.
    void show() { m_window.show(); }
    // The main loop, until the window is gone; returns the exit code.
    int run() { return m_loop.run(); }

    // Runs a command (only the low eight bits of a code count); false when nothing handled it.
    bool command(Command command);
    bool command(int code) { return command(commandOf(code)); }
    // Puts the dialog on top and makes it current; false (the dialog dropped) when the stack is full.
    bool pushDialog(std::unique_ptr<Screen> dialog);
    // Removes the top dialog and runs the command it hands on; false when nothing handled it.
    bool popDialog();
    // Pushes a message box (kinds of MessageDialog) with the standard style; its first button
    // runs command.
    void showMessage(std::string_view title, std::string_view message, int kind, Command command);

    // Leaves the title picture or the demo on the first input (or after five idle seconds):
    // true when it acted.
    bool advanceFromStart();

    // What a run's report shows of the application (the play harness's JSON).
    void report(nlohmann::json& out) const;

    // --- The parts --------------------------------------------------------------------------
    [[nodiscard]] Window& window() { return m_window; }
    [[nodiscard]] const Window& window() const { return m_window; }
    [[nodiscard]] MainLoop& loop() { return m_loop; }
    [[nodiscard]] ScreenStack& screens() { return m_screens; }
    [[nodiscard]] const ScreenStack& screens() const { return m_screens; }
    [[nodiscard]] PlayerProfile& profile() { return m_profile; }
    [[nodiscard]] const PlayerProfile& profile() const { return m_profile; }
    [[nodiscard]] OptionsRecord& options() { return m_profile.options(); }
    [[nodiscard]] const OptionsRecord& options() const { return m_profile.options(); }
    // What the dialogs are built with and ask of the application.
    [[nodiscard]] DialogHost& dialogHost() { return *m_dialogHost; }

    // --- What every screen shares -------------------------------------------------------------
    [[nodiscard]] Platform& platform() const { return m_platform; }
    [[nodiscard]] SpriteBank* bank() const { return m_bank.get(); }
    [[nodiscard]] AppResources* resources() const { return m_resources.get(); }
    [[nodiscard]] PtrList<DisplayObject>* displayList() const { return m_displayList.get(); }
    [[nodiscard]] RectList* dirtyRects() const { return m_dirtyRects.get(); }
    [[nodiscard]] const FrameStyle& dialogStyle() const { return m_standardStyle; }
    // The background music; null before create() or without music.
    [[nodiscard]] MusicPlayer* musicPlayer() const { return m_musicPlayer.get(); }
    // The mixer the sound effects play through; null before create().
    [[nodiscard]] Mixer* mixer() const;
    [[nodiscard]] const AppPaths& paths() const { return m_paths; }
    [[nodiscard]] const RunOptions& runOptions() const { return m_run; }

    // The text buffer the text-entry widgets copy, cut and paste through.
    [[nodiscard]] char* clipboardBuffer() { return m_clipboard ? m_clipboard->data() : nullptr; }
    [[nodiscard]] std::span<char> clipboard();
    [[nodiscard]] static constexpr int clipboardCapacity() { return ClipboardCapacity; }
    // The system clipboard's text into the buffer; returns its length.
    int pasteToBuffer();
    // The buffer's text onto the system clipboard; returns its length.
    int copyFromBuffer();

    // --- The screen flow's state --------------------------------------------------------------
    [[nodiscard]] uint32_t startTime() const { return m_startTime; }
    [[nodiscard]] bool noGameYet() const { return m_noGameYet; }
    [[nodiscard]] bool hintShown() const { return m_hintShown; }

    // How web pages are opened (the result contest, links of pages): the desktop's browser unless
    // replaced.
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    bool openWebAddress(std::string_view url) { return openUrl(url, m_urlOpener); }

private:
    // The main loop's input and ticks (app/ScreenFlow.cpp).
    void tick(int elapsedMs) override;
    void onKeyDown(int key) override;
    void onKeyUp(int key) override;
    void onChar(int ch) override;
    void onMouseDown(int x, int y) override;
    void onDoubleClick(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void onMouseDrag(int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onRightDown(int x, int y) override;
    void onRightUp(int x, int y) override;
    void onActivate() override;
    void onDeactivate() override;
    void onToggleFullScreen() override;
    // Game controllers (app/ApplicationPads.cpp).
    class PadSink;
    void onPad(const Event& event) override;
    // Whether a game is being played on the game screen: the controllers' stick steers then.
    [[nodiscard]] bool padPlay() const;
    void padTick(int elapsedMs);
    void padRelease();
    // Keeps the options and the game under way when the loop ends.
    void shutdown() override;

    void init();
    // Every command's handler (app/CommandTable.cpp).
    void registerCommands();
    // The number of a page document in the options' language.
    [[nodiscard]] int page(int base) const;
    void checkBestResult();
    // Asks for the player's name for a result that entered the table; false when it cannot.
    bool openNameEntry();
    void updateCursor();
    [[nodiscard]] GameScreenBase* game() const { return m_screens.mainScreen(); }

    Platform& m_platform;
    AppPaths m_paths;
    RunOptions m_run;
    PlayerProfile m_profile;
    Window m_window;
    MainLoop m_loop;
    ScreenStack m_screens;
    CommandRouter m_commands;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<MusicPlayer> m_musicPlayer;
    std::unique_ptr<SpriteBank> m_bank;
    std::unique_ptr<AppResources> m_resources;
    std::unique_ptr<PtrList<DisplayObject>> m_displayList;
    std::unique_ptr<RectList> m_dirtyRects;
    std::unique_ptr<std::array<char, ClipboardCapacity + 1>> m_clipboard;
    std::unique_ptr<DialogHost> m_dialogHost;
    FrameStyle m_standardStyle; // a fresh record until start-up sets it

    uint32_t m_startTime = 0;
    bool m_noGameYet = false;
    bool m_hintShown = false;
    UrlOpener m_urlOpener = launchBrowser;
    // A press that advanceFromStart used up: its key (0 none) or its left button, until released.
    // Otherwise the release (and a held key's repeats) would reach the dialog the press opened.
    int m_usedKey = 0;
    bool m_usedClick = false;
    PadInput m_padInput;
};
