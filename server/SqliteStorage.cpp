/*
 * Keeps results and cards in one SQLite file. The public methods lease a connection, run its
 * prepared statements through Run, and hand it back when the lease goes out of scope. A submission
 * inserts, reads back and ranks its entry in one write transaction, and the listener hears of it
 * only after the commit. A page and its total are read in one read transaction, so they agree;
 * card operations and the health check are single statements without an explicit one. Errors
 * travel up as empty optionals, false or a failed lookup.
 */
#include "server/SqliteStorage.h"

#include "server/RandomToken.h"

#include <sqlite3.h>

namespace {

// Run on every new connection, which IF NOT EXISTS makes harmless. It also means that editing a
// column here does not change a table that already exists. The index has the order of the page
// query, so a page can be read without sorting.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS results (
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    mode INTEGER NOT NULL CHECK (mode BETWEEN 1 AND 12),
    score INTEGER NOT NULL,
    name TEXT NOT NULL,
    received_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS results_by_place ON results (mode, score DESC, id);
CREATE TABLE IF NOT EXISTS cards (
    id TEXT PRIMARY KEY,
    source TEXT NOT NULL,
    message TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
)sql";

// How long a writer waits for another connection's transaction before giving up.
constexpr int BusyTimeoutMs = 5000;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One execution of a prepared statement: bind, step, read; reset however it ends.
class Run {
public:
    // Borrows the statement, which must outlive the Run. Two Runs on one statement must not
    // overlap, as they would share its position and bindings.
    explicit Run(const Statement& statement) : m_statement(statement.get()) {}
    ~Run() {
        // A SELECT left on a row would keep its read open. The return code is ignored because it
        // only repeats an error that step already reported.
        sqlite3_reset(m_statement);
        // A reset alone keeps the old values bound.
        sqlite3_clear_bindings(m_statement);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    Run& bind(int index, int64_t value) {
        // The first failed bind sticks: later binds are skipped and step returns SQLITE_MISUSE
        // without running the statement.
        m_ok = m_ok && sqlite3_bind_int64(m_statement, index, value) == SQLITE_OK;
        return *this;
    }
    Run& bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not last until
        // step.
        m_ok = m_ok && sqlite3_bind_text(m_statement, index, text.data(), int(text.size()),
                                         SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE, or an error code.
    int step() { return m_ok ? sqlite3_step(m_statement) : SQLITE_MISUSE; }
    // Runs a statement that returns nothing.
    bool done() { return step() == SQLITE_DONE; }

    [[nodiscard]] int64_t integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    [[nodiscard]] std::string text(int column) const {
        // The text is fetched before its length, since the fetch may convert the value and change
        // the byte count. NULL becomes an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return p ? std::string(p, size_t(sqlite3_column_bytes(m_statement, column))) : std::string();
    }

private:
    sqlite3_stmt* m_statement;
    bool m_ok = true;
};

// The entry columns of a SELECT id, mode, score, name, received_at.
BoardEntry readEntry(const Run& row) {
    // The place is not a column; callers work it out and fill it in.
    BoardEntry entry;
    entry.id = row.integer(0);
    entry.mode = int(row.integer(1));
    entry.score = int32_t(row.integer(2));
    entry.name = row.text(3);
    entry.receivedAt = row.integer(4);
    return entry;
}

} // namespace

// One SQLite handle with its prepared statements, for one thread at a time. The InTransaction
// methods expect the caller to have begun a transaction and to end it.
class SqliteStorage::Connection {
public:
    static std::unique_ptr<Connection> open(const std::string& path, std::string& error) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(
            path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // Owned before rc is checked, because a failed open usually still gives a handle that must
        // be closed. The handle is null only when SQLite could not allocate it, and then the
        // message comes from rc.
        Database db(raw);
        if (rc != SQLITE_OK) {
            error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            return nullptr;
        }
        // Set before the first statements, so that creating the schema can wait for another
        // connection's write too.
        sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
        char* message = nullptr;
        // WAL is remembered by the file, but synchronous belongs to the connection and has to be
        // set on each one.
        if (sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                         &message) != SQLITE_OK ||
            sqlite3_exec(db.get(), Schema, nullptr, nullptr, &message) != SQLITE_OK) {
            error = message ? message : sqlite3_errmsg(db.get());
            sqlite3_free(message);
            return nullptr;
        }
        auto connection = std::unique_ptr<Connection>(new Connection(std::move(db)));
        // Comes after the schema: a statement naming a missing table cannot be prepared.
        if (!connection->prepareAll(error)) return nullptr;
        return connection;
    }

    // BEGIN IMMEDIATE takes the write lock at once, so the wait for another writer happens here
    // and no other write can fall between the insert and the counts.
    bool begin() { return Run(m_beginWrite).done(); }
    bool beginRead() { return Run(m_beginRead).done(); }
    bool commit() { return Run(m_commit).done(); }
    void rollback() {
        // Autocommit is on when no transaction is open, for instance after SQLite rolled back by
        // itself on an error; ROLLBACK would then fail.
        if (!sqlite3_get_autocommit(m_db.get())) Run(m_rollback).done();
    }
    // A file connection does not drop away as a server's can.
    [[nodiscard]] bool usable() const { return true; }

    // Inside a transaction: the entry and whether it is new.
    std::optional<Submission> submitInTransaction(const NewResult& result) {
        Submission submission;
        {
            Run insert(m_insert);
            insert.bind(1, result.code)
                .bind(2, result.mode)
                .bind(3, result.score)
                .bind(4, result.name)
                .bind(5, result.receivedAt);
            if (!insert.done()) return std::nullopt;
            // 1 for a new row, 0 when ON CONFLICT skipped it. Read it before another write on this
            // connection changes the count.
            submission.inserted = sqlite3_changes(m_db.get()) == 1;
        }
        {
            // Read back rather than built from the input: for a known code this gives the entry as
            // first stored, with its own id and time.
            Run byCode(m_byCode);
            byCode.bind(1, result.code);
            if (byCode.step() != SQLITE_ROW) return std::nullopt;
            submission.entry = readEntry(byCode);
        }
        const auto above = countAbove(submission.entry);
        const auto total = countBoard(submission.entry.mode);
        if (!above || !total) return std::nullopt;
        submission.entry.place = *above + 1;
        submission.total = *total;
        return submission;
    }

    std::optional<BoardPage> pageInTransaction(int mode, int64_t offset, int64_t limit) {
        BoardPage page;
        Run rows(m_page);
        rows.bind(1, mode).bind(2, limit).bind(3, offset);
        int rc;
        while ((rc = rows.step()) == SQLITE_ROW) {
            page.entries.push_back(readEntry(rows));
            // With offset 20 the first row makes the size 1 and gets place 21. This agrees with
            // countAbove because both rank by score, then id.
            page.entries.back().place = offset + int64_t(page.entries.size());
        }
        // An error ends the loop as well; without this check a cut-off page would pass for a whole
        // one.
        if (rc != SQLITE_DONE) return std::nullopt;
        const auto total = countBoard(mode);
        if (!total) return std::nullopt;
        page.total = *total;
        return page;
    }

    // SQLITE_DONE when stored, SQLITE_CONSTRAINT when the id is taken, or another error.
    int insertCard(const Card& card) {
        // Outside a transaction the insert commits by itself. addCard compares the code with plain
        // SQLITE_CONSTRAINT, so switching on extended result codes would break its retry.
        Run insert(m_addCard);
        insert.bind(1, card.id).bind(2, card.source).bind(3, card.message).bind(4, card.createdAt);
        return insert.step();
    }

    CardLookup card(std::string_view id) {
        CardLookup lookup;
        Run row(m_card);
        row.bind(1, id);
        const int rc = row.step();
        if (rc == SQLITE_ROW)
            lookup.card = Card{std::string(id), row.text(0), row.text(1), row.integer(2)};
        else if (rc != SQLITE_DONE)
            lookup.failed = true;
        return lookup;
    }

    bool ping() {
        Run ping(m_ping);
        return ping.step() == SQLITE_ROW;
    }

private:
    explicit Connection(Database db) : m_db(std::move(db)) {}

    bool prepareAll(std::string& error) {
        // Both entry queries must keep the column order readEntry expects. ON CONFLICT covers the
        // code only: a mode of 13 still fails the table's CHECK and is reported as an error.
        const std::pair<Statement*, const char*> statements[] = {
            {&m_beginWrite, "BEGIN IMMEDIATE"},
            {&m_beginRead, "BEGIN"},
            {&m_commit, "COMMIT"},
            {&m_rollback, "ROLLBACK"},
            {&m_insert,
             "INSERT INTO results (code, mode, score, name, received_at) VALUES (?1, ?2, ?3, ?4, ?5) "
             "ON CONFLICT (code) DO NOTHING"},
            {&m_byCode, "SELECT id, mode, score, name, received_at FROM results WHERE code = ?1"},
            {&m_above,
             "SELECT count(*) FROM results WHERE mode = ?1 AND (score > ?2 OR (score = ?2 AND id < ?3))"},
            {&m_total, "SELECT count(*) FROM results WHERE mode = ?1"},
            {&m_page, "SELECT id, mode, score, name, received_at FROM results WHERE mode = ?1 "
                      "ORDER BY score DESC, id LIMIT ?2 OFFSET ?3"},
            {&m_addCard, "INSERT INTO cards (id, source, message, created_at) VALUES (?1, ?2, ?3, ?4)"},
            {&m_card, "SELECT source, message, created_at FROM cards WHERE id = ?1"},
            {&m_ping, "SELECT 1"},
        };
        for (const auto& [statement, sql] : statements) {
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v3(m_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
                SQLITE_OK) {
                error = sqlite3_errmsg(m_db.get());
                return false;
            }
            statement->reset(raw);
        }
        return true;
    }

    // Counts the better scores and the equal ones with a lower id. With 500 (id 1), 300 (id 2) and
    // a new 300 (id 5), the count is 2 and the new entry's place is 3.
    std::optional<int64_t> countAbove(const BoardEntry& entry) {
        Run count(m_above);
        count.bind(1, entry.mode).bind(2, entry.score).bind(3, entry.id);
        if (count.step() != SQLITE_ROW) return std::nullopt;
        return count.integer(0);
    }

    std::optional<int64_t> countBoard(int mode) {
        Run count(m_total);
        count.bind(1, mode);
        // count(*) gives a row even for an empty board, with 0 in it, so no row means an error.
        if (count.step() != SQLITE_ROW) return std::nullopt;
        return count.integer(0);
    }

    // Declared before the statements, so that they are finalized before it closes.
    Database m_db;
    Statement m_beginWrite, m_beginRead, m_commit, m_rollback;
    Statement m_insert, m_byCode, m_above, m_total, m_page;
    Statement m_addCard, m_card, m_ping;
};

SqliteStorage::SqliteStorage(std::string path) : m_pool(std::move(path)) {}

SqliteStorage::Lease SqliteStorage::lease() {
    return m_pool.lease();
}
// Defined here, where Connection is complete; the header only declares it.
SqliteStorage::~SqliteStorage() = default;

std::unique_ptr<SqliteStorage> SqliteStorage::open(const std::string& path, std::string& error) {
    // Opening one connection now brings out a bad path or schema error with its message at the
    // start. It then goes to the pool for the first lease.
    auto first = Connection::open(path, error);
    if (!first) return nullptr;
    auto storage = std::unique_ptr<SqliteStorage>(new SqliteStorage(path));
    storage->m_pool.giveBack(std::move(first));
    return storage;
}

std::optional<Submission> SqliteStorage::submit(const NewResult& result) {
    std::optional<Submission> submission;
    {
        Lease connection = lease();
        if (!connection || !connection->begin()) return std::nullopt;
        submission = connection->submitInTransaction(result);
        if (!submission || !connection->commit()) return std::nullopt;
    }
    // The inner scope has ended the lease, so the listener can use the storage without this call
    // still holding a connection. A repeated code changed nothing and is not announced.
    if (submission->inserted && m_listener) m_listener(submission->entry.mode);
    return submission;
}

std::optional<BoardPage> SqliteStorage::board(int mode, int64_t offset, int64_t limit) {
    Lease connection = lease();
    if (!connection || !connection->beginRead()) return std::nullopt;
    auto page = connection->pageInTransaction(mode, offset, limit);
    if (!page || !connection->commit()) return std::nullopt;
    return page;
}

std::optional<Card> SqliteStorage::addCard(std::string_view source, std::string_view message,
                                           int64_t createdAt) {
    Lease connection = lease();
    if (!connection) return std::nullopt;
    // A taken id is as likely as guessing one; try again rather than fail.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto id = randomToken();
        if (!id) return std::nullopt;
        Card card{*id, std::string(source), std::string(message), createdAt};
        const int rc = connection->insertCard(card);
        if (rc == SQLITE_DONE) return card;
        // Only a constraint failure is worth another id; other errors end the attempts at once.
        if (rc != SQLITE_CONSTRAINT) return std::nullopt;
    }
    return std::nullopt;
}

CardLookup SqliteStorage::card(std::string_view id) {
    Lease connection = lease();
    // Marks the lookup as failed, which differs from an empty one, where no card has that id.
    if (!connection) return {true, std::nullopt};
    return connection->card(id);
}

bool SqliteStorage::healthy() {
    Lease connection = lease();
    return connection && connection->ping();
}
