#pragma once

// When the records are copied from memory to the browser's database. The copy is asynchronous:
// every record write asks for one, a write while one runs asks for another once it ends (so the
// last write is always copied), and writes never queue more than that one. The first failure is
// told to the player once; the game goes on with its records in memory.
class StorageFlush {
public:
    // A record was written or removed. True: start a copy now.
    [[nodiscard]] bool recordChanged();
    // The copy that ran ended. True: start another now (records changed while it ran).
    [[nodiscard]] bool copyEnded(bool succeeded);
    // True once, after the first failure: the time to tell the player.
    [[nodiscard]] bool takeFailureNotice();

    [[nodiscard]] bool copying() const { return m_copying; }
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    bool m_copying = false;
    bool m_again = false;
    bool m_failed = false;
    bool m_told = false;
};
