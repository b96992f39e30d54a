#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// A file opened for reading only when it is a regular file. A directory, a FIFO, a device or a
// socket where a data file or a record should be is refused as a missing file, and opening never
// waits: a FIFO without a writer would otherwise block the open for ever.
class RegularFile {
public:
    // None when the path is missing, unreadable or not a regular file.
    [[nodiscard]] static std::optional<RegularFile> open(const std::filesystem::path& path);

    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The length when it was opened.
    [[nodiscard]] uint64_t size() const { return m_size; }

    // Reads from the current position until bytes is full, the file ends or a read fails, and
    // returns how many bytes arrived; nothing after them is written. A long read looks at stop
    // between chunks and gives up once it is set.
    [[nodiscard]] size_t readUpTo(std::span<uint8_t> bytes, const std::atomic<bool>* stop = nullptr);
    // Fills the whole of bytes, or returns false.
    [[nodiscard]] bool readExactly(std::span<uint8_t> bytes, const std::atomic<bool>* stop = nullptr) {
        return readUpTo(bytes, stop) == bytes.size();
    }
    // Moves the position forward; false when that fails.
    [[nodiscard]] bool skip(uint64_t count);

private:
    RegularFile(int fd, uint64_t size) : m_fd(fd), m_size(size) {}

    int m_fd = -1;
    uint64_t m_size = 0;
};

// The whole of a regular file of at most limit bytes. None when it is missing, unreadable, not a
// regular file, over the limit, shorter than it was when opened, when its memory cannot be had,
// or when stop was set during the read.
[[nodiscard]] std::optional<std::vector<uint8_t>>
readWholeFile(const std::filesystem::path& path, uint64_t limit, const std::atomic<bool>* stop = nullptr);
