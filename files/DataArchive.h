#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

// Whole documents "Data%d.dat" loaded into memory by number, at most capacity at a time. The
// archive owns the bytes it hands out until they are unloaded or the archive goes.
class DataArchive {
public:
    // The document bases; a document is asked for as base + 4 x language.
    enum Document : int { Help = 0, ControlsTip = 7, About = 9, Showcase = 10 };
    [[nodiscard]] static constexpr int documentNumber(int base, int language) { return base + 4 * language; }

    DataArchive(std::filesystem::path directory, int capacity);

    // The bytes of document number and, through size, their count. Null when the archive is full,
    // the number is already loaded, or the file is missing, unreadable, empty, not a regular file
    // or larger than a page may be (FileLimits::PageBytes). The bytes are
    // followed by a 0, but callers copy exactly size bytes.
    const char* load(int number, size_t* size = nullptr);
    // Frees a loaded document; nothing happens for one not loaded.
    void unload(int number);
    [[nodiscard]] bool isLoaded(int number) const;
    [[nodiscard]] int count() const { return int(m_entries.size()); }
    [[nodiscard]] int capacity() const { return m_capacity; }

    [[nodiscard]] std::filesystem::path pathOf(int number) const;

private:
    struct Entry {
        int number;
        std::vector<uint8_t> bytes; // the document and a 0
    };

    std::filesystem::path m_directory;
    int m_capacity;
    std::vector<Entry> m_entries;
};
