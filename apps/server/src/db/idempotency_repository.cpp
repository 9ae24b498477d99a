/*
 * Reads, upserts and deletes rows keyed by scope, route and key, where age is judged by created_at
 * alone; a save over an existing key rewrites that time, so the answer's life starts again.
 */
#include "db/idempotency_repository.hpp"

namespace qalamor::server::db {

result<std::optional<stored_answer>> idempotency_repository::find(std::string_view scope, std::string_view route,
                                                                  std::string_view key, std::int64_t not_before) {
  // An expired row that purge has not reached yet is filtered out here and reads the same as no
  // row. One stored exactly at not_before is still returned.
  auto found = c_.query(
      "SELECT fingerprint, status, body FROM idempotency_keys WHERE scope = $1 AND route = $2 AND idem_key = $3 "
      "AND created_at >= $4",
      {std::string(scope), std::string(route), std::string(key), not_before});
  if (!found) return found.error();
  if (found->empty()) return std::optional<stored_answer>{};
  const row& r = found->front();
  return std::optional<stored_answer>{stored_answer{text(r[0]), static_cast<int>(integer(r[1])), text(r[2])}};
}

result<void> idempotency_repository::save(std::string_view scope, std::string_view route, std::string_view key,
                                          const stored_answer& a, std::int64_t now) {
  auto r = c_.execute(
      "INSERT INTO idempotency_keys (scope, route, idem_key, fingerprint, status, body, created_at) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (scope, route, idem_key) DO UPDATE SET "
      "fingerprint = excluded.fingerprint, status = excluded.status, body = excluded.body, "
      "created_at = excluded.created_at",
      {std::string(scope), std::string(route), std::string(key), a.fingerprint, std::int64_t{a.status}, a.body, now});
  if (!r) return r.error();
  return ok;
}

result<std::int64_t> idempotency_repository::purge(std::int64_t before, std::int64_t limit) {
  // The order and the limit pick the rowids in the inner select. The strict comparison complements
  // the one in find: given the same cut-off, a row is either findable or purgeable.
  return c_.execute(
      "DELETE FROM idempotency_keys WHERE rowid IN (SELECT rowid FROM idempotency_keys WHERE created_at < $1 "
      "ORDER BY created_at LIMIT $2)",
      {before, limit});
}

}  // namespace qalamor::server::db
