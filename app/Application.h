#pragma once

#include "app/PadInput.h"
#include "app/RunOptions.h"
#include "app/ScreenApp.h"
#include "files/WebLinks.h"

#include <cstdint>
#include <string>

// The game's layer of the application: start-up from the options record, the main screen, saving
// the options at shut-down, and the screen flow around the game screen: the command table, the
// start-up advance, Escape and deactivation, the end of a game and the cursor.
class Application : public ScreenApp {
public:
    // run: what the command line changes for this run only.
    Application(Platform& platform, AppPaths paths, RunOptions run = {});
    ~Application() override;

    bool init() override;
    void shutdown() override;

    void report(nlohmann::json& out) const override;

    // The screen flow (app/ScreenFlow.cpp, app/CommandTable.cpp).
    void tick(int elapsedMs) override;
    void onMouseDown(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void onKeyDown(int key) override;
    void onKeyUp(int key) override;
    void onDeactivate() override;
    void onToggleFullScreen() override;
    // Game controllers (app/ApplicationPads.cpp).
    void onPad(const Event& event) override;
    [[nodiscard]] const PadInput& padInput() const { return m_padInput; }
    int command(int code) override;
    int popDialog() override;

    // Leaves the title picture or the demo on the first input (or after five idle seconds):
    // true when it acted.
    bool advanceFromStart();
    // The command of the dialog removed last.
    [[nodiscard]] uint32_t lastDialogCommand() const { return m_lastDialogValue; }
    [[nodiscard]] bool noGameYet() const { return m_noGameYet != 0; }
    [[nodiscard]] bool hintShown() const { return m_hintShown != 0; }
    [[nodiscard]] const std::string& nameBuffer() const { return m_nameBuffer; }

    [[nodiscard]] OptionsRecord& options() const { return m_resources->options; }
    [[nodiscard]] const RunOptions& runOptions() const { return m_run; }
    [[nodiscard]] uint32_t startTime() const { return m_startTime; }
    // How web pages are opened (the result contest, links of pages): the desktop's browser unless
    // replaced.
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    bool openWebAddress(std::string_view url) override { return openUrl(url, m_urlOpener); }

protected:
    RunOptions m_run;
    uint32_t m_startTime = 0;
    int32_t m_noGameYet = 0;
    int32_t m_hintShown = 0;
    uint32_t m_lastDialogValue = 0;
    std::string m_nameBuffer; // the name the name entry edits, at most NameCapacity characters
    UrlOpener m_urlOpener = launchBrowser;
    // A press that advanceFromStart used up: its key (0 none) or its left button, until released.
    // Otherwise the release (and a held key's repeats) would reach the dialog the press opened.
    int m_usedKey = 0;
    bool m_usedClick = false;

    static constexpr int NameCapacity = 25;

private:
    // The commands the application itself handles; 0 for the ones it leaves to the screen layer.
    int applicationCommand(int code);
    // The number of a page document in the options' language.
    [[nodiscard]] int page(int base) const;
    void checkBestResult();
    void enterBestResult();
    // Asks for the player's name for a result that entered the table; false when it cannot.
    bool openNameEntry();
    // Reads the options record back from its file (a dialog may have changed it).
    void reloadOptions();
    // Writes what the options dialog edits into the stored record, leaving the rest of it alone.
    void storeDialogOptions();
    void updateCursor();
    // Whether a game is being played on the game screen: the controllers' stick steers then.
    [[nodiscard]] bool padPlay() const;
    void padTick(int elapsedMs);
    void padRelease();

    PadInput m_padInput;
};
