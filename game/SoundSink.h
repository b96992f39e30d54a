#pragma once

// Where the game asks for its sound effects, by number. A number without a sound plays nothing.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void play(int number) = 0;
};

// Plays nothing.
class SilentSounds final : public SoundSink {
public:
    void play(int) override {}
};
