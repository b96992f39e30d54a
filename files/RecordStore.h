#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <system_error>

// Numbered persistent blocks, one file "NNNNNN.bin" (the number in six digits) per record. Each
// byte i of a block is stored XOR-ed with (number + i) mod 256; the file holds nothing else.
class RecordStore {
public:
    explicit RecordStore(std::filesystem::path directory);

    // $XDG_DATA_HOME/marshfire, or ~/.local/share/marshfire when that is unset or not absolute.
    static std::filesystem::path defaultDirectory();

    // A record is missing, reads whole at a block's size, or is there but cannot be read whole
    // (short, unreadable, not a regular file).
    enum class State { Missing, Readable, Damaged };

    // How many damaged copies of one record are kept: NNNNNN.bin.damaged, then .damaged-2 and on.
    static constexpr int MaxDamagedCopies = 100;

    // Replaces the record atomically: the whole block goes to a temporary file in the same
    // directory, which is renamed over the record only once it is complete, so a failed or
    // interrupted write leaves the previous record as it was. Creates the directory if needed.
    // A record that is there but damaged (a reader would have taken it for missing) is never
    // replaced: it is first renamed to NNNNNN.bin.damaged, said on standard error; when that
    // cannot be done the write fails.
    [[nodiscard]] bool write(int number, std::span<const uint8_t> block) const;

    // Fills the whole block, or returns false: when the file is missing or not a regular file
    // (opening never waits on a FIFO) the block is untouched; when it is shorter, the block holds
    // the bytes that were there and its old content after them. Bytes beyond the block's size
    // are ignored.
    [[nodiscard]] bool read(int number, std::span<uint8_t> block) const;

    // Deletes the record; true when it is gone, whether or not it was there.
    bool remove(int number) const;

    // What a read of a block of that size would find.
    [[nodiscard]] State state(int number, size_t size) const;

    [[nodiscard]] std::filesystem::path pathOf(int number) const;
    [[nodiscard]] const std::filesystem::path& directory() const { return m_directory; }

    // Told of every write that fails, with the record's file and the system's reason; the
    // caller decides what the player hears of it.
    using WriteFailure = std::function<void(const std::filesystem::path& file, std::error_code reason)>;
    void onWriteFailure(WriteFailure report) { m_onWriteFailure = std::move(report); }

private:
    // Sets a damaged record of that size aside; true when nothing damaged is left in the way.
    [[nodiscard]] bool keepDamaged(int number, size_t size) const;

    std::filesystem::path m_directory;
    WriteFailure m_onWriteFailure;
};
