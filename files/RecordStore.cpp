/*
 * Keeps numbered blocks in one file each, XOR-ed with a running counter. A write goes to a
 * temporary file, is flushed, has any damaged record moved out of its way and is then renamed into
 * place; the first step to fail supplies the reason that is reported. The steps pass their reasons
 * through errno, so no other call may come between a failure and the line that reads it.
 */
#include "files/RecordStore.h"

#include "files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// XOR undoes itself, so read applies the same counter to get the block back. The counter wraps at
// 256: record 50 starts at 50, reaches 255 at byte 205 and uses 0 for byte 206.
std::vector<uint8_t> scrambled(int number, std::span<const uint8_t> block) {
    std::vector<uint8_t> out(block.size());
    auto counter = uint8_t(number);
    for (size_t i = 0; i < block.size(); ++i, ++counter) out[i] = block[i] ^ counter;
    return out;
}

// Renames from to to unless to exists (errno EEXIST then).
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__ // the browser's file system has no such flag, and nothing else writes there
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two mean that the flag or the call is not supported. Any other error, EEXIST included,
    // goes to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the flag: look first, then rename.
    struct stat st {};
    // lstat does not follow links, so even a link that points nowhere counts as existing.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// One write may take only part of the bytes, so the loop goes on with the rest.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC; // nothing more fits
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
    // The result is not looked at: if the directory could not be made, mkstemp fails below and
    // gives the reason.
    std::error_code ec;
    if (!m_directory.empty()) std::filesystem::create_directories(m_directory, ec);
    const std::filesystem::path target = pathOf(number);
    int reason = 0; // of the first step that failed
    // Call it straight after the failing step, while errno is still that step's. EIO stands in for
    // an errno of 0, because a reason of 0 means success.
    const auto failed = [&reason] {
        if (reason == 0) reason = errno != 0 ? errno : EIO;
    };
    // The temporary file sits beside the record because rename cannot cross file systems.
    std::string temp = target.string() + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        failed();
    } else {
        const std::vector<uint8_t> bytes = scrambled(number, block);
        if (!writeAll(fd, bytes)) failed();
        // The data must be on disk before the rename makes it the record.
        if (fsync(fd) != 0) failed();
        if (::close(fd) != 0) failed();
        // What is there and cannot be read is someone's record all the same: it is set aside, never
        // replaced.
        if (reason == 0 && !keepDamaged(number, block.size())) failed();
        if (reason == 0 && std::rename(temp.c_str(), target.c_str()) != 0) failed();
        if (reason != 0) ::unlink(temp.c_str());
    }
    if (reason != 0 && m_onWriteFailure)
        m_onWriteFailure(target, std::error_code(reason, std::generic_category()));
    return reason == 0;
}

bool RecordStore::remove(int number) const {
    std::error_code ec;
    std::filesystem::remove(pathOf(number), ec);
    return !ec;
}

bool RecordStore::read(int number, std::span<uint8_t> block) const {
    std::optional<RegularFile> file = RegularFile::open(pathOf(number));
    if (!file) return false;
    const size_t done = file->readUpTo(block);
    // Only the bytes that were read are unscrambled; the rest of the block was never scrambled.
    auto counter = uint8_t(number);
    for (size_t i = 0; i < done; ++i, ++counter) block[i] ^= counter;
    return done == block.size();
}

RecordStore::State RecordStore::state(int number, size_t size) const {
    struct stat st {};
    // Only ENOENT means missing. A record that cannot be examined for another reason goes on to
    // the open below and counts as damaged if that fails.
    if (::lstat(pathOf(number).c_str(), &st) != 0 && errno == ENOENT) return State::Missing;
    std::optional<RegularFile> file = RegularFile::open(pathOf(number));
    if (!file || file->size() < size) return State::Damaged;
    std::vector<uint8_t> bytes(size);
    return file->readExactly(bytes) ? State::Readable : State::Damaged;
}

bool RecordStore::keepDamaged(int number, size_t size) const {
    // The size is that of the block about to be written, so an 80-byte file counts as damaged when
    // 120 bytes are to replace it, while a longer one is readable and is simply replaced.
    if (state(number, size) != State::Damaged) return true;
    const std::filesystem::path record = pathOf(number);
    // A directory cannot be replaced by a record anyway: the write fails and it stays.
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(record, ec))) return true;
    for (int n = 1; n <= MaxDamagedCopies; ++n) {
        const std::string kept = record.string() + ".damaged" + (n > 1 ? "-" + std::to_string(n) : "");
        if (!moveWithoutReplacing(record, kept)) {
            // A taken name leads to the next one, so earlier copies survive. When all 100 are
            // taken, errno is still EEXIST and write reports that.
            if (errno == EEXIST) continue;
            return false;
        }
        std::fprintf(stderr, "marshfire: %s could not be read; it is kept as %s\n", record.c_str(),
                     kept.c_str());
        return true;
    }
    return false;
}
