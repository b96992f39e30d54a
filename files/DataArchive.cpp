#include "files/DataArchive.h"

#include "files/FileLimits.h"
#include "files/RegularFile.h"

#include <algorithm>
#include <new>
#include <string>

DataArchive::DataArchive(std::filesystem::path directory, int capacity)
    : m_directory(std::move(directory)), m_capacity(std::max(capacity, 0)) {
    m_entries.reserve(size_t(m_capacity));
}

std::filesystem::path DataArchive::pathOf(int number) const {
    return m_directory / ("Data" + std::to_string(number) + ".dat");
}

const char* DataArchive::load(int number, size_t* size) {
    if (count() >= m_capacity || isLoaded(number)) return nullptr;
    std::optional<std::vector<uint8_t>> file = readWholeFile(pathOf(number), FileLimits::PageBytes);
    // An empty file counts as unreadable: its one read of nothing is no successful read.
    if (!file || file->empty()) return nullptr;
    const size_t length = file->size();
    try {
        file->push_back(0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (size) *size = length;
    m_entries.push_back({number, std::move(*file)});
    return reinterpret_cast<const char*>(m_entries.back().bytes.data());
}

void DataArchive::unload(int number) {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.number == number; });
    if (it == m_entries.end()) return;
    // The last entry takes the freed place, so the order of the others is not kept.
    *it = std::move(m_entries.back());
    m_entries.pop_back();
}

bool DataArchive::isLoaded(int number) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.number == number; });
}
