#pragma once

// Where the game asks for its sound effects, by number. A number without a sound plays nothing.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void play(int number) = 0;
    // 0 Low, 1 Medium, 2 High.
    virtual void setLevel(int /*choice*/) {}
    virtual void setEnabled(bool /*on*/) {}
};

// Plays nothing.
class SilentSounds final : public SoundSink {
public:
    void play(int) override {}
};
