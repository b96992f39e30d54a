#pragma once

#include <atomic>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <string>
#include <unistd.h>

// A database of the test's own on a real PostgreSQL server, made for the test and dropped after
// it. MARSHFIRE_TEST_POSTGRES names the server as a postgresql:// address without a database
// (default: "postgresql://", the local server through its socket, as the user running the tests).
// Outside CI a missing server skips the test; in CI (CI=true) it fails it.
class PostgresDatabase {
public:
    PostgresDatabase() {
        const char* server = std::getenv("MARSHFIRE_TEST_POSTGRES");
        m_server = server && *server ? server : "postgresql://";
        static std::atomic<int> counter{0};
        m_name = "marshfire_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        if (!run("CREATE DATABASE " + m_name)) return;
        m_created = true;
    }
    ~PostgresDatabase() {
        if (m_created) run("DROP DATABASE IF EXISTS " + m_name + " WITH (FORCE)");
    }
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    [[nodiscard]] bool available() const { return m_created; }
    // Why there is no database: for the skip or failure message.
    [[nodiscard]] const std::string& problem() const { return m_problem; }
    // The database's address, as --db takes it.
    [[nodiscard]] std::string address() const { return m_server + "/" + m_name; }

    [[nodiscard]] static bool inCi() {
        const char* ci = std::getenv("CI");
        return ci && std::string(ci) == "true";
    }

private:
    // A statement on the server's maintenance database; the names are our own, not input.
    bool run(const std::string& sql) {
        std::unique_ptr<PGconn, decltype(&PQfinish)> admin(PQconnectdb((m_server + "/postgres").c_str()),
                                                           PQfinish);
        if (PQstatus(admin.get()) != CONNECTION_OK) {
            m_problem = "no PostgreSQL server at " + m_server + ": " + PQerrorMessage(admin.get());
            return false;
        }
        std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(admin.get(), sql.c_str()), PQclear);
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
            m_problem = sql + ": " + PQerrorMessage(admin.get());
            return false;
        }
        return true;
    }

    std::string m_server;
    std::string m_name;
    std::string m_problem;
    bool m_created = false;
};

// In a test's SetUp: skips the test (or fails it in CI) when the database is not there.
#define MARSHFIRE_REQUIRE_POSTGRES(database)                                                                 \
    do {                                                                                                     \
        if (!(database).available()) {                                                                       \
            if (PostgresDatabase::inCi()) FAIL() << (database).problem();                                    \
            GTEST_SKIP() << "PostgreSQL tests skipped: " << (database).problem();                            \
        }                                                                                                    \
    } while (false)
