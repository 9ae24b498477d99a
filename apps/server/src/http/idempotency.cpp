/*
 * Derives the two values a replay check compares: a key chosen by the client, and a SHA-256 digest
 * of the body with its keys sorted. The pipeline looks the key up among stored answers and hands
 * the result to decide_replay with the digest.
 */
#include "http/idempotency.hpp"

#include <algorithm>
#include <vector>

#include "common/crypto.hpp"
#include "common/text.hpp"

namespace qalamor::server::http {

std::optional<std::string> idempotency_key_of(const request& req) {
  // The header wins over the body; one holding only blanks counts as absent.
  const std::string_view header = text::trim(req.header("idempotency-key"));
  if (!header.empty()) return std::string(header);
  if (!req.body_json.is_object()) return std::nullopt;
  for (const char* name : {"id", "request_id"}) {
    const auto it = req.body_json.find(name);
    // An empty or non-string value is passed over, so {"id": 7, "request_id": "a"} yields "a".
    if (it != req.body_json.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
      return it->get<std::string>();
  }
  return std::nullopt;
}

namespace {

// The same value with object keys in byte order at every level, so that key order never
// makes two documents differ. Request bodies are at most 64 levels deep (pipeline.hpp).
json sorted_keys(const json& v) {
  if (v.is_array()) {
    json out = json::array();
    // Element order is kept: [1,2] and [2,1] are different documents.
    for (const auto& item : v) out.push_back(sorted_keys(item));
    return out;
  }
  if (!v.is_object()) return v;
  std::vector<std::pair<std::string, const json*>> items;
  for (const auto& [k, item] : v.items()) items.emplace_back(k, &item);
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  json out = json::object();
  for (const auto& [k, item] : items) out[k] = sorted_keys(*item);
  return out;
}

}  // namespace

std::string document_fingerprint(const json& body) {
  json doc = body;
  if (doc.is_object()) {
    for (auto it = doc.begin(); it != doc.end();) {
      // erase returns the following iterator, so only a kept member advances the loop.
      if (it.key().rfind("confirm_", 0) == 0) it = doc.erase(it);
      else ++it;
    }
  }
  return crypto::sha256_hex(dump(sorted_keys(doc)));
}

replay_decision decide_replay(const std::optional<db::stored_answer>& stored, const std::string& fingerprint) {
  if (!stored) return replay_decision::run;
  return stored->fingerprint == fingerprint ? replay_decision::replay : replay_decision::conflict;
}

}  // namespace qalamor::server::http
