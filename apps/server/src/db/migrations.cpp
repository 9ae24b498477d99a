/*
 * Brings the schema up to date and records each step in schema_migrations. It creates that table
 * if needed, reads the applied versions with their checksums, and refuses a database whose highest
 * version exceeds the last one known. Then it walks the list in order, checking the migrations
 * already applied and running the others.
 */
#include "db/migrations.hpp"

#include <chrono>
#include <map>

#include "common/crypto.hpp"

namespace qalamor::server::db {

result<int> migrate(database& db, std::span<const migration> migrations) {
  auto created = db.transact(tx_mode::write, [](connection& c) -> result<tx_end> {
    auto r = c.execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations ("
        " version INTEGER PRIMARY KEY, name TEXT NOT NULL, checksum TEXT NOT NULL, applied_at BIGINT NOT NULL)");
    if (!r) return r.error();
    return tx_end::commit;
  });
  if (!created) return created.error();

  std::map<int, std::string> applied;
  auto read = db.transact(tx_mode::read, [&](connection& c) -> result<tx_end> {
    auto rows = c.query("SELECT version, checksum FROM schema_migrations ORDER BY version");
    if (!rows) return rows.error();
    for (const auto& r : *rows) applied[static_cast<int>(integer(r[0]))] = text(r[1]);
    // Nothing was written, so a rollback is enough to end the read.
    return tx_end::rollback;
  });
  if (!read) return read.error();

  // The last element is taken as the highest version, so the list must be in ascending order. With
  // 1 to 3 known and 4 applied, 4 > 3 stops here before any script runs.
  const int known = migrations.empty() ? 0 : migrations.back().version;
  if (!applied.empty() && applied.rbegin()->first > known)
    return error{"schema_newer",
                 "the database was written by a newer server (schema " + std::to_string(applied.rbegin()->first) + ")"};

  int ran = 0;
  for (const auto& m : migrations) {
    const std::string checksum = crypto::sha256_hex(m.sql);
    if (auto it = applied.find(m.version); it != applied.end()) {
      if (it->second != checksum)
        return error{"migration_changed",
                     "migration " + std::to_string(m.version) + "_" + std::string(m.name) + " was edited after it ran"};
      continue;
    }
    // The script and its row commit together, so a failed script leaves no record and is tried
    // again on the next call. Migrations committed earlier in the loop stay applied.
    auto step = db.transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
      if (auto r = c.execute_script(m.sql); !r)
        return error{r.error().code, std::to_string(m.version) + "_" + std::string(m.name) + ": " + r.error().detail};
      const auto now =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
      auto r = c.execute("INSERT INTO schema_migrations (version, name, checksum, applied_at) VALUES ($1, $2, $3, $4)",
                         {std::int64_t{m.version}, std::string(m.name), checksum, std::int64_t{now}});
      if (!r) return r.error();
      return tx_end::commit;
    });
    if (!step) return step.error();
    ++ran;
  }
  return ran;
}

}  // namespace qalamor::server::db
