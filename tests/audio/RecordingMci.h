#pragma once

#include "audio/MciCommands.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A sequencer that keeps every command and answers like one device would: status fails while
// nothing is open, and a tune plays until the test ends it.
class RecordingMci final : public MciCommands {
public:
    uint32_t sendString(std::string_view command, std::string* answer) override {
        std::unique_lock guard(m_lock);
        m_commands.emplace_back(command);
        if (command == m_stuckCommand) {
            // Hangs for its time, or until interrupted when it reads a file; then, unless
            // interrupted, it is carried out like any other command.
            const bool interruptible = m_stuckReading;
            m_stoppedByInterrupt =
                m_interruptSeen.wait_for(guard, m_stuckFor, [&] { return interruptible && m_interrupted; });
            if (m_stoppedByInterrupt) return kInvalidFile;
        }
        if (answer) answer->clear();
        const auto verb = command.substr(0, command.find(' '));
        if (verb == "open") {
            m_open = true;
            m_mode = "stopped";
        } else if (!m_open) {
            return kInvalidDeviceName;
        } else if (verb == "close") {
            m_open = false;
        } else if (verb == "play") {
            m_mode = "playing";
        } else if (verb == "pause") {
            m_mode = "paused";
        } else if (verb == "status" && answer) {
            *answer = m_mode;
        }
        return kOk;
    }

    // The command hangs for that long before it is carried out (a sequencer slow to answer).
    void hangOn(std::string command, std::chrono::milliseconds duration) {
        std::scoped_lock guard(m_lock);
        m_stuckCommand = std::move(command);
        m_stuckFor = duration;
    }

    // The command hangs like a long file read: until setInterrupted(true), or at most for duration.
    void hangReadingOn(std::string command, std::chrono::milliseconds duration) {
        hangOn(std::move(command), duration);
        std::scoped_lock guard(m_lock);
        m_stuckReading = true;
    }
    void setInterrupted(bool on) override {
        {
            std::scoped_lock guard(m_lock);
            m_interrupted = on;
        }
        m_interruptSeen.notify_all();
    }
    // The hanging command ended because it was interrupted, not because its time ran out.
    [[nodiscard]] bool stoppedByInterrupt() const {
        std::scoped_lock guard(m_lock);
        return m_stoppedByInterrupt;
    }

    void endTrack() {
        std::scoped_lock guard(m_lock);
        m_mode = "stopped";
    }

    // What the tune is doing: "playing", "paused", "stopped", or empty before the first open.
    [[nodiscard]] std::string mode() const {
        std::scoped_lock guard(m_lock);
        return m_open ? m_mode : std::string();
    }

    // Everything but the status polls.
    [[nodiscard]] std::vector<std::string> commands() const {
        std::scoped_lock guard(m_lock);
        std::vector<std::string> out;
        for (const auto& c : m_commands)
            if (c.rfind("status ", 0) != 0) out.push_back(c);
        return out;
    }

    [[nodiscard]] size_t statusPolls() const {
        std::scoped_lock guard(m_lock);
        size_t n = 0;
        for (const auto& c : m_commands) n += c.rfind("status ", 0) == 0;
        return n;
    }

    // Waits (up to timeout) until at least count commands other than polls were sent.
    bool waitForCommands(size_t count,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) const {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (commands().size() < count) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    mutable std::mutex m_lock;
    std::string m_stuckCommand;
    std::chrono::milliseconds m_stuckFor{0};
    bool m_stuckReading = false;
    bool m_interrupted = false;
    bool m_stoppedByInterrupt = false;
    std::condition_variable m_interruptSeen;
    std::vector<std::string> m_commands;
    bool m_open = false;
    std::string m_mode;
};
