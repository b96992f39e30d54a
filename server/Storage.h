#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the board keeps its entries and greeting cards: one small interface with an embedded
// implementation (SqliteStorage) and a shared-database one (PostgresStorage). Every operation is
// safe to call from many threads at once. Failures are results: an empty optional or false means
// the database could not be reached or refused the operation, never that something was missing.

// A result on its way in. The code is kept with the entry: the same code twice is one entry.
struct NewResult {
    std::string code;
    int mode = 0;
    int32_t score = 0;
    std::string name;
    int64_t receivedAt = 0; // seconds since the epoch
};

struct BoardEntry {
    int64_t id = 0;
    int mode = 0;
    int32_t score = 0;
    std::string name;
    int64_t receivedAt = 0;
    int64_t place = 0; // 1 for the best; entries with equal scores are placed in the order they came
};

// What storing a result did, and where its entry stands on its board.
struct Submission {
    BoardEntry entry;      // the stored entry, with its place
    bool inserted = false; // false: the code was there already, nothing changed
    int64_t total = 0;     // entries on that board
};

struct BoardPage {
    std::vector<BoardEntry> entries; // best first
    int64_t total = 0;               // entries on the whole board
};

// A greeting card: who or what it came from (a player's name or a result line), a short message
// and when it was written.
struct Card {
    std::string id; // made by the storage: long, random, not guessable
    std::string source;
    std::string message;
    int64_t createdAt = 0;
};

struct CardLookup {
    bool failed = false;      // the database could not be asked
    std::optional<Card> card; // empty when there is no card of that id
};

class Storage {
public:
    virtual ~Storage() = default;

    // Stores the result unless its code is stored already. Atomic: a crash leaves either the whole
    // entry or none.
    [[nodiscard]] virtual std::optional<Submission> submit(const NewResult& result) = 0;
    // The entries of one board from offset on, at most limit of them, best first.
    [[nodiscard]] virtual std::optional<BoardPage> board(int mode, int64_t offset, int64_t limit) = 0;

    // Stores a new card and returns it with its id.
    [[nodiscard]] virtual std::optional<Card> addCard(std::string_view source, std::string_view message,
                                                      int64_t createdAt) = 0;
    [[nodiscard]] virtual CardLookup card(std::string_view id) = 0;

    // True when the database answers.
    [[nodiscard]] virtual bool healthy() = 0;
    // "sqlite" or "postgresql".
    [[nodiscard]] virtual std::string_view kind() const = 0;

    // Called with the mode of a board that changed, after the change is committed, from any thread;
    // on a shared database also for changes other board processes made. Set it once, before use.
    using ChangeListener = std::function<void(int mode)>;
    virtual void setChangeListener(ChangeListener listener) = 0;
};
