#pragma once
// Safe retries of creates. A create whose body carries `id` or `request_id` (or that sends
// an Idempotency-Key header) is answered once; a repeat with the same key and the same
// document gets the stored answer instead of a second record. Only successful answers are
// stored, so a retry after a failure is a fresh attempt. The document is compared without
// its confirmation flags (confirm_negative, confirm_large_change, ...), so confirming is not
// a different document; a key that succeeded and comes back with a different document is
// refused with 409 idempotency_conflict. Answers are kept for idempotency_keep_hours of the
// configuration (24 by default): a retry later than that is a fresh create.
#include <optional>
#include <string>

#include "common/json.hpp"
#include "db/idempotency_repository.hpp"
#include "http/request.hpp"

namespace qalamor::server::http {

inline constexpr std::size_t max_idempotency_key_length = 200;
// Stored answers older than the keeping time removed per create (a few times the intake of one).
inline constexpr std::int64_t idempotency_purge_batch = 4;

// The key of a create, or nothing when the request carries none.
std::optional<std::string> idempotency_key_of(const request& req);

// Digest of the document without its top-level "confirm_" flags.
std::string document_fingerprint(const json& body);

enum class replay_decision { run, replay, conflict };
replay_decision decide_replay(const std::optional<db::stored_answer>& stored, const std::string& fingerprint);

}  // namespace qalamor::server::http
