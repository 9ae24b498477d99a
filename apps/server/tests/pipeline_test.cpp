// The /v1 conventions through the whole pipeline, in process: CORS, problem bodies, body
// rules, the token and session checks, company scope and permissions, the new-system gate,
// idempotent creates and one transaction per write request.
#include <gtest/gtest.h>

#include "db/companies_repository.hpp"
#include "http/field_reader.hpp"
#include "routes/sales_common.hpp"
#include "support/test_stack.hpp"

namespace qalamor::server::testing {
namespace {

using http::handler_result;
using http::request;
using http::response;
using http::services;

// Sends requests through the complete pipeline and checks the rules shared by the /v1 routes
// rather than one route's results. The fixture sets up company a with four roles and company b
// with an outsider, so a path can be tried by someone who may, someone who may not and someone who
// is no member. Time moves by advance_ms, which lets the tests reach token expiry and the end of
// the idempotency period without waiting. The later tests add routes of their own to count handler
// runs and to fail after a write, then read the state back through ordinary requests.
class pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = t.add_user("owner@a.example");
    cashier = t.add_user("cashier@a.example");
    accountant = t.add_user("accountant@a.example");
    custom = t.add_user("custom@a.example");
    outsider = t.add_user("owner@b.example");
    a = t.add_company("شركة أ");
    b = t.add_company("شركة ب");
    t.add_member(a, owner, "owner");
    t.add_member(a, cashier, "cashier");
    t.add_member(a, accountant, "accountant");
    t.add_member(a, custom, "custom", std::vector<std::string>{"settings.view", "invoices.create"});
    t.add_member(b, outsider, "owner");
  }
  std::string settings_path(const std::string& company) { return "/v1/companies/" + company + "/settings/company"; }

  test_stack t;
  std::string owner, cashier, accountant, custom, outsider, a, b;
};

TEST_F(pipeline, answers_preflights_for_the_two_ui_origins_only) {
  struct row {
    std::string origin;
    int status;
    std::string allow_origin;
  };
  const row rows[] = {
      {"qalamor://localhost", 204, "qalamor://localhost"},
      {"http://127.0.0.1:5173", 204, "http://127.0.0.1:5173"},
      {"qalamor://localhost/", 403, ""},
      {"http://localhost:5173", 403, ""},
      {"https://evil.example", 403, ""},
  };
  for (const auto& r : rows) {
    auto res = t.call("OPTIONS", "/v1/me", nullptr,
                      {{"origin", r.origin},
                       {"access-control-request-method", "POST"},
                       {"access-control-request-headers", "authorization,content-type"}});
    EXPECT_EQ(res.status, r.status) << r.origin;
    EXPECT_EQ(res.header("Access-Control-Allow-Origin"), r.allow_origin) << r.origin;
    // Refused preflights carry a request id as well.
    EXPECT_FALSE(res.header("x-request-id").empty());
    if (r.status == 204) {
      // A browser drops the real request if a header it wants to send is missing from this list,
      // so each one the UI uses has to be named.
      const std::string headers = res.header("Access-Control-Allow-Headers");
      for (const char* h : {"authorization", "content-type", "apikey", "x-client", "x-client-info",
                            "x-supabase-api-version", "idempotency-key"})
        EXPECT_NE(headers.find(h), std::string::npos) << h;
      EXPECT_NE(res.header("Access-Control-Allow-Methods").find("PATCH"), std::string::npos);
    }
  }
  auto get = t.call("GET", "/v1/meta/app-config", nullptr, {{"origin", "qalamor://localhost"}});
  EXPECT_EQ(get.header("Access-Control-Allow-Origin"), "qalamor://localhost");
  EXPECT_EQ(get.header("Access-Control-Expose-Headers"), "x-request-id, Content-Disposition, Retry-After");
  // A foreign origin does not fail a plain GET. The answer only lacks the allow header, and the
  // browser then keeps it from the calling page.
  auto foreign = t.call("GET", "/v1/meta/app-config", nullptr, {{"origin", "https://evil.example"}});
  EXPECT_EQ(foreign.status, 200);
  EXPECT_EQ(foreign.header("Access-Control-Allow-Origin"), "");
}

TEST_F(pipeline, every_failure_is_a_problem_body_with_detail_ar_and_request_id) {
  const auto o = t.sign_in("owner@a.example");
  const auto c = t.sign_in("cashier@a.example");
  // Well-formed JSON, 100 arrays deep: it is the depth that gets it refused as invalid_json.
  const auto deep = std::string(100, '[') + std::string(100, ']');
  // Small texts whose parsed trees would weigh many times their length.
  std::string many = "[";
  // The bound is inclusive, so the array holds max_json_values + 1 empty objects and passes the
  // limit on its elements alone.
  for (std::size_t i = 0; i <= http::max_json_values; ++i) many += i ? ",{}" : "{}";
  many += "]";
  // The filler alone fills the limit and the text around it adds 16 bytes, so the body is just too
  // long.
  const std::string heavy = R"({"device_id":")" + std::string(http::json_body_limit, 'x') + R"("})";
  const std::string a_settings = settings_path(a);
  struct row {
    std::string method, path, body, content_type;
    std::string token;
    int status;
    std::string code;
  };
  // A company the user does not belong to and one that does not exist give the same 404, while a
  // member who lacks the permission gets 403. An unknown path is 404, a known path with the wrong
  // method 405.
  const row rows[] = {
      {"GET", "/v1/me", "", "", "", 401, "token_missing"},
      {"GET", "/v1/me", "", "", "not-a-token", 401, "token_invalid"},
      {"GET", "/v1/nowhere", "", "", o.access, 404, "not_found"},
      {"DELETE", "/v1/me", "", "", o.access, 405, "method_not_allowed"},
      {"POST", "/v1/me/session/claim", "device_id=x", "application/x-www-form-urlencoded", o.access, 415,
       "unsupported_media_type"},
      {"POST", "/v1/me/session/claim", R"({"device_id":"x")", "application/json", o.access, 400, "invalid_json"},
      {"POST", "/v1/me/session/claim", deep, "application/json", o.access, 400, "invalid_json"},
      {"POST", "/v1/me/session/claim", many, "application/json", o.access, 413, "payload_too_large"},
      {"POST", "/v1/me/session/claim", heavy, "application/json", o.access, 413, "payload_too_large"},
      {"POST", "/v1/me/session/claim", R"({"platform":"web"})", "application/json", o.access, 422, "validation_failed"},
      {"PATCH", a_settings, R"({"name_ar":"  "})", "application/json", o.access, 422, "validation_failed"},
      {"GET", settings_path(b), "", "", o.access, 404, "not_found"},
      {"GET", "/v1/companies/no-such-company/settings/company", "", "", o.access, 404, "not_found"},
      {"GET", a_settings, "", "", c.access, 403, "forbidden"},
  };
  for (const auto& r : rows) {
    header_list headers;
    if (!r.token.empty()) headers = bearer(r.token);
    // Set only where the row names a type, so the rows without a body send no content type.
    if (!r.content_type.empty()) headers.emplace_back("content-type", r.content_type);
    auto res = t.call_raw(r.method, r.path, r.body, headers);
    EXPECT_EQ(res.status, r.status) << r.method << " " << r.path << " " << res.raw.body;
    EXPECT_EQ(res.body["code"], r.code) << r.path;
    ASSERT_TRUE(res.body["detail_ar"].is_string()) << r.path;
    EXPECT_FALSE(res.body["detail_ar"].get<std::string>().empty());
    EXPECT_TRUE(res.body["fields"].is_array());
    // The id in the body must be the one in the header, so either can be used to find the request.
    EXPECT_EQ(res.body["request_id"], res.header("x-request-id")) << r.path;
    // Compares the start only, which leaves room for a parameter such as a charset.
    EXPECT_EQ(res.raw.content_type.rfind("application/problem+json", 0), 0u);
  }
}

TEST_F(pipeline, validation_failures_name_their_fields) {
  const auto o = t.sign_in("owner@a.example");
  // Three different faults in one request: a wrong type, a field that cannot be changed here and a
  // required text left empty. All three must come back together, and since arrays compare in
  // order, their sequence is checked too.
  auto res = t.call("PATCH", settings_path(a), {{"name_ar", ""}, {"name", 5}, {"logo_url", "x"}}, bearer(o.access));
  ASSERT_EQ(res.status, 422);
  EXPECT_EQ(res.body["fields"], parse_json(R"([
    {"path":"name","message":"قيمة غير صالحة"},
    {"path":"logo_url","message":"لا يُعدَّل هذا الحقل من هنا"},
    {"path":"name_ar","message":"مطلوب"}])"));
}

// admit() decides from the method, path, headers and declared length, before a body is read. Where
// it admits a request it also returns the number of bytes the body may have.
TEST_F(pipeline, admits_a_body_from_the_head_alone) {
  const auto o = t.sign_in("owner@a.example");
  // length is nullopt when the size is not declared. limit matters only in admitted rows.
  struct row {
    std::string method, path;
    header_list headers;
    std::optional<std::size_t> length;
    int refused;  // 0: admitted
    std::size_t limit;
  };
  const std::string logo = "/v1/companies/" + a + "/branding/logo";
  // The token is checked before the size: 30 MiB without a valid one is 401, while 2 MiB with one
  // is 413. An undeclared length is admitted under the ordinary limit. The logo route allows 10
  // MiB plus 64 KiB, that is 10,551,296 bytes, so 5 MiB passes and 11 MiB does not. The preflight
  // is admitted with a limit of 0.
  const row rows[] = {
      {"POST", "/v1/me/session/claim", {}, 30u << 20, 401, 0},
      {"POST", "/v1/me/session/claim", bearer("e30.e30.x"), 30u << 20, 401, 0},
      {"POST", "/v1/me/session/claim", bearer(o.access), 2u << 20, 413, 0},
      {"POST", "/v1/me/session/claim", bearer(o.access), 100, 0, http::json_body_limit},
      {"POST", "/v1/me/session/claim", bearer(o.access), std::nullopt, 0, http::json_body_limit},
      {"POST", logo, bearer(o.access), 5u << 20, 0, (10u << 20) + (64u << 10)},
      {"POST", logo, bearer(o.access), 11u << 20, 413, 0},
      {"POST", "/v1/nowhere", bearer(o.access), 10, 404, 0},
      {"PUT", "/v1/me", bearer(o.access), 10, 405, 0},
      {"POST", "/auth/v1/token", {}, 10, 401, 0},
      {"POST", "/auth/v1/token", identity_headers(), 10, 0, http::json_body_limit},
      {"OPTIONS", "/v1/me", {}, std::nullopt, 0, 0},
  };
  for (const auto& r : rows) {
    http::request head;
    head.method = r.method;
    head.path = r.path;
    head.headers = r.headers;
    // Without an origin, a refusal would have no allow header to check, and a browser needs that
    // header to let the UI read an early refusal.
    head.headers.emplace_back("origin", "qalamor://localhost");
    const auto verdict = t.stack().pipeline().admit(head, r.length);
    // Stops the test on a mismatch, because the two branches below read different parts of the
    // verdict.
    ASSERT_EQ(verdict.refusal.has_value(), r.refused != 0) << r.method << " " << r.path;
    if (verdict.refusal) {
      EXPECT_EQ(verdict.refusal->status, r.refused) << r.path;
      EXPECT_FALSE(verdict.refusal->header("x-request-id").empty());
      EXPECT_EQ(verdict.refusal->header("Access-Control-Allow-Origin"), "qalamor://localhost");
    } else {
      EXPECT_EQ(verdict.body_limit, r.limit) << r.path;
    }
  }
}

TEST_F(pipeline, a_nul_in_any_text_is_a_field_error) {
  const auto o = t.sign_in("owner@a.example");
  struct row {
    std::string body, path;
  };
  // The check reaches every depth and reports the place, with array positions counted from 0: the
  // second line's n is extra.lines[1].n. A NUL inside a key has no usable path, so it is reported
  // with an empty one.
  const row rows[] = {
      {R"({"name_ar":"شركة\u0000أ"})", "name_ar"},
      {R"({"name_ar":"شركة","address":"\u0000"})", "address"},
      {R"({"name_ar":"شركة","extra":{"lines":[{"n":"a"},{"n":"b\u0000"}]}})", "extra.lines[1].n"},
      {R"({"name_ar":"شركة","x\u0000":1})", ""},
  };
  for (const auto& r : rows) {
    // The lambda runs on the spot and adds the content type to the bearer headers.
    auto res = t.call_raw("PATCH", settings_path(a), r.body, [&] {
      auto h = bearer(o.access);
      h.emplace_back("content-type", "application/json");
      return h;
    }());
    ASSERT_EQ(res.status, 422) << r.body;
    // Compares the whole array, so the NUL must be the only error reported.
    EXPECT_EQ(res.body["fields"], json::array({{{"path", r.path}, {"message", http::nul_text_message}}})) << r.body;
  }
  // The second body held a valid name_ar next to the bad address. The old name still standing
  // shows that a refused request changes none of its fields.
  EXPECT_EQ(t.call("GET", settings_path(a), nullptr, bearer(o.access)).body["name_ar"], "شركة أ");

  // The field reader refuses it too, for texts it is given outside a request body.
  const json note{{"note", std::string("a\0b", 3)}};
  http::field_reader reader(note);
  // Three characters are well under the maximum of 100, so length cannot be the reason for the
  // refusal.
  EXPECT_FALSE(reader.text("note", 100));
  EXPECT_EQ(reader.errors().front().message, http::nul_text_message);
}

TEST_F(pipeline, tokens_expire_and_newer_claimed_sign_ins_replace_older_sessions) {
  const auto first = t.sign_in("owner@a.example");
  ASSERT_EQ(t.claim(first, "laptop").status, 204);
  EXPECT_EQ(t.call("GET", "/v1/me", nullptr, bearer(first.access)).status, 200);

  // Puts the second sign-in a second later, so there is no doubt which session is newer.
  t.advance_ms(1000);
  const auto second = t.sign_in("owner@a.example");
  // Not yet claimed: the first session still works, the newer one too.
  EXPECT_EQ(t.call("GET", "/v1/me", nullptr, bearer(first.access)).status, 200);
  EXPECT_EQ(t.call("GET", "/v1/me", nullptr, bearer(second.access)).status, 200);
  // Claiming, not signing in, is what ends the older session.
  ASSERT_EQ(t.claim(second, "phone").status, 204);

  auto replaced = t.call("GET", "/v1/me", nullptr, bearer(first.access));
  EXPECT_EQ(replaced.status, 401);
  // Has its own code, distinct from token_expired, and a text that speaks of another device.
  EXPECT_EQ(replaced.body["code"], "session_replaced");
  EXPECT_NE(replaced.body["detail_ar"].get<std::string>().find("جهاز آخر"), std::string::npos);
  // A replaced session cannot claim its way back.
  EXPECT_EQ(t.claim(first, "laptop").body["code"], "session_replaced");
  EXPECT_EQ(t.call("GET", "/v1/me", nullptr, bearer(second.access)).status, 200);
  // Another user's sessions are untouched.
  const auto other = t.sign_in("cashier@a.example");
  EXPECT_EQ(t.call("GET", "/v1/me", nullptr, bearer(other.access)).status, 200);

  // A full hour after the second sign-in. That session was never replaced, so the refusal is for
  // age alone.
  t.advance_ms(3600 * 1000);
  auto expired = t.call("GET", "/v1/me", nullptr, bearer(second.access));
  EXPECT_EQ(expired.status, 401);
  EXPECT_EQ(expired.body["code"], "token_expired");
}

TEST_F(pipeline, me_lists_companies_with_permissions_only_for_custom_roles) {
  // The false leaves this company off the new system, which shows below as enabled false and, for
  // its owner, can_switch true.
  const std::string c2 = t.add_company("شركة ج", false);
  t.advance_ms(1);  // companies are listed in the order the user joined them
  t.add_member(c2, owner, "owner");
  auto me = t.call("GET", "/v1/me", nullptr, bearer(t.sign_in("owner@a.example").access));
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.body["user"]["email"], "owner@a.example");
  EXPECT_EQ(me.body["user"]["full_name"], "مستخدم owner@a.example");
  ASSERT_EQ(me.body["companies"].size(), 2u);
  const json& first = me.body["companies"][0];
  EXPECT_EQ(first["id"], a);
  EXPECT_EQ(first["role"], "owner");
  // The key is absent for a built-in role, not null or empty, whereas modules is present and null.
  EXPECT_FALSE(first.contains("permissions"));
  EXPECT_TRUE(first["modules"].is_null());
  EXPECT_EQ(first["v2"], parse_json(R"({"enabled":true,"can_switch":false})"));
  // Checks presence only, since several of these may be null for a company that has not filled
  // them in.
  for (const char* key : {"name", "name_ar", "city", "logo_url", "currency", "tax_number", "is_sales_tax_registered",
                          "gross_pricing", "default_tax_rate", "use_warehouse_in_sales", "jofotara_linked", "address"})
    EXPECT_TRUE(first.contains(key)) << key;
  EXPECT_EQ(me.body["companies"][1]["v2"], parse_json(R"({"enabled":false,"can_switch":true})"));

  auto custom_me = t.call("GET", "/v1/me", nullptr, bearer(t.sign_in("custom@a.example").access));
  // The list comes back as it was stored, in the same order.
  EXPECT_EQ(custom_me.body["companies"][0]["permissions"], json::array({"settings.view", "invoices.create"}));
}

TEST_F(pipeline, company_settings_follow_the_permission_table) {
  struct row {
    std::string email;
    int get, patch;
  };
  // The cashier is a member without settings.view and gets 403; the owner of company b is no
  // member and gets 404 for both methods.
  const row rows[] = {
      {"owner@a.example", 200, 200},   {"accountant@a.example", 200, 403},  // settings.view only
      {"custom@a.example", 200, 403},                                       // its own list: settings.view
      {"cashier@a.example", 403, 403}, {"owner@b.example", 404, 404},  // another company's record does not exist for it
  };
  for (const auto& r : rows) {
    const auto s = t.sign_in(r.email);
    // These sign-ins are not claimed, so the owner can sign in again further down without ending a
    // session.
    EXPECT_EQ(t.call("GET", settings_path(a), nullptr, bearer(s.access)).status, r.get) << r.email;
    EXPECT_EQ(t.call("PATCH", settings_path(a), {{"phone", "+962 700"}}, bearer(s.access)).status, r.patch) << r.email;
  }
  const auto o = t.sign_in("owner@a.example");
  t.advance_ms(5000);
  // The surrounding spaces are trimmed from the name. name_ar is not in the body and keeps its
  // value, so a PATCH touches only what it is sent.
  auto changed =
      t.call("PATCH", settings_path(a), {{"name", "  Alpha Co  "}, {"website", "https://a.example"}}, bearer(o.access));
  ASSERT_EQ(changed.status, 200);
  EXPECT_EQ(changed.body["name"], "Alpha Co");
  EXPECT_EQ(changed.body["name_ar"], "شركة أ");
  auto read = t.call("GET", settings_path(a), nullptr, bearer(o.access));
  // The PATCH answer must equal a fresh read in full, so a client can use it without asking again.
  EXPECT_EQ(read.body, changed.body);
  EXPECT_EQ(read.body["currency"], "JOD");
}

TEST_F(pipeline, a_company_off_this_system_answers_only_its_status_and_switch) {
  const std::string v1 = t.add_company("شركة قديمة", false);
  t.add_member(v1, owner, "owner");
  t.add_member(v1, cashier, "cashier");
  const auto o = t.sign_in("owner@a.example");
  const auto c = t.sign_in("cashier@a.example");
  const std::string base = "/v1/companies/" + v1;

  auto gated = t.call("GET", settings_path(v1), nullptr, bearer(o.access));
  EXPECT_EQ(gated.status, 403);
  EXPECT_EQ(gated.body["code"], "v2_not_enabled");
  EXPECT_EQ(gated.body["can_switch"], true);
  // The cashier lacks settings.view, yet the answer carries can_switch: the gate speaks before the
  // permission check does.
  EXPECT_EQ(t.call("GET", settings_path(v1), nullptr, bearer(c.access)).body["can_switch"], false);

  // The status is open to a member who may not switch, and viewer_role tells the caller's own
  // role.
  auto status = t.call("GET", base + "/v2-status", nullptr, bearer(c.access));
  ASSERT_EQ(status.status, 200);
  EXPECT_EQ(
      status.body,
      parse_json(
          R"({"enabled":false,"can_switch":false,"blockers":[],"self_switch_open":true,"viewer_role":"cashier"})"));

  auto not_owner = t.call("POST", base + "/v2-switch", {{"enabled", true}}, bearer(c.access));
  EXPECT_EQ(not_owner.status, 403);
  // A refused value leaves the company as it was, so the switch below is still the first one.
  EXPECT_EQ(t.call("POST", base + "/v2-switch", {{"enabled", "yes"}}, bearer(o.access)).status, 422);
  auto switched = t.call("POST", base + "/v2-switch", {{"enabled", true}}, bearer(o.access));
  ASSERT_EQ(switched.status, 200);
  EXPECT_EQ(switched.body["enabled"], true);
  // Switching on twice is harmless; only going back is refused, with 409.
  EXPECT_EQ(t.call("POST", base + "/v2-switch", {{"enabled", true}}, bearer(o.access)).status, 200);
  auto back = t.call("POST", base + "/v2-switch", {{"enabled", false}}, bearer(o.access));
  EXPECT_EQ(back.status, 409);
  EXPECT_EQ(back.body["code"], "business_rule");
  EXPECT_EQ(back.body["reason"], "switch_is_final");
  // The same request that met the gate at the start now goes through.
  EXPECT_EQ(t.call("GET", settings_path(v1), nullptr, bearer(o.access)).status, 200);
}

TEST(pipeline_app_config, serves_support_number_and_desktop_versions_without_sign_in) {
  test_stack t;
  // Sent without a token, so the route must not ask for one.
  auto res = t.call("GET", "/v1/meta/app-config");
  ASSERT_EQ(res.status, 200);
  EXPECT_EQ(res.body["support_whatsapp"], "962790000000");
  for (const char* os : {"windows", "macos", "linux"}) {
    EXPECT_EQ(res.body["desktop"][os]["min_shell_version"], "0.0.0");
    EXPECT_EQ(res.body["desktop"][os]["download_url"], "https://qalamor.app/download");
  }
}

// A create route of the tests' own: it counts how often it really runs and asks for a
// confirmation before a negative amount.
struct notes_route {
  // Shared, because the handler keeps a copy of the pointer while the test reads the same count
  // through the struct.
  std::shared_ptr<int> runs = std::make_shared<int>(0);
  void add(http::router& r) {
    auto counter = runs;
    r.add({"POST", "/v1/companies/{company_id}/notes",
           [counter](const request& req, services&) -> handler_result {
             const json& body = req.body_json;
             // Comes before the counter, so an attempt that lacks confirmation does not count as a
             // run.
             if (body.value("amount", 0) < 0 && !body.value("confirm_negative", false))
               return http::business_rule("negative_amount", "المبلغ سالب. أكّد للمتابعة.");
             // Counted before answering, so "run" is the number of the run that produced the
             // answer; a replay shows the old number.
             ++*counter;
             return response::of_json(json{{"run", *counter}, {"text", body.value("text", "")}}, 201);
           },
           http::access::company, "invoices.create", false, true});
    // Writes, then fails: the write must not survive.
    r.add({"POST", "/v1/companies/{company_id}/rename-then-fail",
           [](const request& req, services& s) -> handler_result {
             // Works on a copy of the whole profile, since update_profile takes all of it and the
             // other fields have to keep their values.
             auto p = req.company->company.profile;
             p.name = "renamed";
             if (!db::companies_repository(s.db()).update_profile(req.company->company.id, p, s.now()))
               return http::internal_error();
             return http::business_rule("after_write", "فشل بعد الكتابة.");
           },
           http::access::company, "settings.company"});
    // Writes, then answers a refusal itself: the write stands.
    r.add({"POST", "/v1/companies/{company_id}/rename-then-refuse",
           [](const request& req, services& s) -> handler_result {
             auto p = req.company->company.profile;
             p.name = "renamed";
             if (!db::companies_repository(s.db()).update_profile(req.company->company.id, p, s.now()))
               return http::internal_error();
             // Returns a finished response instead of an error. The pipeline therefore commits,
             // where the route above, returning the same kind of refusal as an error, is rolled
             // back.
             return routes::answered_refusal(req,
                                             domain::business_rule("after_write", "رُفض بعد الكتابة.").retry_after(5));
           },
           http::access::company, "settings.company"});
    // Open access, so the throw is reached without a user or a company.
    r.add({"GET", "/v1/throws", [](const request&, services&) -> handler_result { throw std::runtime_error("boom"); },
           http::access::open});
  }
};

TEST(pipeline_idempotency, replays_successes_and_treats_failures_and_confirmations_as_new_attempts) {
  notes_route notes;
  // The second argument adds the test's own routes to the stack's router. notes is declared first
  // and so outlives the stack that refers to it.
  test_stack t({}, [&](http::router& r) { notes.add(r); });
  const auto owner = t.add_user("o@x.example");
  const auto c = t.add_company("شركة");
  t.add_member(c, owner, "owner");
  const auto s = t.sign_in("o@x.example");
  const std::string path = "/v1/companies/" + c + "/notes";
  // The id in the body serves as the idempotency key, and the negative amount makes the first
  // attempt ask for confirmation.
  const json doc{{"id", "note-1"}, {"text", "hello"}, {"amount", -5}};
  json confirmed = doc;
  confirmed["confirm_negative"] = true;
  json different = confirmed;
  different["text"] = "other";

  struct step {
    json body;
    int status;
    std::string code;
    int runs;
  };
  // runs is the total after the step. It stays at 0 for the refusal, which is not stored, then at
  // 1 through the replays and the conflict, and rises again only for the sends without an id.
  const step steps[] = {
      {doc, 409, "business_rule", 0},               // needs confirmation; nothing stored
      {confirmed, 201, "", 1},                      // a new attempt, runs
      {confirmed, 201, "", 1},                      // repeated: the stored answer
      {doc, 201, "", 1},                            // differs only by the flag: same document
      {different, 409, "idempotency_conflict", 1},  // same key, other document
      {json{{"text", "no key"}}, 201, "", 2},       // no key: every send runs
      {json{{"text", "no key"}}, 201, "", 3},
  };
  int n = 0;
  for (const auto& st : steps) {
    auto res = t.call("POST", path, st.body, bearer(s.access));
    EXPECT_EQ(res.status, st.status) << "step " << n;
    if (!st.code.empty()) {
      EXPECT_EQ(res.body["code"], st.code) << "step " << n;
    }
    EXPECT_EQ(*notes.runs, st.runs) << "step " << n;
    // Steps 2 and 3 are the replays: they repeat the answer of run 1 and say so in a header.
    if (n == 2 || n == 3) {
      EXPECT_EQ(res.body["run"], 1);
      EXPECT_EQ(res.header("Idempotent-Replayed"), "true");
    }
    ++n;
  }
  // The key is per company: the same id in another company is its own create.
  const auto c2 = t.add_company("شركة 2");
  t.add_member(c2, owner, "owner");
  // Three runs came before, so 4 proves a fresh create; a replay across companies would have
  // answered 1.
  EXPECT_EQ(t.call("POST", "/v1/companies/" + c2 + "/notes", confirmed, bearer(s.access)).body["run"], 4);
}

TEST(pipeline_idempotency, keeps_answers_for_the_configured_time_and_purges_older_ones) {
  notes_route notes;
  test_stack t([](server_config& c) { c.idempotency_keep_hours = 2; }, [&](http::router& r) { notes.add(r); });
  const auto owner = t.add_user("o@x.example");
  const auto c = t.add_company("شركة");
  t.add_member(c, owner, "owner");
  auto s = t.sign_in("o@x.example");
  const std::string path = "/v1/companies/" + c + "/notes";
  // Takes the session by reference, so the sign-in further down is picked up without changing
  // this.
  const auto send = [&](const std::string& id) {
    return t.call("POST", path, json{{"id", id}, {"text", "t"}}, bearer(s.access));
  };
  // Counts the stored answers directly in the database. It starts from -1 so that a failed query
  // cannot pass for an empty table, and ends in a rollback because it only reads.
  const auto stored = [&] {
    std::int64_t n = -1;
    EXPECT_TRUE(t.stack().store().transact(db::tx_mode::read, [&](db::connection& conn) -> result<db::tx_end> {
      auto r = conn.query("SELECT COUNT(*) FROM idempotency_keys");
      if (!r) return r.error();
      n = db::integer((*r)[0][0]);
      return db::tx_end::rollback;
    }));
    return n;
  };
  // These are runs 1 to 10, with old-0 as run 1 and old-1 as run 2.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(send("old-" + std::to_string(i)).status, 201);
  // Two hours are 7,200,000 ms, so this stops one millisecond short of the limit, and the 2 ms
  // added later go one past it.
  t.advance_ms(2 * 3'600'000 - 1);
  s = t.sign_in("o@x.example");             // the first token has expired meanwhile
  EXPECT_EQ(send("old-0").body["run"], 1);  // still within the keeping time: replayed
  EXPECT_EQ(stored(), 10);
  t.advance_ms(2);
  EXPECT_EQ(send("old-1").body["run"], 11);  // past it: a fresh create under the same key
  EXPECT_EQ(send("old-1").body["run"], 11);  // which is kept again
  // Each create cleared a few of the old answers; a few more creates clear the rest.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(send("new-" + std::to_string(i)).status, 201);
  // The nine other old answers had to go within four creates. old-0 is among them, so replaying it
  // did not extend its time.
  EXPECT_EQ(stored(), 4);  // old-1 again and the three new ones
}

// Sets the two outcomes side by side: a refusal returned as an error undoes the rename, and one
// answered as a response keeps it.
TEST(pipeline_transactions,
     a_failed_write_request_leaves_nothing_an_answered_refusal_keeps_its_writes_and_a_throw_is_a_500) {
  notes_route notes;
  test_stack t({}, [&](http::router& r) { notes.add(r); });
  const auto owner = t.add_user("o@x.example");
  const auto c = t.add_company("شركة");
  t.add_member(c, owner, "owner");
  const auto s = t.sign_in("o@x.example");
  // Read before the failing call, to have the untouched name to compare with.
  const auto before = t.call("GET", "/v1/companies/" + c + "/settings/company", nullptr, bearer(s.access));
  auto failed = t.call("POST", "/v1/companies/" + c + "/rename-then-fail", json::object(), bearer(s.access));
  EXPECT_EQ(failed.status, 409);
  const auto after = t.call("GET", "/v1/companies/" + c + "/settings/company", nullptr, bearer(s.access));
  // The handler had already updated the name when it failed, so equality here means the
  // transaction was rolled back.
  EXPECT_EQ(after.body["name"], before.body["name"]);
  // A refusal the handler answers itself is the same problem, and its writes are committed.
  auto refused = t.call("POST", "/v1/companies/" + c + "/rename-then-refuse", json::object(), bearer(s.access));
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.body["reason"], "after_write");
  // An answered refusal gets the request id like any other problem, and its retry_after(5) becomes
  // the Retry-After header.
  EXPECT_EQ(refused.body["request_id"], refused.header("x-request-id"));
  EXPECT_EQ(refused.header("Retry-After"), "5");
  EXPECT_EQ(t.call("GET", "/v1/companies/" + c + "/settings/company", nullptr, bearer(s.access)).body["name"],
            "renamed");

  // The exception must end as an ordinary problem answer and not escape the pipeline.
  auto thrown = t.call("GET", "/v1/throws");
  EXPECT_EQ(thrown.status, 500);
  EXPECT_EQ(thrown.body["code"], "internal_error");
  EXPECT_EQ(thrown.body["request_id"], thrown.header("x-request-id"));
  // Stops here if nothing was logged, because back() on an empty log is undefined. The exception's
  // text is looked for in the log, while the client gets the general internal_error code.
  ASSERT_FALSE(t.log().empty());
  EXPECT_NE(t.log().back().find("boom"), std::string::npos);
}

}  // namespace
}  // namespace qalamor::server::testing
