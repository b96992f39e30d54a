/*
 * Ties one mixer line to a volume object and passes the mixer's change notices on to a callback.
 * The constructor first opens the mixer, which claims the process-wide target, and then looks up
 * the line. The found flags set there guard the later calls, so they also vouch for a non-null
 * m_mixer.
 */
#include "audio/VolumeControl.h"

namespace {
// Not owned. closeMixer clears it, so it does not outlive the control it points to.
VolumeControl* g_target = nullptr;
}

std::unique_ptr<VolumeControl> VolumeControl::create(Mixer* mixer, int32_t lineKind) {
    return std::make_unique<VolumeControl>(mixer, lineKind);
}

VolumeControl::VolumeControl(Mixer* mixer, int32_t lineKind) : m_lineKind(lineKind) {
    m_mixer = mixer;
    if (open()) findLine();
}

VolumeControl::~VolumeControl() {
    closeMixer();
}

bool VolumeControl::open() {
    if (!m_mixer) return false;
    m_mixer->setChangeListener(&VolumeControl::onMixerChange);
    m_opened = true;
    g_target = this;
    return true;
}

void VolumeControl::closeMixer() {
    if (g_target == this) g_target = nullptr;
    m_opened = false;
}

void VolumeControl::findLine() {
    // An unknown kind also gives up the target just claimed; the control that held it before does
    // not get it back.
    if (m_lineKind < 0 || m_lineKind >= Mixer::kLineCount) {
        closeMixer();
        return;
    }
    const auto line = static_cast<Mixer::Line>(m_lineKind);
    m_lineId = Mixer::lineId(line);
    m_controlId = Mixer::volumeControlId(line);
    m_channels = Mixer::kLineChannels;
    m_minimum = Mixer::kVolumeMinimum;
    m_maximum = Mixer::kVolumeMaximum;
    m_steps = Mixer::kVolumeSteps;
    m_controlFound = true;
    m_lineFound = true;
}

void VolumeControl::enableLine() {
    if (m_lineFound) m_mixer->setLineMuted(static_cast<Mixer::Line>(m_lineKind), false);
}

void VolumeControl::disableLine() {
    if (m_lineFound) m_mixer->setLineMuted(static_cast<Mixer::Line>(m_lineKind), true);
}

int VolumeControl::getVolume() const {
    if (!m_controlFound) return -1;
    return m_mixer->lineVolume(static_cast<Mixer::Line>(m_lineKind));
}

void VolumeControl::setVolume(int volume) {
    if (!m_controlFound || volume < m_minimum || volume > m_maximum) return;
    m_mixer->setLineVolume(static_cast<Mixer::Line>(m_lineKind), volume);
}

void VolumeControl::setOnChange(ChangeCallback callback, uintptr_t user) {
    m_onChange = callback;
    m_user = user;
}

VolumeControl* VolumeControl::notificationTarget() {
    return g_target;
}

void VolumeControl::onMixerChange(const Mixer& mixer, uint32_t controlId) {
    VolumeControl* target = g_target;
    // The listener is a plain function without an object, so the notice is matched here by mixer
    // and by control id.
    if (!target || target->m_mixer != &mixer || target->m_controlId != controlId) return;
    const int volume = target->getVolume();
    if (volume != -1 && target->m_onChange) target->m_onChange(volume, target->m_user);
}
