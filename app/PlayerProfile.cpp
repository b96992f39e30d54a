/*
 * Ties the options record, the top-ten tables and the name being edited to one record store. The
 * best-result methods take the last game's type, level and score from the options in memory, so
 * these must still describe that game when they run. bestResultQualifies() comes first and fills
 * the name buffer; enterBestResult() then reads that buffer and clears the score.
 */
#include "app/PlayerProfile.h"

#include "files/TopTenTable.h"

#include <array>
#include <cstdio>

PlayerProfile::PlayerProfile(std::filesystem::path recordsDirectory)
    : m_records(std::move(recordsDirectory)) {
    m_options.setDefaults();
    // A game that keeps nothing plays on, but the player hears of it once, as of a missing
    // soundfont: a read-only directory or a full disk would otherwise lose every result unseen.
    m_records.onWriteFailure([this](const std::filesystem::path& file, std::error_code reason) {
        if (m_saveFailureTold) return;
        m_saveFailureTold = true;
        std::fprintf(stderr,
                     "marshfire: cannot save %s (%s); options, best results and saved games are not kept\n",
                     file.c_str(), reason.message().c_str());
    });
}

void PlayerProfile::load() {
    if (!m_options.load(m_records)) m_options.setDefaults();
    // Cleared after loading, so a flag set in the stored record does not survive it.
    m_options.setContinueFlag(0);
}

bool PlayerProfile::save() const {
    return m_options.save(m_records);
}

void PlayerProfile::reload() {
    std::array<uint8_t, OptionsRecord::Size> bytes{};
    // Read into a local array first, so a failed read leaves the options untouched.
    if (m_records.read(OptionsRecord::RecordNumber, bytes)) m_options.bytes() = bytes;
}

void PlayerProfile::storeDialogOptions() const {
    // Starts from the stored record, not m_options, so other changes in memory, such as the score,
    // stay out of the file.
    OptionsRecord stored;
    (void)stored.load(m_records);
    stored.setSound(m_options.sound());
    stored.setMusic(m_options.music());
    stored.setVolume(m_options.volume());
    stored.setControls(m_options.controls());
    stored.setAutosave(m_options.autosave());
    (void)stored.save(m_records);
}

bool PlayerProfile::bestResultQualifies(std::string_view emptyName) {
    TopTenTable table;
    table.load(m_records, m_options.gameType(), m_options.level(), emptyName);
    if (!topTenQualifies(table, m_options.score())) return false;
    // A last name of 30 characters is cut to its first 25.
    m_nameBuffer = std::string(m_options.lastName().substr(0, NameCapacity));
    return true;
}

void PlayerProfile::enterBestResult(std::string_view emptyName, std::string_view anonymousName) {
    TopTenTable table;
    table.load(m_records, m_options.gameType(), m_options.level(), emptyName);
    topTenInsert(table, m_nameBuffer, m_options.score(), anonymousName);
    m_options.setLastName(m_nameBuffer);
    (void)table.save(m_records, m_options.gameType(), m_options.level());
    m_options.setScore(0);
}
