#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>

// A fixed set of events a thread waits on together. wait returns the lowest signalled index;
// an automatic-reset event is cleared by the wait that returns it, a manual-reset one stays set.
// Another thread can wait for the waiting one to have taken every event and come back to wait.
template <size_t N> class EventSet {
public:
    static constexpr int kTimeout = -1;

    explicit EventSet(const std::array<bool, N>& manualReset) : m_manual(manualReset) {}

    void signal(size_t index) {
        {
            std::scoped_lock guard(m_lock);
            m_set[index] = true;
        }
        m_changed.notify_all();
    }

    int wait(std::chrono::milliseconds timeout) {
        std::unique_lock guard(m_lock);
        int found = kTimeout;
        arrive();
        m_changed.wait_for(guard, timeout, [&] { return (found = lowestSet()) != kTimeout; });
        m_waiting = false;
        return take(found);
    }

    // Waits without a time limit.
    int wait() {
        std::unique_lock guard(m_lock);
        int found = kTimeout;
        arrive();
        m_changed.wait(guard, [&] { return (found = lowestSet()) != kTimeout; });
        m_waiting = false;
        return take(found);
    }

    // Returns once a thread sits in wait() with nothing signalled: whatever was signalled before
    // has been taken, and served by the time that thread came back to wait.
    void waitUntilIdle() {
        std::unique_lock guard(m_lock);
        m_idle.wait(guard, [&] { return m_waiting && lowestSet() == kTimeout; });
    }

private:
    // Under m_lock.
    void arrive() {
        m_waiting = true;
        m_idle.notify_all();
    }
    [[nodiscard]] int lowestSet() const {
        for (size_t i = 0; i < N; ++i)
            if (m_set[i]) return static_cast<int>(i);
        return kTimeout;
    }
    int take(int found) {
        if (found != kTimeout && !m_manual[static_cast<size_t>(found)])
            m_set[static_cast<size_t>(found)] = false;
        return found;
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::condition_variable m_idle;
    bool m_waiting = false; // a thread is in wait()
    std::array<bool, N> m_set{};
    const std::array<bool, N> m_manual;
};
