#pragma once
// Numbered schema migrations, compiled in from migrations/NNNN_name.sql. They are
// append-only: an applied migration is never edited (its checksum is kept and checked), a
// change is a new file with the next number.
#include <span>
#include <string_view>

#include "db/database.hpp"

namespace qalamor::server::db {

struct migration {
  int version;
  std::string_view name;
  std::string_view sql;
};

std::span<const migration> embedded_migrations();

// Applies what is missing, each migration in its own transaction; returns how many ran.
// Fails with "schema_newer" on a database written by a newer server and with
// "migration_changed" when an applied migration's text differs from the compiled one.
result<int> migrate(database& db, std::span<const migration> migrations = embedded_migrations());

}  // namespace qalamor::server::db
