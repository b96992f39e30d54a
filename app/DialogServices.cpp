/*
 * Passes each request a dialog makes on to the running application. The adapter holds nothing but
 * a reference and asks the application for its window, screens, resources or profile anew at every
 * call, so a dialog sees what the application has at that moment. Code elsewhere gets it from the
 * factory at the end, as an owning pointer to the interface.
 */
#include "app/DialogServices.h"

#include "app/Application.h"
#include "ui/screens/DialogHost.h"
#include "ui/screens/GameScreenBase.h"

namespace {

class ApplicationDialogs final : public DialogHost {
public:
    explicit ApplicationDialogs(Application& app) : m_app(app) {}

    SpriteBank* hostSprites() override { return m_app.bank(); }
    Surface* hostSurface() override { return m_app.window().backSurface(); }
    void hostPresent(const Rect& rect) override { m_app.window().present(rect); }
    void hostDrawScene() override {
        // Without a main screen there is no scene beneath the dialogs, and nothing is drawn.
        if (GameScreenBase* main = m_app.screens().mainScreen()) main->drawScene();
    }
    [[nodiscard]] int stackedDialogCount() const override { return m_app.screens().dialogCount(); }
    [[nodiscard]] Screen* stackedDialog(int index) const override { return m_app.screens().dialogAt(index); }
    std::span<char> dialogClipboard() override { return m_app.clipboard(); }
    int pasteClipboardToBuffer() override { return m_app.pasteToBuffer(); }
    int copyBufferToClipboard() override { return m_app.copyFromBuffer(); }
    // Null while the application has no resources; the strings below follow the same rule, so
    // callers must be ready for either to be missing.
    UiTheme* dialogTheme() override { return m_app.resources() ? &m_app.resources()->theme : nullptr; }
    const FrameStyle* standardStyle() override { return &m_app.dialogStyle(); }
    const StringTable* dialogStrings() override {
        return m_app.resources() ? &m_app.resources()->strings : nullptr;
    }
    OptionsRecord* dialogOptions() override { return &m_app.options(); }
    bool hostCommand(Command command) override { return m_app.command(command); }
    [[nodiscard]] int lastDialogCancelled() const override { return m_app.screens().lastDialogCancelled(); }
    const RecordStore* dialogRecords() override { return &m_app.profile().records(); }
    MusicPlayer* dialogMusic() override { return m_app.musicPlayer(); }
    void hostSetLanguage(int language) override {
        // A language chosen while there are no resources is dropped here, not kept for later.
        if (m_app.resources()) m_app.resources()->strings.setLanguage(language);
    }
    std::filesystem::path pagesDirectory() override { return m_app.paths().dataDirectory; }
    std::string contestServerAddress() override { return m_app.paths().contestServer.address(); }
    bool openWebAddress(std::string_view url) override { return m_app.openWebAddress(url); }

private:
    // Not owned: the application must outlive the services made from it.
    Application& m_app;
};

} // namespace

std::unique_ptr<DialogHost> makeDialogServices(Application& app) {
    return std::make_unique<ApplicationDialogs>(app);
}
