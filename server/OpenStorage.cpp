/*
 * Chooses the storage by how the address begins and leaves opening it and the error text to that
 * storage's open.
 */
#include "server/OpenStorage.h"

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

bool isPostgresAddress(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<Storage> openStorage(const std::string& database, std::string& error) {
    if (isPostgresAddress(database)) return PostgresStorage::open(database, error);
    return SqliteStorage::open(database, error);
}
