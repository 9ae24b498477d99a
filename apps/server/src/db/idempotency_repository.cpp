#include "db/idempotency_repository.hpp"

namespace qalamor::server::db {

result<std::optional<stored_answer>> idempotency_repository::find(std::string_view scope, std::string_view route,
                                                                  std::string_view key) {
  auto found = c_.query(
      "SELECT fingerprint, status, body FROM idempotency_keys WHERE scope = $1 AND route = $2 AND idem_key = $3",
      {std::string(scope), std::string(route), std::string(key)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<stored_answer>{};
  const row& r = found->front();
  return std::optional<stored_answer>{stored_answer{text(r[0]), static_cast<int>(integer(r[1])), text(r[2])}};
}

result<void> idempotency_repository::save(std::string_view scope, std::string_view route, std::string_view key,
                                          const stored_answer& a, std::int64_t now) {
  auto r = c_.execute(
      "INSERT INTO idempotency_keys (scope, route, idem_key, fingerprint, status, body, created_at) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7)",
      {std::string(scope), std::string(route), std::string(key), a.fingerprint, std::int64_t{a.status}, a.body, now});
  if (!r) return r.error();
  return ok;
}

}  // namespace qalamor::server::db
