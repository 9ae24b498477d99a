// The pieces of the idempotency machinery; the pipeline_test runs it end to end.
#include <gtest/gtest.h>

#include "http/idempotency.hpp"

namespace qalamor::server::http {
namespace {

// A retry may send its keys in another order, or add top-level confirm flags, and must still match
// the first request. Any real change, such as q going from 1 to 2, must give a different
// fingerprint.
TEST(idempotency, fingerprints_ignore_key_order_and_confirmation_flags) {
  const json a = parse_json(R"({"id":"k1","lines":[{"q":1}],"total":5})");
  const json reordered = parse_json(R"({"total":5,"lines":[{"q":1}],"id":"k1"})");
  const json confirmed =
      parse_json(R"({"id":"k1","lines":[{"q":1}],"total":5,"confirm_negative":true,"confirm_large_change":true})");
  const json changed = parse_json(R"({"id":"k1","lines":[{"q":2}],"total":5})");
  const json nested_flag = parse_json(R"({"id":"k1","lines":[{"q":1,"confirm_x":true}],"total":5})");
  EXPECT_EQ(document_fingerprint(a), document_fingerprint(reordered));
  EXPECT_EQ(document_fingerprint(a), document_fingerprint(confirmed));
  EXPECT_NE(document_fingerprint(a), document_fingerprint(changed));
  EXPECT_NE(document_fingerprint(a), document_fingerprint(nested_flag));  // only top-level flags
}

TEST(idempotency, decides_run_replay_or_conflict) {
  const std::string fp = document_fingerprint(json{{"id", "k"}});
  // With nothing stored the request runs. A stored answer with the same fingerprint is replayed,
  // and one with another fingerprint means the key was reused for a different document, which is a
  // conflict.
  EXPECT_EQ(decide_replay(std::nullopt, fp), replay_decision::run);
  EXPECT_EQ(decide_replay(db::stored_answer{fp, 201, "{}"}, fp), replay_decision::replay);
  EXPECT_EQ(decide_replay(db::stored_answer{"other", 201, "{}"}, fp), replay_decision::conflict);
}

TEST(idempotency, takes_the_key_from_the_header_or_the_body) {
  struct row {
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::optional<std::string> want;
  };
  // The header wins over the body, and "id" comes before "request_id" unless it is empty. A
  // numeric id gives no key, and a body of JSON null must give none without failing.
  const row rows[] = {
      {{}, R"({"id":"a"})", "a"},
      {{}, R"({"request_id":"b"})", "b"},
      {{}, R"({"id":"","request_id":"c"})", "c"},
      {{}, R"({"id":7})", std::nullopt},
      {{}, R"({"name":"x"})", std::nullopt},
      {{{"idempotency-key", "h"}}, R"({"id":"a"})", "h"},
      {{}, "null", std::nullopt},
  };
  for (const auto& r : rows) {
    request req;
    req.headers = r.headers;
    req.body_json = parse_json(r.body);
    EXPECT_EQ(idempotency_key_of(req), r.want) << r.body;
  }
}

}  // namespace
}  // namespace qalamor::server::http
