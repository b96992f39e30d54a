#include "files/RecordStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

std::vector<uint8_t> scrambled(int number, std::span<const uint8_t> block) {
    std::vector<uint8_t> out(block.size());
    auto counter = uint8_t(number);
    for (size_t i = 0; i < block.size(); ++i, ++counter) out[i] = block[i] ^ counter;
    return out;
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(size_t(n));
    }
    return true;
}

} // namespace

RecordStore::RecordStore(std::filesystem::path directory) : m_directory(std::move(directory)) {}

std::filesystem::path RecordStore::defaultDirectory() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        std::filesystem::path base(data);
        if (base.is_absolute()) return base / "marshfire";
    }
    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    else
        home = ".";
    return home / ".local" / "share" / "marshfire";
}

std::filesystem::path RecordStore::pathOf(int number) const {
    char name[32];
    std::snprintf(name, sizeof name, "%06d.bin", number);
    return m_directory / name;
}

bool RecordStore::write(int number, std::span<const uint8_t> block) const {
    std::error_code ec;
    if (!m_directory.empty()) std::filesystem::create_directories(m_directory, ec);
    const std::filesystem::path target = pathOf(number);
    std::string temp = target.string() + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const std::vector<uint8_t> bytes = scrambled(number, block);
    bool ok = writeAll(fd, bytes);
    // The data must be on disk before the rename makes it the record.
    ok = fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool RecordStore::remove(int number) const {
    std::error_code ec;
    std::filesystem::remove(pathOf(number), ec);
    return !ec;
}

bool RecordStore::read(int number, std::span<uint8_t> block) const {
    const int fd = ::open(pathOf(number).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    auto counter = uint8_t(number);
    size_t done = 0;
    uint8_t chunk[512];
    while (done < block.size()) {
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, block.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i, ++counter) block[done++] = chunk[i] ^ counter;
    }
    ::close(fd);
    return done == block.size();
}
