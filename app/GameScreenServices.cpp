/*
 * Gives the game screen its clock, drawing surface, window control, options, records, random
 * numbers and sounds by forwarding to the running application. The services keep only a reference,
 * so each call reaches the application's current objects. Sound is the exception to plain
 * forwarding: a sink is built on request and handed to the caller, and it is a silent one when
 * real playback cannot be had.
 */
#include "app/GameScreenServices.h"

#include "app/Application.h"
#include "audio/SoundBank.h"
#include "files/WebLinks.h"
#include "game/SoundSink.h"
#include "platform/Platform.h"

namespace {

// The game's sound requests played through the application's mixer.
class SoundBankSink final : public SoundSink {
public:
    explicit SoundBankSink(std::unique_ptr<SoundBank> bank) : m_bank(std::move(bank)) {}
    void play(int number) override { m_bank->play(number); }
    void setLevel(int choice) override { m_bank->setLevel(choice); }
    void setEnabled(bool on) override { m_bank->setEnabled(on); }

private:
    // Owned by the sink, so the bank lasts exactly as long as the sink the caller holds.
    std::unique_ptr<SoundBank> m_bank;
};

class ApplicationServices final : public GameServices {
public:
    explicit ApplicationServices(Application& app) : m_app(app) {}

    uint32_t now() const override { return m_app.platform().timeMs(); }
    // Returned as a reference, so the window must already have its back surface when this is
    // called.
    Surface& surface() override { return *m_app.window().backSurface(); }
    void present(const Rect& rect) override { m_app.window().present(rect); }
    void presentRects(std::span<const Rect> rects) override { m_app.window().presentRects(rects); }
    void setCursorVisible(bool show) override { m_app.window().setCursorVisible(show, true); }
    void cursorPosition(int& x, int& y) const override {
        const Point p = m_app.window().cursorPosition();
        x = p.x;
        y = p.y;
    }
    void setCursorPosition(int x, int y) override { m_app.window().setCursorPosition(x, y); }
    void command(Command command) override { m_app.command(command); }
    void minimize() override { m_app.window().minimize(false); }
    void setDisplayMode(bool fullScreen) override { m_app.window().setDisplayMode(fullScreen); }
    // Through the application, so the one checked opener (and the harness's recorder) sees it.
    void openGreetingCard() override {
        (void)m_app.openWebAddress(m_app.paths().contestServer.greetingCardAddress());
    }
    OptionsRecord& options() override { return m_app.options(); }
    const RecordStore& records() const override { return m_app.profile().records(); }
    // Resources must be loaded first, as there is no fallback generator. The caller gets a
    // reference to the shared one, so every draw advances the same sequence.
    FixedRandom& random() override { return m_app.resources()->gameRandom; }
    bool displayFullScreen() override { return m_app.window().fullScreen(); }
    // The result is never null. Sound switched off in the run options, no mixer, and a bank that
    // could not be created all end in SilentSounds, so the game can play sounds without testing
    // for them.
    std::unique_ptr<SoundSink> makeSounds(int count) override {
        if (!m_app.runOptions().sound) return std::make_unique<SilentSounds>();
        if (Mixer* mixer = m_app.mixer())
            if (auto bank = SoundBank::create(count, *mixer, m_app.paths().dataDirectory))
                return std::make_unique<SoundBankSink>(std::move(bank));
        return std::make_unique<SilentSounds>();
    }

private:
    Application& m_app;
};

} // namespace

std::unique_ptr<GameServices> makeGameScreenServices(Application& app) {
    return std::make_unique<ApplicationServices>(app);
}
