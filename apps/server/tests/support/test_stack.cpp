/*
 * Builds the whole service inside the test process and drives it without a socket. The constructor
 * opens and migrates a database, then hands it to the service stack together with a clock and a
 * log sink that the fixture also holds. Users, companies and members are seeded by write
 * transactions on the store, while sign_in and claim go through the same request pipeline that
 * call uses. live_server puts that pipeline behind a loopback listener, so live requests see the
 * same seeded data and the same clock.
 */
#include "support/test_stack.hpp"

#include <gtest/gtest.h>

#include "auth/password_hash.hpp"
#include "books/company_books.hpp"
#include "common/crypto.hpp"
#include "db/companies_repository.hpp"
#include "db/migrations.hpp"
#include "db/users_repository.hpp"

namespace qalamor::server::testing {
namespace {

// Commits whatever body did. It returns void because ASSERT_TRUE needs that, so callers carry
// results out through captured variables.
template <class F>
void write(app::service_stack& s, F&& body) {
  auto r = s.store().transact(db::tx_mode::write, [&](db::connection& c) -> result<db::tx_end> {
    body(c);
    return db::tx_end::commit;
  });
  ASSERT_TRUE(r) << r.error().detail;
}

}  // namespace

test_stack::test_stack(const std::function<void(server_config&)>& tweak,
                       const std::function<void(http::router&)>& extra_routes, const std::string& db_path,
                       std::size_t pool)
    : now_(std::make_shared<std::atomic<std::int64_t>>(1'790'000'000'000)),
      log_(std::make_shared<std::vector<std::string>>()) {
  server_config cfg;
  cfg.publishable_key = test_key;
  cfg.identity_issuer = "http://127.0.0.1:8787/auth/v1";
  cfg.password_cost = {10, 8, 1};  // fast for tests; the format keeps the cost per hash
  cfg.support_whatsapp = "+962 79 000 0000";
  cfg.download_page = "https://qalamor.app/download";
  cfg.current_system_url = "http://127.0.0.1:8787";
  cfg.data_dir = "/nonexistent";
  cfg.test_mode = true;
  // Runs after the defaults are set and before the stack is created, so a test can override any
  // value above.
  if (tweak) tweak(cfg);
  auto db = db::open_sqlite(db_path, pool);
  EXPECT_TRUE(db);
  // The schema has to be in place before the stack takes ownership of the database below.
  auto migrated = db::migrate(**db);
  EXPECT_TRUE(migrated) << migrated.error().detail;
  // The lambdas copy the shared pointers, so advance_ms changes the time the service reads, and
  // log() shows the lines it writes.
  auto clock = [now = now_] { return now->load(); };
  auto log = [lines = log_](std::string_view line) { lines->emplace_back(line); };
  auto s = app::service_stack::create(cfg, std::move(*db), std::string(48, 's'), clock, log, extra_routes);
  EXPECT_TRUE(s) << s.error().detail;
  stack_ = std::move(*s);
}

reply test_stack::call(std::string method, std::string path, const json& body, header_list headers) {
  std::string text;
  // A null body sends empty text and no content-type header.
  if (!body.is_null()) {
    text = dump(body);
    headers.emplace_back("content-type", "application/json");
  }
  return call_raw(std::move(method), std::move(path), std::move(text), std::move(headers));
}

reply test_stack::call_raw(std::string method, std::string path, std::string body, const header_list& headers) {
  http::request req;
  req.method = std::move(method);
  const auto q = path.find('?');
  if (q != std::string::npos) {
    std::string_view rest = std::string_view(path).substr(q + 1);
    // Splits on '&', then on the first '=' of each pair, with no percent-decoding: "a=1&b" gives
    // ("a", "1") and ("b", ""), and "a=b=c" gives ("a", "b=c").
    while (!rest.empty()) {
      const auto amp = rest.find('&');
      const auto pair = rest.substr(0, amp);
      const auto eq = pair.find('=');
      req.query.emplace_back(std::string(pair.substr(0, eq)),
                             eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
      if (amp == std::string_view::npos) break;
      rest.remove_prefix(amp + 1);
    }
    // Cut only after the loop, because rest is a view into path.
    path.resize(q);
  }
  req.path = std::move(path);
  for (auto& [k, v] : headers) req.headers.emplace_back(k, v);
  req.body = std::move(body);
  req.remote_addr = remote_addr;
  reply r;
  r.raw = stack_->pipeline().handle(std::move(req));
  r.status = r.raw.status;
  // Matching on "json" also covers types such as application/problem+json; for other types body
  // stays null and the text is in raw.
  if (r.raw.content_type.find("json") != std::string::npos) r.body = parse_json(r.raw.body);
  return r;
}

std::string test_stack::add_user(const std::string& email, bool confirmed, const std::string& password) {
  // Hashed before the transaction opens, so the write is not held up by it, and at the configured
  // cost.
  auto hash = auth::hash_password(password, stack_->config().password_cost);
  EXPECT_TRUE(hash);
  std::string id;
  write(*stack_, [&](db::connection& c) {
    auto u = stack_->identity().create_user(c, email, *hash, json{{"full_name", "مستخدم " + email}}, confirmed);
    ASSERT_TRUE(u) << u.error().message;
    id = u->id;
  });
  return id;
}

std::string test_stack::add_company(const std::string& name_ar, bool v2_enabled, bool books) {
  domain::company_record c;
  c.id = *crypto::random_uuid();
  c.profile.name_ar = name_ar;
  c.profile.name = "Company " + c.id.substr(0, 4);
  c.profile.tax_number = "11223344";
  c.v2_enabled = v2_enabled;
  c.created_at = c.updated_at = now();
  write(*stack_, [&](db::connection& conn) {
    ASSERT_TRUE(db::companies_repository(conn).insert(c));
    if (!books) return;
    // The books are set up on the same connection and in the same transaction as the company row,
    // which is inserted first.
    books::context ctx{conn, c.id, now()};
    auto set_up = books::set_up_company(ctx);
    ASSERT_TRUE(set_up) << set_up.error().code;
  });
  return c.id;
}

void test_stack::add_member(const std::string& company_id, const std::string& user_id, const std::string& role,
                            std::optional<std::vector<std::string>> permissions) {
  write(*stack_, [&](db::connection& c) {
    ASSERT_TRUE(db::companies_repository(c).add_member({company_id, user_id, role, std::move(permissions), now()}));
  });
}

session test_stack::sign_in(const std::string& email, const std::string& password) {
  auto r = call("POST", "/auth/v1/token?grant_type=password", {{"email", email}, {"password", password}},
                identity_headers());
  EXPECT_EQ(r.status, 200) << r.raw.body;
  session s;
  // A failed sign-in returns a session of empty strings, since EXPECT_EQ records the failure
  // without leaving the function.
  if (r.status != 200) return s;
  s.access = r.body["access_token"];
  s.refresh = r.body["refresh_token"];
  s.user_id = r.body["user"]["id"];
  // The session id is read from the access token's claims, checked at the fixture's time rather
  // than the real one.
  auto claims = stack_->context().tokens.check(s.access, now());
  EXPECT_TRUE(claims);
  if (claims) s.session_id = claims->session_id;
  return s;
}

reply test_stack::claim(const session& s, const std::string& device) {
  return call("POST", "/v1/me/session/claim",
              {{"device_id", device}, {"platform", "web"}, {"device_name", "Chrome على Linux"}}, bearer(s.access));
}

header_list bearer(const std::string& token) { return {{"authorization", "Bearer " + token}}; }

header_list identity_headers(const std::string& token) {
  header_list h{{"apikey", test_key}, {"x-supabase-api-version", "2024-01-01"}};
  // Without a user token the publishable key doubles as the bearer token.
  h.emplace_back("authorization", "Bearer " + (token.empty() ? std::string(test_key) : token));
  return h;
}

live_server::live_server(test_stack& stack, http::listener_options options)
    : listener_(stack.stack().pipeline(), options) {
  // Port 0 lets the system pick a free port; binding before the thread starts means port_ is known
  // when the constructor returns.
  auto port = listener_.bind("127.0.0.1", 0);
  EXPECT_TRUE(port);
  port_ = port ? *port : 0;
  thread_ = std::thread([this] { listener_.serve(); });
  // Waits in 1 ms steps, up to 5000 of them, for the serving thread to report that it is running.
  for (int i = 0; i < 5000 && !listener_.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

live_server::~live_server() {
  // serve() has to be told to end before the join, and the join has to come before thread_ is
  // destroyed, as destroying a joinable std::thread terminates the program.
  listener_.stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace qalamor::server::testing
