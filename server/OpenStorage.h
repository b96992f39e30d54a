#pragma once

#include "server/Storage.h"

#include <memory>
#include <string>

// The storage a --db value names: a postgresql:// or postgres:// address opens PostgreSQL,
// anything else is an SQLite file. Empty with a message in error when it cannot be opened.
[[nodiscard]] std::unique_ptr<Storage> openStorage(const std::string& database, std::string& error);
// True for the addresses that name PostgreSQL.
[[nodiscard]] bool isPostgresAddress(std::string_view database);
