// Problem bodies and the identity service's error shape.
#include <gtest/gtest.h>

#include "http/problem.hpp"

namespace qalamor::server::http {
namespace {

// Each row pairs a problem with the Arabic text its body must carry. Rows written with a literal
// pin the wording itself; the 415 row calls default_detail_ar, so it only checks that render uses
// the same source. The teapot row gives no detail and a status without a text of its own, so the
// general message must fill in.
TEST(problem_body, always_carries_title_detail_ar_code_request_id_and_fields) {
  struct row {
    problem p;
    std::string detail;
  };
  const row rows[] = {
      {not_found(), "لم نجد ما تبحث عنه. ربما حُذف أو يتبع شركة أخرى."},
      {unauthorized("token_missing"), "انتهت الجلسة. سجّل الدخول من جديد."},
      {unsupported_media_type(), default_detail_ar(415)},
      {internal_error(), "حدث خطأ في الخادم. أعد المحاولة بعد قليل."},
      {problem{418, "teapot"}, "حدث خطأ غير متوقع. أعد المحاولة."},
      {business_rule("already_posted", "القيد مرحَّل."), "القيد مرحَّل."},
  };
  for (const auto& r : rows) {
    const response res = render(r.p, error_style::problem_body, "req-1");
    EXPECT_EQ(res.status, r.p.status);
    // rfind with position 0 is a prefix test, so a charset parameter after the media type doesn't
    // fail the row.
    EXPECT_EQ(res.content_type.rfind("application/problem+json", 0), 0u);
    const json body = parse_json(res.body);
    EXPECT_EQ(body["detail_ar"], r.detail) << r.p.code;
    EXPECT_EQ(body["code"], r.p.code);
    EXPECT_EQ(body["request_id"], "req-1");
    EXPECT_TRUE(body["title"].is_string());
    EXPECT_TRUE(body["fields"].is_array());
  }
}

// Every kind of refusal the engines answer becomes one status; the code, texts, fields and
// extras pass as they are, and a retry wait becomes the Retry-After header.
TEST(problem_body, every_refusal_kind_maps_to_its_status_code_and_headers) {
  struct row {
    domain::refusal r;
    int status;
    std::string code;
    std::string retry_after;  // empty: no header
  };
  const row rows[] = {
      {domain::malformed("bad_cursor", "x"), 400, "bad_cursor", ""},
      {domain::result_too_large(), 400, "result_too_large", ""},
      {domain::invalid_fields({{"name_ar", "مطلوب"}}), 422, "validation_failed", ""},
      {domain::invalid("jofotara_rejected", "رُفض"), 422, "jofotara_rejected", ""},
      {domain::forbidden(), 403, "forbidden", ""},
      {domain::not_found(), 404, "not_found", ""},
      {domain::conflict("company_incomplete", "ناقص"), 409, "company_incomplete", ""},
      {domain::idempotency_conflict(), 409, "idempotency_conflict", ""},
      {domain::business_rule("retry_too_soon", "انتظر").retry_after(240), 409, "business_rule", "240"},
      {domain::too_many("jofotara_rate_limited", "انتظر").retry_after(60), 429, "jofotara_rate_limited", "60"},
      {domain::unavailable(), 503, "busy", "1"},
      {domain::internal_error(), 500, "internal_error", ""},
  };
  for (const auto& r : rows) {
    // The refusal converts to a problem on assignment; that conversion is what the table tests,
    // with render only making the result readable.
    const problem p = r.r;
    const response res = render(p, error_style::problem_body, "req-1");
    EXPECT_EQ(res.status, r.status) << r.code;
    const json body = parse_json(res.body);
    EXPECT_EQ(body["code"], r.code);
    EXPECT_EQ(body["status"], r.status);
    // A refusal built without a text falls back to the default of its status; one with a text
    // keeps it.
    EXPECT_EQ(body["detail_ar"], r.r.detail_ar.empty() ? default_detail_ar(r.status) : r.r.detail_ar) << r.code;
    // Left empty when no Retry-After header is found, so the rows that expect "" also prove that
    // the header is absent.
    std::string retry;
    for (const auto& [name, value] : res.headers)
      if (name == "Retry-After") retry = value;
    EXPECT_EQ(retry, r.retry_after) << r.code;
  }
  // For a business rule the caller's own code moves to "reason", while "code" stays the general
  // "business_rule". Members added through with() land at the top level of the body, but note must
  // not reach the client.
  domain::refusal rule = domain::business_rule("PERIOD_LOCKED", "مقفلة");
  rule.with("closed_through", "2026-06-30");
  rule.note = "for the log";
  const json body = parse_json(render(problem(rule), error_style::problem_body, "r").body);
  EXPECT_EQ(body["reason"], "PERIOD_LOCKED");
  EXPECT_EQ(body["closed_through"], "2026-06-30");
  EXPECT_FALSE(body.contains("note"));
  EXPECT_EQ(
      parse_json(render(problem(domain::invalid_fields({{"a", "b"}})), error_style::problem_body, "r").body)["fields"],
      parse_json(R"([{"path":"a","message":"b"}])"));
}

TEST(problem_body, lists_fields_and_extra_members) {
  // Field paths are free text to the renderer: a plain name and an indexed path such as
  // lines[0].quantity come out unchanged and in the order given.
  problem p = invalid_fields({{"name_ar", "مطلوب"}, {"lines[0].quantity", "bad"}});
  p.with("reason", "x");
  const json body = parse_json(render(p, error_style::problem_body, "r").body);
  EXPECT_EQ(body["status"], 422);
  EXPECT_EQ(body["fields"],
            parse_json(R"([{"path":"name_ar","message":"مطلوب"},{"path":"lines[0].quantity","message":"bad"}])"));
  EXPECT_EQ(body["reason"], "x");
  const json rule = parse_json(render(business_rule("locked", "مقفل"), error_style::problem_body, "r").body);
  EXPECT_EQ(rule["code"], "business_rule");
  EXPECT_EQ(rule["reason"], "locked");
}

// The identity shape differs from the problem body: "code" is the numeric status, the string code
// moves to "error_code" and the English text becomes "msg". The whole object is compared, so an
// extra member such as request_id would fail.
TEST(problem_body, is_written_for_the_identity_client_under_auth) {
  problem p{400, "invalid_credentials", "", "Invalid login credentials"};
  p.with_header("Retry-After", "7");
  const response res = render(p, error_style::identity, "r");
  const json body = parse_json(res.body);
  EXPECT_EQ(body, parse_json(R"({"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"})"));
  // The header was set as "Retry-After" and is read in lower case, so the lookup must ignore case.
  EXPECT_EQ(res.header("retry-after"), "7");
}

TEST(problem_body, keeps_invalid_utf8_from_breaking_the_answer) {
  // The byte 0xff can't occur in valid UTF-8. Only the body's being parseable JSON is required;
  // what stands in for the byte is left open.
  problem p = invalid_fields({{std::string("na\xff me"), "bad"}});
  const response res = render(p, error_style::problem_body, "r");
  EXPECT_FALSE(parse_json(res.body).is_discarded());
}

}  // namespace
}  // namespace qalamor::server::http
