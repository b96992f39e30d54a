#pragma once

#include "files/OptionsRecord.h"
#include "files/RecordStore.h"

#include <filesystem>
#include <string>
#include <string_view>

// The player's own records: the options, the best results and the saved games, in the records
// directory. It also keeps the name the name entry edits for a result that enters the table.
class PlayerProfile {
public:
    // Saved games: the autosaved one, and the one the demonstration puts aside.
    static constexpr int AutosaveRecord = 0;
    static constexpr int DemoSaveRecord = 10000;
    // The longest name the name entry takes.
    static constexpr int NameCapacity = 25;

    // The options start as the defaults; nothing is read before load().
    explicit PlayerProfile(std::filesystem::path recordsDirectory);
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    [[nodiscard]] OptionsRecord& options() { return m_options; }
    [[nodiscard]] const OptionsRecord& options() const { return m_options; }
    [[nodiscard]] const RecordStore& records() const { return m_records; }

    // The stored options, or the defaults without a readable record; no game to continue yet.
    void load();
    // Writes the options in memory.
    bool save() const;
    // Reads the options record back from its file (a dialog may have changed it); without a
    // readable one the options in memory stay as they are.
    void reload();
    // Writes what the options dialog edits into the stored record, leaving the rest of it alone.
    void storeDialogOptions() const;

    // Whether the last game's score enters the table of its type and level. When it does, the name
    // to edit starts as the last player's.
    [[nodiscard]] bool bestResultQualifies(std::string_view emptyName);
    // Enters the score under the edited name (anonymousName when it is empty), keeps the name as
    // the last player's and clears the score.
    void enterBestResult(std::string_view emptyName, std::string_view anonymousName);
    [[nodiscard]] std::string& nameBuffer() { return m_nameBuffer; }
    [[nodiscard]] const std::string& nameBuffer() const { return m_nameBuffer; }

private:
    RecordStore m_records;
    OptionsRecord m_options;
    std::string m_nameBuffer; // at most NameCapacity characters
    bool m_saveFailureTold = false;
};
