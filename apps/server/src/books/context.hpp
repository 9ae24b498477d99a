#pragma once
// What every operation of the books works with: the connection of the caller's write (or
// read) transaction, the company, the time and who acts. Nothing here commits: a document,
// its journal entry and its stock movements are written on `db` and stand or fall with the
// caller's transaction.
#include <cstdint>
#include <string>

#include "db/database.hpp"
#include "db/storage_refusal.hpp"
#include "domain/money.hpp"
#include "domain/refusal.hpp"
#include "shared/result.hpp"

namespace qalamor::server::books {

struct context {
  db::connection& db;
  std::string company_id;
  std::int64_t now = 0;    // ms since the epoch
  std::string user_id;     // empty for writes of the service itself (demo data)
  std::string user_label;  // shown as who created or edited an entry
  std::string currency = "JOD";
};

template <class T>
using outcome = domain::outcome<T>;

// A storage failure as the operation's refusal, its detail kept for the log.
inline domain::refusal storage(const error& e) {
  domain::refusal r = db::storage_refusal(e);
  r.note = e.detail;
  return r;
}

// A sum of stored amounts that does not fit: refused rather than shown wrapped around. Every
// posting is capped, so the books meet this only far beyond any real company.
inline domain::refusal sum_too_large() { return domain::business_rule("AMOUNT_TOO_LARGE", domain::amount_cap_message); }

}  // namespace qalamor::server::books
