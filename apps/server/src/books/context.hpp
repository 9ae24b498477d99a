#pragma once
// What every operation of the books works with: the connection of the caller's write (or
// read) transaction, the company, the time and who acts. Nothing here commits: a document,
// its journal entry and its stock movements are written on `db` and stand or fall with the
// caller's transaction.
#include <cstdint>
#include <string>

#include "db/database.hpp"
#include "domain/money.hpp"
#include "http/problem.hpp"
#include "shared/result.hpp"

namespace qalamor::server::books {

struct context {
  db::connection& db;
  std::string company_id;
  std::int64_t now = 0;        // ms since the epoch
  std::string user_id;         // empty for writes of the service itself (demo data)
  std::string user_label;      // shown as who created or edited an entry
  std::string currency = "JOD";
};

template <class T>
using outcome = result<T, http::problem>;

// A storage failure as the problem a handler answers.
inline http::problem storage(const error& e) {
  http::problem p = http::from_db_error(e);
  p.note = e.detail;
  return p;
}

// A sum of stored amounts that does not fit: refused rather than shown wrapped around. Every
// posting is capped, so the books meet this only far beyond any real company.
inline http::problem sum_too_large() { return http::business_rule("AMOUNT_TOO_LARGE", domain::amount_cap_message); }

}  // namespace qalamor::server::books
