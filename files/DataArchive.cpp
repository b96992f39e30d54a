#include "files/DataArchive.h"

#include <algorithm>
#include <cstdio>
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
    std::FILE* f = std::fopen(pathOf(number).c_str(), "rb");
    if (!f) return nullptr;
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    // An empty file counts as unreadable: its one read of nothing is no successful read.
    if (length <= 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return nullptr;
    }
    auto bytes = std::make_unique_for_overwrite<char[]>(size_t(length) + 1);
    const size_t read = std::fread(bytes.get(), 1, size_t(length), f);
    std::fclose(f);
    if (read != size_t(length)) return nullptr;
    bytes[size_t(length)] = 0;
    if (size) *size = size_t(length);
    m_entries.push_back({number, std::move(bytes)});
    return m_entries.back().bytes.get();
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
