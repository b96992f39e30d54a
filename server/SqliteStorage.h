#pragma once

#include "server/ConnectionPool.h"
#include "server/Storage.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

// The embedded board: one SQLite file in WAL mode, so pages are read while a result is written.
// Each thread takes a connection of its own from a small pool; every statement is prepared once
// per connection and bound, never built from text. Commits do not wait for the disk
// (synchronous=NORMAL): a crash of the program loses nothing, a power cut may lose the last
// moments, and the file is never left damaged.
class SqliteStorage final : public Storage {
public:
    // Opens or creates the file; empty with a message in error when that fails.
    [[nodiscard]] static std::unique_ptr<SqliteStorage> open(const std::string& path, std::string& error);
    ~SqliteStorage() override;

    std::optional<Submission> submit(const NewResult& result) override;
    std::optional<BoardPage> board(int mode, int64_t offset, int64_t limit) override;
    std::optional<Card> addCard(std::string_view source, std::string_view message,
                                int64_t createdAt) override;
    CardLookup card(std::string_view id) override;
    bool healthy() override;
    [[nodiscard]] std::string_view kind() const override { return "sqlite"; }
    void setChangeListener(ChangeListener listener) override { m_listener = std::move(listener); }

    class Connection;

private:
    explicit SqliteStorage(std::string path);
    using Lease = ConnectionPool<Connection>::Lease;
    // A connection for the calling thread until the lease ends.
    [[nodiscard]] Lease lease();

    ConnectionPool<Connection> m_pool;
    ChangeListener m_listener;
};
