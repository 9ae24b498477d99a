#pragma once
// A storage failure as a refusal: busy storage is `unavailable`, a taken unique key a
// `conflict`, anything else a fault of ours.
#include "db/database.hpp"
#include "domain/refusal.hpp"

namespace qalamor::server::db {

inline domain::refusal storage_refusal(const error& e) {
  if (e.code == busy) return domain::unavailable();
  if (e.code == conflict) return domain::conflict("conflict", "هذا السجل موجود من قبل.");
  return domain::internal_error();
}

}  // namespace qalamor::server::db
