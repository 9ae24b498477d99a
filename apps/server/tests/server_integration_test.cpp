// The service over a real loopback port, spoken to by an HTTP client.
#include <gtest/gtest.h>
#include <httplib.h>

#include "common/crypto.hpp"
#include "support/test_stack.hpp"

namespace qalamor::server::testing {
namespace {

class over_http : public ::testing::Test {
 protected:
  // The owner is a member of company but not of other, which is how a test reaches a company that
  // exists and is closed to the user. The port is asserted because the client is built on it.
  void SetUp() override {
    owner = t.add_user("owner@a.example");
    company = t.add_company("شركة أ");
    other = t.add_company("شركة ب");
    t.add_member(company, owner, "owner");
    server = std::make_unique<live_server>(t);
    ASSERT_GT(server->port(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
  }

  httplib::Headers identity() { return {{"apikey", test_key}, {"Authorization", std::string("Bearer ") + test_key}}; }
  httplib::Headers with_token(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

  // Leaves the status and headers of the answer in last_status and last_headers, where callers
  // must look, because a refused sign-in still returns its parsed body. With no answer at all the
  // expectation fails, null is returned and both fields keep their former values.
  json sign_in(const std::string& password = test_password) {
    auto res = client->Post("/auth/v1/token?grant_type=password", identity(),
                            dump(json{{"email", "owner@a.example"}, {"password", password}}), "application/json");
    EXPECT_TRUE(res);
    if (!res) return nullptr;
    last_status = res->status;
    last_headers = res->headers;
    return parse_json(res->body);
  }
  json refresh(const std::string& token) {
    auto res = client->Post("/auth/v1/token?grant_type=refresh_token", identity(), dump(json{{"refresh_token", token}}),
                            "application/json");
    last_status = res ? res->status : 0;
    return res ? parse_json(res->body) : json();
  }
  // 0 stands for no answer; it equals no HTTP status, so a lost connection fails the comparison in
  // the caller.
  int get_me(const std::string& token) {
    auto res = client->Get("/v1/me", with_token(token));
    return res ? res->status : 0;
  }

  // Members are destroyed in reverse order: the client goes before the server, and the server
  // before the stack it was built on. Keep the stack declared ahead of them.
  test_stack t;
  std::string owner, company, other;
  std::unique_ptr<live_server> server;
  std::unique_ptr<httplib::Client> client;
  int last_status = 0;
  httplib::Headers last_headers;
};

TEST_F(over_http, signs_in_refreshes_with_rotation_and_signs_out_by_scope) {
  const json first = sign_in();
  ASSERT_EQ(last_status, 200);
  const std::string access = first["access_token"];
  EXPECT_EQ(get_me(access), 200);

  const json rotated = refresh(first["refresh_token"]);
  ASSERT_EQ(last_status, 200);
  EXPECT_EQ(get_me(rotated["access_token"]), 200);
  refresh(first["refresh_token"]);
  EXPECT_EQ(last_status, 400);  // the old refresh token is used up

  // A second sign-in of the same user opens another session, so scope=others sent from it must end
  // the rotated one and leave itself working.
  const json second = sign_in();
  auto others = client->Post("/auth/v1/logout?scope=others", identity(), "", "application/json");
  ASSERT_TRUE(others);
  EXPECT_EQ(others->status, 403);  // the publishable key is not a user's token
  httplib::Headers as_second = identity();
  // Headers is a multimap: without the erase, emplace would add a second Authorization beside the
  // one with the key.
  as_second.erase("Authorization");
  as_second.emplace("Authorization", "Bearer " + second["access_token"].get<std::string>());
  others = client->Post("/auth/v1/logout?scope=others", as_second, "", "application/json");
  ASSERT_TRUE(others);
  EXPECT_EQ(others->status, 204);
  // This access token answered 200 before, so a sign-out takes effect at once and does not wait
  // for the token to run out.
  EXPECT_EQ(get_me(rotated["access_token"]), 401);
  EXPECT_EQ(get_me(second["access_token"]), 200);
  auto local = client->Post("/auth/v1/logout?scope=local", as_second, "", "application/json");
  EXPECT_EQ(local->status, 204);
  EXPECT_EQ(get_me(second["access_token"]), 401);
}

TEST_F(over_http, a_second_claim_replaces_the_first_session) {
  const json a = sign_in();
  const json b = sign_in();
  // Both sessions claim with the same device id and name, so what replaces the first is the second
  // claim, not a change of device. Signing in alone does not do it: a still claims with 204 after
  // b has signed in.
  const std::string claim = dump(json{{"device_id", "d"}, {"platform", "web"}, {"device_name", "Edge على Windows"}});
  EXPECT_EQ(client->Post("/v1/me/session/claim", with_token(a["access_token"]), claim, "application/json")->status,
            204);
  EXPECT_EQ(client->Post("/v1/me/session/claim", with_token(b["access_token"]), claim, "application/json")->status,
            204);
  auto res = client->Get("/v1/me", with_token(a["access_token"]));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 401);
  const json body = parse_json(res->body);
  EXPECT_EQ(body["code"], "session_replaced");
  EXPECT_NE(body["detail_ar"].get<std::string>().find("Edge على Windows"), std::string::npos);
  EXPECT_EQ(get_me(b["access_token"]), 200);
}

TEST_F(over_http, failures_carry_problem_bodies_and_request_ids) {
  const std::string token = sign_in()["access_token"];
  const std::string mine = "/v1/companies/" + company + "/settings/company";
  struct row {
    std::string method, path, body, type;
    int status;
    std::string code;
  };
  // The first two rows differ in media type: plain text is turned away with 415, while JSON with
  // an empty tax number reaches the field checks. A company the user does not belong to answers
  // with the same 404 and code as an unknown path.
  const row rows[] = {
      {"PATCH", mine, R"({"tax_number":""})", "application/json", 422, "validation_failed"},
      {"PATCH", mine, "tax_number=", "text/plain", 415, "unsupported_media_type"},
      {"GET", "/v1/companies/" + other + "/settings/company", "", "", 404, "not_found"},
      {"GET", "/v1/unknown", "", "", 404, "not_found"},
  };
  for (const auto& r : rows) {
    httplib::Result res = r.method == "GET" ? client->Get(r.path, with_token(token))
                                            : client->Patch(r.path, with_token(token), r.body, r.type.c_str());
    ASSERT_TRUE(res) << r.path;
    EXPECT_EQ(res->status, r.status) << r.path;
    const json body = parse_json(res->body);
    EXPECT_EQ(body["code"], r.code);
    EXPECT_FALSE(body["detail_ar"].get<std::string>().empty());
    EXPECT_EQ(body["request_id"], res->get_header_value("x-request-id"));
    if (r.status == 422) {
      EXPECT_EQ(body["fields"], parse_json(R"([{"path":"tax_number","message":"مطلوب"}])"));
    }
  }
}

TEST_F(over_http, a_cursor_past_the_window_is_refused_and_the_server_stays_up) {
  const std::string token = sign_in()["access_token"];
  struct row {
    std::string cursor;
    int status;
    std::string code;
  };
  // The first number is the largest signed 64-bit integer, so adding the limit of 100 would
  // overflow; the second is 100 less, so the sum lands exactly on that maximum. Both are refused
  // as too large. The third has 20 digits, does not fit such an integer and is refused as invalid
  // input.
  const row rows[] = {
      {"o1.9223372036854775807", 400, "result_too_large"},
      {"o1.9223372036854775707", 400, "result_too_large"},
      {"o1.99999999999999999999", 422, "validation_failed"},
  };
  for (const char* list : {"products", "customers", "invoices", "quotes", "notifications"}) {
    for (const auto& r : rows) {
      auto res = client->Get(
          "/v1/companies/" + company + "/" + list + "?limit=100&cursor=" + crypto::base64url_encode(r.cursor),
          with_token(token));
      ASSERT_TRUE(res) << list << " " << r.cursor;
      EXPECT_EQ(res->status, r.status) << list << " " << r.cursor;
      EXPECT_EQ(parse_json(res->body)["code"], r.code) << list;
    }
  }
  EXPECT_EQ(get_me(token), 200);
}

TEST(over_http_limits, a_body_over_the_limit_gets_a_problem_body_from_the_library_too) {
  test_stack t;
  live_server server(t, {4, 1024});
  httplib::Client client("127.0.0.1", server.port());
  // The 4096 spaces exceed the 1024 set for this server. The request carries no token and is still
  // answered 413, so the size is judged before the sign-in.
  auto res = client.Post("/v1/me/session/claim", {{"Origin", "qalamor://localhost"}}, std::string(4096, ' '),
                         "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
  const json body = parse_json(res->body);
  EXPECT_EQ(body["code"], "payload_too_large");
  EXPECT_FALSE(body["detail_ar"].get<std::string>().empty());
  EXPECT_EQ(body["request_id"], res->get_header_value("x-request-id"));
  EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "qalamor://localhost");
}

TEST_F(over_http, answers_cors_for_the_desktop_origin) {
  httplib::Headers preflight{{"Origin", "qalamor://localhost"},
                             {"Access-Control-Request-Method", "POST"},
                             {"Access-Control-Request-Headers", "authorization,content-type"}};
  auto pre = client->Options("/v1/me/session/claim", preflight);
  ASSERT_TRUE(pre);
  EXPECT_EQ(pre->status, 204);
  EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), "qalamor://localhost");
  EXPECT_NE(pre->get_header_value("Access-Control-Allow-Headers").find("authorization"), std::string::npos);
  // An ordinary answer needs the headers too: a script on another origin can read x-request-id
  // just when it is exposed.
  auto get = client->Get("/v1/meta/app-config", {{"Origin", "qalamor://localhost"}});
  EXPECT_EQ(get->get_header_value("Access-Control-Allow-Origin"), "qalamor://localhost");
  EXPECT_NE(get->get_header_value("Access-Control-Expose-Headers").find("x-request-id"), std::string::npos);
  auto refused =
      client->Options("/v1/me", {{"Origin", "http://evil.example"}, {"Access-Control-Request-Method", "GET"}});
  EXPECT_EQ(refused->status, 403);
  EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
}

TEST_F(over_http, repeated_failed_sign_ins_get_429_with_retry_after) {
  for (int i = 0; i < 5; ++i) {
    sign_in("wrong password 9");
    EXPECT_EQ(last_status, 400);
  }
  // The sixth attempt uses the right password and is refused all the same: after five failures the
  // sign-in is held back, whatever the next password is.
  sign_in();
  EXPECT_EQ(last_status, 429);
  const auto retry = last_headers.find("Retry-After");
  ASSERT_NE(retry, last_headers.end());
  EXPECT_EQ(retry->second, "60");
}

}  // namespace
}  // namespace qalamor::server::testing
