#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>

// A fixed set of events a thread waits on together. wait returns the lowest signalled index;
// an automatic-reset event is cleared by the wait that returns it, a manual-reset one stays set.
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
        m_changed.wait_for(guard, timeout, [&] {
            for (size_t i = 0; i < N; ++i)
                if (m_set[i]) {
                    found = static_cast<int>(i);
                    return true;
                }
            return false;
        });
        if (found != kTimeout && !m_manual[static_cast<size_t>(found)])
            m_set[static_cast<size_t>(found)] = false;
        return found;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::array<bool, N> m_set{};
    const std::array<bool, N> m_manual;
};
