#include "files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// How much one read takes before the stop flag is looked at again.
constexpr size_t ChunkBytes = 1 << 20;
} // namespace

std::optional<RegularFile> RegularFile::open(const std::filesystem::path& path) {
    // Non-blocking, so that a FIFO opens at once and can be refused; regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return std::nullopt;
    }
    return RegularFile(fd, uint64_t(st.st_size));
}

RegularFile::~RegularFile() {
    if (m_fd >= 0) ::close(m_fd);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_size(other.m_size) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
    }
    return *this;
}

size_t RegularFile::readUpTo(std::span<uint8_t> bytes, const std::atomic<bool>* stop) {
    size_t done = 0;
    while (done < bytes.size()) {
        if (stop && stop->load(std::memory_order_relaxed)) break;
        const size_t want = std::min(ChunkBytes, bytes.size() - done);
        const ssize_t n = ::read(m_fd, bytes.data() + done, want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

bool RegularFile::skip(uint64_t count) {
    return count <= uint64_t(INT64_MAX) && ::lseek(m_fd, off_t(count), SEEK_CUR) >= 0;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& path, uint64_t limit,
                                                  const std::atomic<bool>* stop) {
    std::optional<RegularFile> file = RegularFile::open(path);
    if (!file || file->size() > limit) return std::nullopt;
    try {
        std::vector<uint8_t> bytes(size_t(file->size()));
        if (!file->readExactly(bytes, stop)) return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        // Even a file within its limit may not fit a process kept small; it is then missing.
        return std::nullopt;
    }
}
