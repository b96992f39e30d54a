#pragma once

#include "files/GameType.h"
#include "files/RecordStore.h"

#include <array>
#include <cstdint>
#include <string_view>

// The 120-byte options record (record 50): the only configuration the program has. The bytes are
// kept exactly as stored; the accessors name the fields. Flags are bytes: most readers take any
// non-zero value as on, the check boxes and the start-up music switch only the value 1, so the
// raw byte is what the accessors give.
class OptionsRecord {
public:
    static constexpr int RecordNumber = 50;
    static constexpr size_t Size = 120;
    static constexpr size_t NameCapacity = 30; // bytes of the last name, terminator included

    enum Offset : size_t {
        GameType = 0,
        Level = 1,
        Limit = 2,
        Sound = 3,
        Music = 4,
        Volume = 5,
        Autosave = 6,
        Controls = 7,
        Score = 8,
        LastName = 12,
        ReservedText = 42,
        ContinueFlag = 103,
        Language = 105,
        FullScreen = 106,
        ControlsTip = 109,
        Showcase = 110,
        BackSurface = 116,
    };

    // A record holding the defaults.
    OptionsRecord();

    // Writes the default of every field; the two bytes left uninitialised by the layout (108 and
    // 113..115) keep what they held.
    void setDefaults();

    // Reads record 50. On failure (missing or short file) the record holds the defaults.
    bool load(const RecordStore& store);
    [[nodiscard]] bool save(const RecordStore& store) const;

    [[nodiscard]] const std::array<uint8_t, Size>& bytes() const { return m_bytes; }
    [[nodiscard]] std::array<uint8_t, Size>& bytes() { return m_bytes; }

    // Any byte a damaged record holds, not only the known types.
    [[nodiscard]] ::GameType gameType() const { return ::GameType(m_bytes[GameType]); }
    void setGameType(::GameType v) { m_bytes[GameType] = uint8_t(v); }
    // 0 "Novice", 1 "Expert", 2 "Master".
    [[nodiscard]] int level() const { return m_bytes[Level]; }
    void setLevel(int v) { m_bytes[Level] = uint8_t(v); }
    // 0..2: the time or ammunition limit.
    [[nodiscard]] int limit() const { return m_bytes[Limit]; }
    void setLimit(int v) { m_bytes[Limit] = uint8_t(v); }
    [[nodiscard]] int sound() const { return m_bytes[Sound]; }
    void setSound(int v) { m_bytes[Sound] = uint8_t(v); }
    [[nodiscard]] int music() const { return m_bytes[Music]; }
    void setMusic(int v) { m_bytes[Music] = uint8_t(v); }
    // 0 Low, 1 Medium, 2 High.
    [[nodiscard]] int volume() const { return m_bytes[Volume]; }
    void setVolume(int v) { m_bytes[Volume] = uint8_t(v); }
    [[nodiscard]] int autosave() const { return m_bytes[Autosave]; }
    void setAutosave(int v) { m_bytes[Autosave] = uint8_t(v); }
    // 0 "Keys", 1 "Mouse".
    [[nodiscard]] int controls() const { return m_bytes[Controls]; }
    void setControls(int v) { m_bytes[Controls] = uint8_t(v); }
    // The score of the game in progress, 0 for none.
    [[nodiscard]] int32_t score() const;
    void setScore(int32_t v);
    // Up to the first zero byte, at most 29 characters even when the stored bytes hold no zero.
    [[nodiscard]] std::string_view lastName() const;
    // Stores at most 29 characters and always terminates.
    void setLastName(std::string_view name);
    [[nodiscard]] int continueFlag() const { return m_bytes[ContinueFlag]; }
    void setContinueFlag(int v) { m_bytes[ContinueFlag] = uint8_t(v); }
    [[nodiscard]] int language() const { return m_bytes[Language]; }
    void setLanguage(int v) { m_bytes[Language] = uint8_t(v); }
    [[nodiscard]] int fullScreen() const { return m_bytes[FullScreen]; }
    void setFullScreen(int v) { m_bytes[FullScreen] = uint8_t(v); }
    // Show the controls tip before a game.
    [[nodiscard]] int controlsTip() const { return m_bytes[ControlsTip]; }
    void setControlsTip(int v) { m_bytes[ControlsTip] = uint8_t(v); }
    // Show the "Check this out" dialog on exit.
    [[nodiscard]] int showcase() const { return m_bytes[Showcase]; }
    void setShowcase(int v) { m_bytes[Showcase] = uint8_t(v); }

private:
    std::array<uint8_t, Size> m_bytes{};
};
