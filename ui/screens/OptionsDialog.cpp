/*
 * Edits the sound, music, volume, controls and autosave settings held in the host's options
 * record. build copies the record into check boxes and radio groups, and from then on the widgets
 * hold the pending values. Nothing is written back until tick sees Ok and calls apply, which
 * stores the values, updates the music player and sets the command; Cancel just closes.
 */
#include "ui/screens/OptionsDialog.h"

#include "audio/MusicPlayer.h"
#include "files/AssetNumbers.h"
#include "files/OptionsRecord.h"
#include "text/UiTheme.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/RadioButton.h"
#include "ui/widgets/WindowFrame.h"

#include <algorithm>

namespace {

// Numbers for uiText. The radio captions are read by counting up from the first: LowText + i takes
// 19, 20 and 21 for the volume buttons, and KeysText + i does the same for the controls.
enum Texts {
    OptionsText = 3,
    SoundText = 17,
    MusicText = 18,
    LowText = 19,
    VolumeText = 22,
    AutosaveText = 28,
    ControlsText = 36,
    KeysText = 37,
};
constexpr int TitlePicture = sprite::OptionsTitle;
constexpr int WidgetRoom = 40;
constexpr int ButtonRoom = 20;

} // namespace

OptionsDialog::OptionsDialog() = default;
OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::createWidgets(DialogHost& /*host*/) {
    m_panel = keep(createWindowFrame(m_theme, textRoom(OptionsText)));
    m_sound = keep(createCheckBox(m_theme, textRoom(SoundText)));
    m_volumeFrame = keepRadioGroup(textRoom(VolumeText), m_volume, ButtonRoom);
    m_controlsFrame = keepRadioGroup(textRoom(ControlsText), m_controls, ButtonRoom);
    m_music = keep(createCheckBox(m_theme, textRoom(MusicText)));
    m_autosave = keep(createCheckBox(m_theme, textRoom(AutosaveText)));
    keepOkCancel(m_ok, m_cancel);
}

bool OptionsDialog::build() {
    const OptionsRecord* options = m_host->dialogOptions();
    // Without a record every setting reads as 0, so the check boxes start cleared.
    const auto byte = [options](size_t offset) { return options ? int(options->bytes()[offset]) : 0; };
    const Rect screen = screenRect();
    // As wide as 23 letters W, but at least 2 narrower than the screen: a W of 12 gives 276.
    centreDialog(std::min(23 * textWidth("W"), screen.width() - 2), 240);

    DialogScreen::build();
    m_panel->placeFrame(m_dialogRect, uiText(OptionsText), m_style, TitlePicture);

    const Rect content = innerRect(38, 10);
    const int checkWidth = (m_theme ? m_theme->spriteWidth(sprite::CheckBox) : 0) + 1;
    const int radioWidth = (m_theme ? m_theme->spriteWidth(sprite::RadioButton) : 0) + 1;

    const auto placeCheck = [&](CheckBox* box, int text, int width, Align where, size_t offset) {
        Rect r = Rect::fromSize(0, 0, width, 20);
        r.align(content, where, 0);
        box->place(r, uiText(text));
        // Only a byte of exactly 1 is on: other values are left from older records.
        box->setChecked(byte(offset) == 1);
    };
    // Has to come before the volume frame, which is positioned from the rectangle of this box.
    placeCheck(m_sound, SoundText, textWidth(uiText(SoundText)) + 2 * checkWidth, Align::TopLeft,
               OptionsRecord::Sound);
    placeCheck(m_music, MusicText, textWidth(uiText(MusicText)) + 2 * checkWidth, Align::TopRight,
               OptionsRecord::Music);

    // The frames only group their buttons; they never take the focus.
    const int frameWidth = m_dialogRect.width() - 20;
    Rect volumeFrame = Rect::fromSize(m_dialogRect.left + 10, 0, frameWidth, 35);
    volumeFrame.align(m_sound->rect(), Align::Bottom, -10);
    m_volumeFrame->placeDisabled(volumeFrame, uiText(VolumeText));

    int buttonsWidth = 0;
    for (size_t i = 0; i < m_volume.size(); ++i) {
        const std::string_view text = uiText(LowText + int(i));
        m_volume[i]->place(Rect::fromSize(0, 0, textWidth(text) + radioWidth + 8, 20), text);
        m_volume[i]->setGroup(VolumeGroup);
        buttonsWidth += m_volume[i]->rect().width();
    }
    // Shares out what the captions leave free: a frame of 300 with buttons of 200 in total gives
    // (300 - 200 - 20) / 3 = 26. Captions too wide for the frame still get a gap of 1.
    const int gap = std::max(1, (volumeFrame.width() - buttonsWidth - 20) / 3);
    Widget* const volumeButtons[] = {m_volume[0], m_volume[1], m_volume[2]};
    layoutGrid(volumeButtons,
               Rect(volumeFrame.left, volumeFrame.top + 10 - gap, volumeFrame.right, volumeFrame.bottom), 1,
               3, GridLayout::PackedNoRowGap, gap);

    // The volume frame is 35 high, so starting 52 below its top leaves 17 between the two frames.
    Rect controlsFrame = Rect::fromSize(0, volumeFrame.top + 52, frameWidth, 35);
    controlsFrame.align(m_dialogRect, Align::CentreHorizontally, 0);
    m_controlsFrame->placeDisabled(controlsFrame, uiText(ControlsText));
    const Rect leftHalf(controlsFrame.left, controlsFrame.top, controlsFrame.left + controlsFrame.width() / 2,
                        controlsFrame.bottom);
    // Each button is centred in its own half of the frame: in a frame of 300 the second one's half
    // starts 150 further right.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const std::string_view text = uiText(KeysText + int(i));
        Rect r = Rect::fromSize(0, 0, textWidth(text) + radioWidth + 8, 20);
        r.align(leftHalf.translated(int(i) * leftHalf.width(), 0), Align::Centre, 0);
        m_controls[i]->place(r, text);
        m_controls[i]->setGroup(ControlsGroup);
    }

    Rect autosave = Rect::fromSize(0, 0, textWidth(uiText(AutosaveText)) + checkWidth + 4, 20);
    autosave.align(controlsFrame, Align::BottomCentre, -10);
    m_autosave->place(autosave, uiText(AutosaveText));
    m_autosave->setChecked(byte(OptionsRecord::Autosave) == 1);

    placeOkCancel(m_ok, m_cancel);

    addKept();
    // The groups are found by number, so this follows the setGroup calls above. A volume byte that
    // matches none of the three buttons leaves the group unchecked, a case apply allows for.
    checkInGroup(VolumeGroup, byte(OptionsRecord::Volume));
    checkInGroup(ControlsGroup, byte(OptionsRecord::Controls));
    setState(ScreenOpening);
    focusWidget(m_ok);
    return true;
}

// Any choice is cleared after one pass, including clicks on check and radio buttons, whose state
// is read only in apply. Cancel leaves both the record and m_cancelled alone.
bool OptionsDialog::tick() {
    DialogScreen::tick();
    if (isActive()) {
        if (m_chosen == m_ok)
            apply();
        else if (m_chosen == m_cancel)
            setState(ScreenClosing);
        m_chosen = nullptr;
    }
    return true;
}

// Closing is set first, so Ok closes the dialog even without a record. In that case the early
// return leaves m_command and m_cancelled as they were.
void OptionsDialog::apply() {
    setState(ScreenClosing);
    OptionsRecord* options = m_host->dialogOptions();
    if (!options) return;
    // The first button and no button at all both store 0.
    options->setControls(checkedInGroup(ControlsGroup) > 0 ? 1 : 0);
    // A record whose volume byte named no button keeps it as it was.
    if (const int volume = checkedInGroup(VolumeGroup); volume >= 0) options->setVolume(volume);
    options->setSound(m_sound->isChecked() ? 1 : 0);
    // Must be read before setMusic overwrites it; otherwise music just switched on would look as
    // if it had been on already and would not be started. As in build, only exactly 1 counts as
    // on.
    const bool musicWasOn = options->music() == 1;
    options->setMusic(m_music->isChecked() ? 1 : 0);
    if (MusicPlayer* music = m_host->dialogMusic()) {
        // The player learns the new setting before play is called, so a start is judged by what
        // was just chosen.
        music->setEnabled(options->music() == 1);
        // Music that was not playing starts again; music left on keeps its tune.
        if (!musicWasOn) music->play(-1);
        // Taken from the record and not from the buttons, so it also holds when no volume button
        // was checked and the old value stayed.
        music->setLevel(options->volume());
    }
    options->setAutosave(m_autosave->isChecked() ? 1 : 0);
    // Replaces the command given at creation, and only once the settings are stored.
    m_command = Command::ApplyOptions;
    m_cancelled = 0;
}

bool OptionsDialog::onKeyDown(int key) {
    // Escape closes without choosing Ok, so apply does not run and the record keeps its values.
    return keyDownEscapeCloses(key);
}

std::unique_ptr<OptionsDialog> createOptionsDialog(DialogHost& host, Command command,
                                                   const FrameStyle* style) {
    return DialogScreen::make<OptionsDialog>(host, WidgetRoom, command, style);
}
