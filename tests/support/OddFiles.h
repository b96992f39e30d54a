#pragma once

// Things a player's disk may hold where a data file or a record should be: a FIFO, a sparse file
// far larger than its blocks. The loaders must refuse them without waiting on them or reading
// them whole.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Makes the file (what it holds stays) that long without taking room: the length is set, the
// blocks past what was written are never written.
inline bool makeSparseFile(const std::filesystem::path& path, uint64_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::app).close();
    return ::truncate(path.c_str(), off_t(size)) == 0;
}

// A FIFO at path. Opening a FIFO for reading blocks until something opens it for writing, so a
// loader that waits on it would hang the test: after a grace of some seconds a watchdog opens it
// for writing and closes it again, which lets a stuck reader go on (it reads an empty file), and
// the test sees that through rescued().
class WatchedFifo {
public:
    explicit WatchedFifo(std::filesystem::path path, std::chrono::seconds grace = std::chrono::seconds(3))
        : m_path(std::move(path)) {
        std::filesystem::create_directories(m_path.parent_path());
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
        m_watchdog = std::thread([this, grace] { watch(grace); });
    }
    ~WatchedFifo() {
        {
            std::scoped_lock guard(m_lock);
            m_done = true;
        }
        m_wake.notify_all();
        m_watchdog.join();
    }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    [[nodiscard]] bool made() const { return m_made; }
    // A reader had to be let go: something opened the FIFO and waited on it.
    [[nodiscard]] bool rescued() const { return m_rescued; }

private:
    void watch(std::chrono::seconds grace) {
        std::unique_lock guard(m_lock);
        if (m_wake.wait_for(guard, grace, [this] { return m_done; })) return;
        while (!m_wake.wait_for(guard, std::chrono::milliseconds(20), [this] { return m_done; })) {
            // Succeeds only while a reader has it open.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_rescued = true;
                ::close(fd);
            }
        }
    }

    std::filesystem::path m_path;
    bool m_made = false;
    std::atomic<bool> m_rescued = false;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_watchdog;
};
