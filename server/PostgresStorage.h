#pragma once

#include "server/ConnectionPool.h"
#include "server/Storage.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The shared board: one PostgreSQL database that several board processes use at once. Each thread
// takes a connection of its own from a small pool; every statement is prepared on the connection
// and given its values as parameters, never built from text. A stored result is announced with
// NOTIFY inside its transaction, and every board process listens on a connection of its own, so
// each one's cache hears of the others' writes once they are committed.
class PostgresStorage final : public Storage {
public:
    // Connects to the database address (a libpq connection string or postgresql:// URI) and
    // creates the tables when missing; empty with a message in error when that fails.
    [[nodiscard]] static std::unique_ptr<PostgresStorage> open(const std::string& address,
                                                               std::string& error);
    ~PostgresStorage() override;

    std::optional<Submission> submit(const NewResult& result) override;
    std::optional<BoardPage> board(int mode, int64_t offset, int64_t limit) override;
    std::optional<Card> addCard(std::string_view source, std::string_view message,
                                int64_t createdAt) override;
    CardLookup card(std::string_view id) override;
    bool healthy() override;
    [[nodiscard]] std::string_view kind() const override { return "postgresql"; }
    void setChangeListener(ChangeListener listener) override;

    class Connection;

private:
    explicit PostgresStorage(std::string address);
    using Lease = ConnectionPool<Connection>::Lease;
    [[nodiscard]] Lease lease();
    void listen();

    ConnectionPool<Connection> m_pool;
    ChangeListener m_listener;
    std::atomic<bool> m_stopping{false};
    std::thread m_listening;
};
