#pragma once

#include "audio/Mixer.h"

#include <cstdint>
#include <memory>

// The volume of one line of the program's mixer. The object exists even when the line cannot be
// found; then it is not usable, reads give -1 and writes do nothing. The most recently created
// control that opened receives the mixer's change notifications (one per process).
class VolumeControl {
public:
    enum LineKind : int32_t { WaveOutput = 0, Synthesizer = 1, Speakers = 2 };
    using ChangeCallback = void (*)(int volume, uintptr_t user);

    // mixer null: a system without a mixer.
    [[nodiscard]] static std::unique_ptr<VolumeControl> create(Mixer* mixer, int32_t lineKind);
    VolumeControl(Mixer* mixer, int32_t lineKind);
    virtual ~VolumeControl();
    VolumeControl(const VolumeControl&) = delete;
    VolumeControl& operator=(const VolumeControl&) = delete;

    [[nodiscard]] virtual bool isUsable() const { return m_controlFound; }
    virtual void enableLine();
    virtual void disableLine();
    [[nodiscard]] virtual int steps() const { return m_controlFound ? m_steps : -1; }
    [[nodiscard]] virtual int minimum() const { return m_controlFound ? m_minimum : -1; }
    [[nodiscard]] virtual int maximum() const { return m_controlFound ? m_maximum : -1; }
    [[nodiscard]] virtual int getVolume() const;
    // Sets every channel when minimum <= volume <= maximum; anything else is ignored, not clamped.
    virtual void setVolume(int volume);
    virtual void setOnChange(ChangeCallback callback, uintptr_t user);

    // The control that change notifications go to, or null.
    [[nodiscard]] static VolumeControl* notificationTarget();

private:
    bool open();
    void findLine();
    void closeMixer();
    static void onMixerChange(const Mixer& mixer, uint32_t controlId);

    int32_t m_lineKind;
    bool m_opened = false;
    bool m_lineFound = false;
    bool m_controlFound = false;
    Mixer* m_mixer = nullptr;
    uint32_t m_lineId = 0;
    uint32_t m_controlId = 0;
    uint32_t m_channels = 0;
    int32_t m_minimum = -1;
    int32_t m_maximum = -1;
    int32_t m_steps = -1;
    ChangeCallback m_onChange = nullptr;
    uintptr_t m_user = 0;
};
