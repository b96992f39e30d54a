#include "ScratchDirectory.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::array<int, 6> Fatal{SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE, SIGABRT};

// What the handler needs, set up before it can run: it may touch nothing else.
char scratchPath[PATH_MAX];
std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free);
std::array<struct sigaction, Fatal.size()> previous{};

// Removes what directory fd holds, with system calls only (a signal handler may make those and
// nothing that allocates or locks). depth bounds the descent into subdirectories.
void emptyDirectory(int fd, int depth) {
    alignas(8) char buffer[4096];
    for (bool removed = true; removed;) {
        removed = false;
        if (lseek(fd, 0, SEEK_SET) != 0) return;
        const long n = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (n <= 0) return;
        for (long at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            if (unlinkat(fd, name, 0) == 0) {
                removed = true;
                continue;
            }
            if (depth <= 0) continue;
            const int inner = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0) continue;
            emptyDirectory(inner, depth - 1);
            close(inner);
            removed = unlinkat(fd, name, AT_REMOVEDIR) == 0 || removed;
        }
    }
}

void removeScratch() {
    if (!armed.exchange(false)) return;
    const int fd = open(scratchPath, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        emptyDirectory(fd, 4);
        close(fd);
    }
    rmdir(scratchPath);
}

void removeAndEnd(int signal) {
    const int saved = errno;
    removeScratch();
    // The signal's own action again, so that the process ends the way the sender expects.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
    errno = saved;
}

void removeAtExit() {
    removeScratch();
}

} // namespace

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        const char* tmpdir = std::getenv("TMPDIR");
        m_error = "no temporary directory (TMPDIR is " +
                  (tmpdir ? "\"" + std::string(tmpdir) + "\"" : "not set") + "): " + ec.message();
        return;
    }
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (pattern.size() >= sizeof scratchPath) {
        m_error = "the temporary directory's path is too long: " + base.string();
        return;
    }
    // The signals wait while the directory is made and the handler learns of it: one that came in
    // between would end the run and leave the directory behind.
    sigset_t fatal, before;
    sigemptyset(&fatal);
    for (int signal : Fatal) sigaddset(&fatal, signal);
    pthread_sigmask(SIG_BLOCK, &fatal, &before);
    if (mkdtemp(pattern.data())) {
        m_path = pattern;
        std::memcpy(scratchPath, pattern.c_str(), pattern.size() + 1);
        static const bool atExit = std::atexit(removeAtExit) == 0;
        (void)atExit;
        armed.store(true);
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        action.sa_mask = fatal;
        for (size_t i = 0; i < Fatal.size(); ++i) {
            sigaction(Fatal[i], nullptr, &previous[i]);
            // A signal the run was started to ignore stays ignored.
            if (previous[i].sa_handler != SIG_IGN) sigaction(Fatal[i], &action, nullptr);
        }
    } else {
        m_error = "cannot make a directory in " + base.string() + ": " + std::strerror(errno);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

ScratchDirectory::~ScratchDirectory() {
    if (m_path.empty()) return;
    // A signal during the removal waits for it, then finds its own action again.
    sigset_t fatal, before;
    sigemptyset(&fatal);
    for (int signal : Fatal) sigaddset(&fatal, signal);
    pthread_sigmask(SIG_BLOCK, &fatal, &before);
    removeScratch();
    for (size_t i = 0; i < Fatal.size(); ++i) sigaction(Fatal[i], &previous[i], nullptr);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
