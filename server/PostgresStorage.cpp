/*
 * Keeps results and cards in PostgreSQL and passes on changes made by other boards on the same
 * database. open() creates the tables on a connection of its own, then puts a first prepared
 * Connection into the pool; later operations lease a connection, run named statements on it and
 * report failure through their return value. submit() announces a new result with pg_notify inside
 * its transaction. listen() runs on its own thread with a separate connection and hands the
 * announced mode to m_listener, which is therefore called from that thread as well as from
 * submitting ones.
 */
#include "server/PostgresStorage.h"

#include "server/GameModes.h"
#include "server/RandomToken.h"

#include <array>
#include <charconv>
#include <chrono>
#include <libpq-fe.h>
#include <poll.h>

namespace {

// Running this again over existing tables changes nothing, which also means that a column edited
// here does not reach a database that already has the table. The inserts' ON CONFLICT clauses
// depend on the UNIQUE code and on the cards' primary key.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS results (
    id BIGSERIAL PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    mode SMALLINT NOT NULL CHECK (mode BETWEEN 1 AND 12),
    score INTEGER NOT NULL,
    name TEXT NOT NULL,
    received_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS results_by_place ON results (mode, score DESC, id);
CREATE TABLE IF NOT EXISTS cards (
    id TEXT PRIMARY KEY,
    source TEXT NOT NULL,
    message TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
)sql";

// Boards that start together would race to create the same tables; a lock held for the
// transaction that creates them lets one go first. The number is only ours.
constexpr const char* SchemaTransaction = "BEGIN; SELECT pg_advisory_xact_lock(7354120021);";
// The channel must be the one the "notify" statement names, or changes made by other boards go
// unheard.
constexpr const char* ListenStatement = "LISTEN marshfire_board";
// How often the listener looks whether it should stop, and how long it waits to reconnect.
constexpr int ListenSliceMs = 200;
constexpr std::chrono::seconds ReconnectPause{1};

struct ConnectionCloser {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
struct ResultClearer {
    void operator()(PGresult* result) const { PQclear(result); }
};
using PgConnection = std::unique_ptr<PGconn, ConnectionCloser>;
using PgResult = std::unique_ptr<PGresult, ResultClearer>;

// libpq ends its messages with a newline, which is cut off here. A null connection means that
// libpq could not allocate one.
std::string lastError(PGconn* connection) {
    std::string message = connection ? PQerrorMessage(connection) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

// The server's notices ("relation already exists, skipping") are not the board's to print.
void ignoreNotice(void*, const char*) {}

PgConnection connect(const std::string& address, std::string& error) {
    PgConnection connection(PQconnectdb(address.c_str()));
    // A failed attempt still yields an object that holds the error text. It is copied into error
    // before the smart pointer closes the connection.
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
        error = lastError(connection.get());
        return nullptr;
    }
    PQsetNoticeProcessor(connection.get(), ignoreNotice, nullptr);
    return connection;
}

// A fixed statement without values (transaction control, the schema, LISTEN).
bool execute(PGconn* connection, const char* sql) {
    const PgResult result(PQexec(connection, sql));
    const auto status = PQresultStatus(result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Values arrive as decimal text. A NULL, or text that does not begin with a number, reads as 0.
int64_t integer(const PGresult* result, int row, int column) {
    const char* text = PQgetvalue(result, row, column);
    int64_t value = 0;
    std::from_chars(text, text + PQgetlength(result, row, column), value);
    return value;
}

std::string text(const PGresult* result, int row, int column) {
    return std::string(PQgetvalue(result, row, column), size_t(PQgetlength(result, row, column)));
}

// Relies on the column order id, mode, score, name, received_at, which "by_code" and "page" share.
// The place is not a column, so the caller fills it in.
BoardEntry readEntry(const PGresult* result, int row) {
    BoardEntry entry;
    entry.id = integer(result, row, 0);
    entry.mode = int(integer(result, row, 1));
    entry.score = int32_t(integer(result, row, 2));
    entry.name = text(result, row, 3);
    entry.receivedAt = integer(result, row, 4);
    return entry;
}

struct Prepared {
    const char* name;
    const char* sql;
};

// run() finds these by name, so a renamed entry must be renamed at its calls too. "above" and
// "page" must rank alike, higher score first and then lower id; otherwise the place submit()
// reports would differ from the one on the board page.
constexpr std::array<Prepared, 9> Statements = {{
    {"insert", "INSERT INTO results (code, mode, score, name, received_at) VALUES ($1, $2, $3, $4, $5) "
               "ON CONFLICT (code) DO NOTHING"},
    {"by_code", "SELECT id, mode, score, name, received_at FROM results WHERE code = $1"},
    {"above", "SELECT count(*) FROM results WHERE mode = $1 AND (score > $2 OR (score = $2 AND id < $3))"},
    {"total", "SELECT count(*) FROM results WHERE mode = $1"},
    {"page", "SELECT id, mode, score, name, received_at FROM results WHERE mode = $1 "
             "ORDER BY score DESC, id LIMIT $2 OFFSET $3"},
    {"notify", "SELECT pg_notify('marshfire_board', $1)"},
    {"add_card", "INSERT INTO cards (id, source, message, created_at) VALUES ($1, $2, $3, $4) "
                 "ON CONFLICT (id) DO NOTHING"},
    {"card", "SELECT source, message, created_at FROM cards WHERE id = $1"},
    {"ping", "SELECT 1"},
}};

} // namespace

// One database session. Prepared statements belong to the session that made them, so each
// Connection prepares the whole list before it is handed out.
class PostgresStorage::Connection {
public:
    static std::unique_ptr<Connection> open(const std::string& address, std::string& error) {
        PgConnection connection = connect(address, error);
        if (!connection) return nullptr;
        for (const Prepared& p : Statements) {
            const PgResult result(PQprepare(connection.get(), p.name, p.sql, 0, nullptr));
            if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
                error = lastError(connection.get());
                return nullptr;
            }
        }
        return std::unique_ptr<Connection>(new Connection(std::move(connection)));
    }

    // Reports what libpq last saw without asking the server, so a connection that broke while idle
    // still counts as usable.
    [[nodiscard]] bool usable() const { return PQstatus(m_connection.get()) == CONNECTION_OK; }
    bool begin() { return execute(m_connection.get(), "BEGIN"); }
    // At the default isolation level each statement would take a snapshot of its own, and a result
    // inserted between two of them would make them disagree.
    bool beginReadOnly() {
        return execute(m_connection.get(), "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    }
    bool commit() { return execute(m_connection.get(), "COMMIT"); }
    // Sends nothing when no transaction is open. A transaction that has already failed is not idle
    // and is ended here as well.
    void rollback() {
        if (PQtransactionStatus(m_connection.get()) != PQTRANS_IDLE) execute(m_connection.get(), "ROLLBACK");
    }

    // A prepared statement with its values as text; null when it failed. Text holding a zero byte
    // cannot be sent and is refused.
    PgResult run(const char* statement, std::initializer_list<std::string_view> values) {
        // libpq needs text values to end in a zero byte, which a string_view does not promise,
        // hence the copies.
        std::vector<std::string> copies;
        copies.reserve(values.size());
        for (const std::string_view v : values) {
            if (v.find('\0') != std::string_view::npos) return nullptr;
            copies.emplace_back(v);
        }
        std::vector<const char*> pointers;
        // Taken only once copies is complete: growing it could move the strings and leave earlier
        // pointers dangling.
        for (const std::string& c : copies) pointers.push_back(c.c_str());
        PgResult result(PQexecPrepared(m_connection.get(), statement, int(pointers.size()), pointers.data(),
                                       nullptr, nullptr, 0));
        // A null result counts as PGRES_FATAL_ERROR, so it takes the same way out as a failed
        // statement.
        const auto status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) return nullptr;
        return result;
    }

    // Empty when the statement failed, which differs from a count of 0: count(*) over no rows
    // still returns one row.
    std::optional<int64_t> count(const char* statement, std::initializer_list<std::string_view> values) {
        const PgResult result = run(statement, values);
        if (!result || PQntuples(result.get()) != 1) return std::nullopt;
        return integer(result.get(), 0, 0);
    }

private:
    explicit Connection(PgConnection connection) : m_connection(std::move(connection)) {}
    PgConnection m_connection;
};

PostgresStorage::PostgresStorage(std::string address) : m_pool(std::move(address)) {}

PostgresStorage::Lease PostgresStorage::lease() {
    return m_pool.lease();
}

PostgresStorage::~PostgresStorage() {
    // The thread uses this object's members, so it must end before they are destroyed. Its waits
    // last one slice of 200 ms, after which it sees the flag; an attempt to connect can take
    // longer.
    m_stopping = true;
    if (m_listening.joinable()) m_listening.join();
}

std::unique_ptr<PostgresStorage> PostgresStorage::open(const std::string& address, std::string& error) {
    {
        const PgConnection setup = connect(address, error);
        if (!setup) return nullptr;
        // All three must run on this one connection, since the lock and the new tables belong to
        // one transaction. If a step fails, closing setup discards the transaction and frees the
        // lock.
        if (!execute(setup.get(), SchemaTransaction) || !execute(setup.get(), Schema) ||
            !execute(setup.get(), "COMMIT")) {
            error = lastError(setup.get());
            return nullptr;
        }
    }
    // Comes after the tables exist, because statements that name them could not be prepared
    // before. It also brings a faulty statement to light at start-up.
    auto first = Connection::open(address, error);
    if (!first) return nullptr;
    auto storage = std::unique_ptr<PostgresStorage>(new PostgresStorage(address));
    storage->m_pool.giveBack(std::move(first));
    return storage;
}

void PostgresStorage::setChangeListener(ChangeListener listener) {
    m_listener = std::move(listener);
    // Started only after m_listener is set, because listen() calls it as soon as it is connected;
    // joinable() keeps it to one thread.
    if (!m_listening.joinable()) m_listening = std::thread([this] { listen(); });
}

void PostgresStorage::listen() {
    PgConnection connection;
    while (!m_stopping) {
        if (!connection) {
            std::string error;
            connection = connect(m_pool.address(), error);
            // LISTEN comes before the refresh of every mode below. In the other order, a change
            // made between the two would be neither refreshed nor announced.
            if (!connection || !execute(connection.get(), ListenStatement)) {
                connection.reset();
                // One second in five slices of 200 ms, so that the destructor need not wait for
                // the whole pause.
                for (auto waited = std::chrono::milliseconds(0); waited < ReconnectPause && !m_stopping;
                     waited += std::chrono::milliseconds(ListenSliceMs))
                    std::this_thread::sleep_for(std::chrono::milliseconds(ListenSliceMs));
                continue;
            }
            // Whatever changed while nobody listened is unknown: every board may be stale.
            for (int mode = FirstMode; mode <= LastMode; ++mode) m_listener(mode);
        }
        pollfd p{PQsocket(connection.get()), POLLIN, 0};
        // A timeout is no error: the loop goes on to PQnotifies, which also picks up notices that
        // arrived together with an earlier answer. Readable input that cannot be consumed means a
        // lost connection, and the next round connects again.
        if (::poll(&p, 1, ListenSliceMs) > 0 && !PQconsumeInput(connection.get())) {
            connection.reset();
            continue;
        }
        while (PGnotify* notice = PQnotifies(connection.get())) {
            int mode = 0;
            const std::string_view payload = notice->extra ? notice->extra : "";
            // payload points into notice, so the mode is read before PQfreemem releases it.
            std::from_chars(payload.data(), payload.data() + payload.size(), mode);
            PQfreemem(notice);
            // A payload that is not a valid mode is passed on as 0 instead of being dropped, so
            // the listener must accept 0.
            m_listener(isMode(mode) ? mode : 0);
        }
        if (PQstatus(connection.get()) != CONNECTION_OK) connection.reset();
    }
}

std::optional<Submission> PostgresStorage::submit(const NewResult& r) {
    Submission submission;
    {
        // The inner block ends the lease before m_listener runs, so a listener that reads the
        // board does not find this connection still taken.
        Lease connection = lease();
        if (!connection || !connection->begin()) return std::nullopt;
        const std::string mode = std::to_string(r.mode);
        const PgResult inserted = connection->run(
            "insert", {r.code, mode, std::to_string(r.score), r.name, std::to_string(r.receivedAt)});
        if (!inserted) return std::nullopt;
        // ON CONFLICT DO NOTHING succeeds with "0" rows for a code already stored, so a repeat is
        // not a failure.
        submission.inserted = std::string_view(PQcmdTuples(inserted.get())) == "1";
        // Reads the row back in both cases: a new one for the id it was given, a repeated one for
        // the score, name and time first stored.
        const PgResult stored = connection->run("by_code", {r.code});
        if (!stored || PQntuples(stored.get()) != 1) return std::nullopt;
        submission.entry = readEntry(stored.get(), 0);
        const auto above = connection->count(
            "above", {mode, std::to_string(submission.entry.score), std::to_string(submission.entry.id)});
        const auto total = connection->count("total", {mode});
        if (!above || !total) return std::nullopt;
        // With 900, 700 and 700 on the board, the later 700 has two results above it and takes
        // place 3.
        submission.entry.place = *above + 1;
        submission.total = *total;
        // PostgreSQL delivers the notice only on commit, so other boards do not hear of a result
        // they cannot read yet.
        if (submission.inserted && !connection->run("notify", {mode})) return std::nullopt;
        if (!connection->commit()) return std::nullopt;
    }
    // Tells this board at once, without waiting for the notice. Its own listening thread receives
    // that notice too, so the listener may run twice for one result.
    if (submission.inserted && m_listener) m_listener(submission.entry.mode);
    return submission;
}

std::optional<BoardPage> PostgresStorage::board(int mode, int64_t offset, int64_t limit) {
    Lease connection = lease();
    // One snapshot for the rows and the count.
    if (!connection || !connection->beginReadOnly()) return std::nullopt;
    BoardPage page;
    const std::string m = std::to_string(mode);
    const PgResult rows = connection->run("page", {m, std::to_string(limit), std::to_string(offset)});
    const auto total = connection->count("total", {m});
    // Rows are read after the commit, which works because a PGresult holds the whole answer on the
    // client's side.
    if (!rows || !total || !connection->commit()) return std::nullopt;
    for (int i = 0; i < PQntuples(rows.get()); ++i) {
        page.entries.push_back(readEntry(rows.get(), i));
        // Places count on from the offset: the first row at offset 50 is place 51. An offset past
        // the end gives no entries but still the total.
        page.entries.back().place = offset + i + 1;
    }
    page.total = *total;
    return page;
}

std::optional<Card> PostgresStorage::addCard(std::string_view source, std::string_view message,
                                             int64_t createdAt) {
    Lease connection = lease();
    if (!connection) return std::nullopt;
    // A taken id is as likely as guessing one; try again rather than fail.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto id = randomToken();
        if (!id) return std::nullopt;
        // A single statement commits by itself, so no transaction is opened. A taken id changes
        // "0" rows and leads to another token, while a failed statement ends the attempts at once.
        const PgResult result =
            connection->run("add_card", {*id, source, message, std::to_string(createdAt)});
        if (!result) return std::nullopt;
        if (std::string_view(PQcmdTuples(result.get())) == "1")
            return Card{*id, std::string(source), std::string(message), createdAt};
    }
    return std::nullopt;
}

CardLookup PostgresStorage::card(std::string_view id) {
    Lease connection = lease();
    // The first field tells a failure from an unknown id: {true, nothing} when the database could
    // not answer, {false, nothing} when it holds no such card.
    if (!connection) return {true, std::nullopt};
    const PgResult result = connection->run("card", {id});
    if (!result) return {true, std::nullopt};
    if (PQntuples(result.get()) == 0) return {false, std::nullopt};
    return {false, Card{std::string(id), text(result.get(), 0, 0), text(result.get(), 0, 1),
                        integer(result.get(), 0, 2)}};
}

bool PostgresStorage::healthy() {
    Lease connection = lease();
    // Makes a real round trip, because usable() alone would not notice a server that has gone
    // away.
    return connection && connection->run("ping", {}) != nullptr;
}
