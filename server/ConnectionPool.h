#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Database connections shared by the server's threads: a thread leases one for as long as it
// needs it, and a new one is opened when none is idle. When a lease ends, a transaction that a
// failure left open is rolled back, and the connection goes back to the pool while it is still
// usable (one the server dropped is let go; the next lease opens another).
//
// Connection provides: static std::unique_ptr<Connection> open(const std::string& address,
// std::string& error), void rollback() and bool usable() const.
template <class Connection> class ConnectionPool {
public:
    explicit ConnectionPool(std::string address) : m_address(std::move(address)) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : m_pool(pool), m_connection(std::move(connection)) {}
        ~Lease() {
            if (!m_connection) return;
            m_connection->rollback();
            if (m_connection->usable()) m_pool.giveBack(std::move(m_connection));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease(Lease&&) = default;

        // False when no connection could be opened.
        explicit operator bool() const { return m_connection != nullptr; }
        Connection* operator->() const { return m_connection.get(); }

    private:
        ConnectionPool& m_pool;
        std::unique_ptr<Connection> m_connection;
    };

    [[nodiscard]] Lease lease() {
        {
            std::lock_guard lock(m_mutex);
            if (!m_idle.empty()) {
                auto connection = std::move(m_idle.back());
                m_idle.pop_back();
                return Lease(*this, std::move(connection));
            }
        }
        std::string error;
        return Lease(*this, Connection::open(m_address, error));
    }

    void giveBack(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(connection));
    }

    [[nodiscard]] const std::string& address() const { return m_address; }

private:
    std::string m_address;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Connection>> m_idle;
};
