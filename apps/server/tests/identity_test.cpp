// The identity service under /auth/v1, in process, in the shapes the identity client reads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/crypto.hpp"
#include "support/test_stack.hpp"

namespace qalamor::server::testing {
namespace {

using hash_gate_ticket = auth::hash_gate::ticket;

// The token_hash of "<prefix>token_hash=<64 hex>&<rest>" when the text has exactly that form.
std::string token_hash_in(const std::string& text, const std::string& prefix, const std::string& rest) {
  const std::string head = prefix + "token_hash=";
  // The exact length is checked first: head, 64 hash characters, one "&", then the rest. That
  // keeps the substr calls below in range and rules out trailing text. A mismatch gives an empty
  // string, which callers test for.
  if (text.rfind(head, 0) != 0 || text.size() != head.size() + 64 + 1 + rest.size()) return {};
  std::string hash = text.substr(head.size(), 64);
  if (hash.find_first_not_of("0123456789abcdef") != std::string::npos) return {};
  if (text.substr(head.size() + 64) != "&" + rest) return {};
  return hash;
}

// The framework builds a new fixture object for each test, so every test starts with its own
// stack. Clock advances, address changes, failure counts and ended sessions in one test do not
// reach the next.
class identity : public ::testing::Test {
 protected:
  // The second user is added with false, which leaves the email unconfirmed, so its sign-in is
  // refused even with the right password.
  void SetUp() override {
    user = t.add_user("user@x.example");
    unconfirmed = t.add_user("new@x.example", false);
    company = t.add_company("شركة");
    t.add_member(company, user, "owner");
  }
  // Returns the whole reply, so tests can look at the status, error code and headers. Every call
  // is a real attempt: wrong passwords sent through here add to the failure counts that lead to
  // 429.
  reply password_grant(const std::string& email, const std::string& password) {
    return t.call("POST", "/auth/v1/token?grant_type=password", {{"email", email}, {"password", password}},
                  identity_headers());
  }
  reply refresh(const std::string& token) {
    return t.call("POST", "/auth/v1/token?grant_type=refresh_token", {{"refresh_token", token}}, identity_headers());
  }
  // A probe for whether a session still lives: 200 while its access token is accepted, 401 once
  // the session has ended.
  int me(const session& s) { return t.call("GET", "/v1/me", nullptr, bearer(s.access)).status; }

  test_stack t;
  std::string user, unconfirmed, company;
};

TEST_F(identity, checks_the_publishable_key_on_every_call) {
  // No key, a wrong key, and the right key with one character added, which a prefix comparison
  // would let through. The email and password are correct, so the 401 comes from the key alone.
  const header_list cases[] = {{}, {{"apikey", "wrong"}}, {{"apikey", std::string(test_key) + "x"}}};
  for (const auto& h : cases) {
    auto res = t.call("POST", "/auth/v1/token?grant_type=password",
                      {{"email", "user@x.example"}, {"password", test_password}}, h);
    EXPECT_EQ(res.status, 401);
    EXPECT_EQ(res.body["error_code"], "invalid_api_key");
  }
}

TEST_F(identity, signs_in_with_the_session_shape_and_the_mapped_error_codes) {
  // The spaces and capitals are deliberate: the email is trimmed and lowercased before the lookup,
  // and the reply holds the normalised form.
  auto ok_ = password_grant("  USER@x.example ", test_password);
  ASSERT_EQ(ok_.status, 200) << ok_.raw.body;
  EXPECT_EQ(ok_.body["token_type"], "bearer");
  EXPECT_EQ(ok_.body["expires_in"], 3600);
  // The test clock counts milliseconds while expires_at is in seconds, hence the division.
  EXPECT_EQ(ok_.body["expires_at"], t.now() / 1000 + 3600);
  EXPECT_TRUE(ok_.body["refresh_token"].is_string());
  EXPECT_EQ(ok_.body["user"]["id"], user);
  EXPECT_EQ(ok_.body["user"]["email"], "user@x.example");
  EXPECT_EQ(ok_.body["user"]["aud"], "authenticated");
  EXPECT_TRUE(ok_.body["user"]["user_metadata"].is_object());

  struct row {
    std::string email, password;
    int status;
    std::string code;
  };
  // A wrong password and an unknown email get the same answer, so the reply does not tell which
  // emails have accounts. The unconfirmed user is tried with the right password to get its own
  // code.
  const row rows[] = {
      {"user@x.example", "wrong password 1", 400, "invalid_credentials"},
      {"nobody@x.example", test_password, 400, "invalid_credentials"},
      {"new@x.example", test_password, 400, "email_not_confirmed"},
      {"", test_password, 400, "validation_failed"},
  };
  for (const auto& r : rows) {
    auto res = password_grant(r.email, r.password);
    EXPECT_EQ(res.status, r.status) << r.email;
    EXPECT_EQ(res.body["error_code"], r.code) << r.email;
    // The error body repeats the HTTP status as the number "code"; the text for programs to branch
    // on is in "error_code".
    EXPECT_EQ(res.body["code"], r.status);
    EXPECT_TRUE(res.body["msg"].is_string());
    EXPECT_FALSE(res.header("x-request-id").empty());
  }
  EXPECT_EQ(t.call("POST", "/auth/v1/token?grant_type=magic", json::object(), identity_headers()).body["error_code"],
            "unsupported_grant_type");
}

TEST_F(identity, refuses_sign_ins_for_a_while_after_repeated_failures_per_email_and_address) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(password_grant("user@x.example", "nope nope 1").status, 400);
  EXPECT_EQ(password_grant("user@x.example", "nope nope 1").status, 400);  // the fifth failure locks
  // The right password is refused too, so the lock is checked ahead of the credentials' outcome.
  auto locked = password_grant("user@x.example", test_password);
  EXPECT_EQ(locked.status, 429);
  EXPECT_EQ(locked.body["error_code"], "over_request_rate_limit");
  EXPECT_EQ(locked.header("Retry-After"), "60");
  // The count belongs to the pair of email and address, so the same email signs in from elsewhere.
  // The address stays as set until it is changed again, which is why it is put back below.
  t.remote_addr = "10.0.0.2";
  EXPECT_EQ(password_grant("user@x.example", test_password).status, 200);  // another address
  t.remote_addr = "127.0.0.1";
  // After 59 of the 60 seconds, Retry-After has counted down to 1. The attempts refused in between
  // do not extend the lock, as it opens at exactly 60 000 ms.
  t.advance_ms(59'000);
  EXPECT_EQ(password_grant("user@x.example", test_password).header("Retry-After"), "1");
  t.advance_ms(1'000);
  EXPECT_EQ(password_grant("user@x.example", test_password).status, 200);
}

TEST_F(identity, refuses_an_address_that_fails_with_many_different_emails) {
  // Twenty emails fail once each, so no pair of email and address comes near its limit of five.
  // What locks here is the count kept for the address across all emails.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(password_grant("guess" + std::to_string(i) + "@x.example", "nope nope 1").status, 400) << i;
  auto locked = password_grant("user@x.example", test_password);  // the right password, from that address
  EXPECT_EQ(locked.status, 429);
  EXPECT_EQ(locked.body["error_code"], "over_request_rate_limit");
  EXPECT_EQ(locked.header("Retry-After"), "60");
  t.remote_addr = "10.0.0.2";
  EXPECT_EQ(password_grant("user@x.example", test_password).status, 200);
  t.remote_addr = "127.0.0.1";
  // The address lock also lasts 60 seconds and is over at exactly that point.
  t.advance_ms(60'000);
  EXPECT_EQ(password_grant("user@x.example", test_password).status, 200);
}

TEST_F(identity, limits_sign_ups_per_address) {
  // The index makes every email new, so a refusal below cannot come from an address that is
  // already registered.
  const auto sign_up = [&](int i) {
    return t.call("POST", "/auth/v1/signup",
                  {{"email", "n" + std::to_string(i) + "@x.example"}, {"password", "good pass 1"}}, identity_headers());
  };
  for (int i = 0; i < 10; ++i) ASSERT_EQ(sign_up(i).status, 200) << i;
  // Indexes 0 to 9 use up the ten sign-ups allowed, so this eleventh one is refused, with an hour
  // to wait.
  auto refused = sign_up(10);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.body["error_code"], "over_request_rate_limit");
  EXPECT_EQ(refused.header("Retry-After"), "3600");
  t.remote_addr = "10.0.0.3";
  EXPECT_EQ(sign_up(11).status, 200);
  t.remote_addr = "127.0.0.1";
  // 3 600 000 ms is the 3600 seconds given in Retry-After, after which the first address may sign
  // up again.
  t.advance_ms(3'600'000);
  EXPECT_EQ(sign_up(12).status, 200);
}

TEST_F(identity, refuses_an_over_long_password_before_hashing_it) {
  // With every hashing slot taken and no wait, anything that reached the hash would be 503.
  test_stack busy([](server_config& c) {
    c.password_hash_slots = 1;
    c.password_hash_wait_ms = 0;
  });
  busy.add_user("user@x.example");
  // The session is opened before the single slot is taken, since a password sign-in would answer
  // 503 afterwards. The PUT rows below need its access token.
  const auto s = busy.sign_in("user@x.example");
  // The ticket holds the slot for as long as it lives, here to the end of the test, so the service
  // stays busy for every call below.
  const auto held = busy.stack().identity().hashing().enter();
  ASSERT_TRUE(held);

  // Well past the cap yet inside the 1 MiB body limit, so the password rule answers.
  const std::string long_text(64 << 10, 'a');
  const std::string arabic_257 = [] {
    // One digit plus 256 letters is 257 characters in 513 bytes, one character over the cap. The
    // digit meets the rule that a password needs more than letters, so length is the one reason
    // left.
    std::string p = "1";
    for (int i = 0; i < 256; ++i) p += "\u0628";  // ب, two bytes each
    return p;
  }();
  struct row {
    std::string method, path;
    json body;
    header_list headers;
    int status;
    std::string code;
  };
  // Signing in with an over-long password is answered like any wrong password, while sign-up and
  // password change, which set a new one, explain the rule with weak_password. The added "1" again
  // keeps length as the sole reason.
  const row rows[] = {
      {"POST",
       "/auth/v1/token?grant_type=password",
       {{"email", "user@x.example"}, {"password", long_text}},
       identity_headers(),
       400,
       "invalid_credentials"},
      {"POST",
       "/auth/v1/signup",
       {{"email", "long@x.example"}, {"password", long_text + "1"}},
       identity_headers(),
       422,
       "weak_password"},
      {"POST",
       "/auth/v1/signup",
       {{"email", "long@x.example"}, {"password", arabic_257}},
       identity_headers(),
       422,
       "weak_password"},
      {"PUT", "/auth/v1/user", {{"password", long_text + "1"}}, identity_headers(s.access), 422, "weak_password"},
  };
  for (const auto& r : rows) {
    auto res = busy.call(r.method, r.path, r.body, r.headers);
    EXPECT_EQ(res.status, r.status) << r.path;
    EXPECT_EQ(res.body["error_code"], r.code) << r.path;
    if (r.code == "weak_password") {
      EXPECT_EQ(res.body["msg"], "Password should be at most 256 characters");
      EXPECT_EQ(res.body["weak_password"]["reasons"], json::array({"length"}));
    }
  }
  // 256 characters are still a password.
  std::string longest = "1" + std::string(255, 'b');
  // 1 + 255 is 256 characters, exactly the cap. The 503 is the proof that the password passed the
  // length rule and went on to wait for a hashing slot.
  EXPECT_EQ(busy.call("PUT", "/auth/v1/user", {{"password", longest}}, identity_headers(s.access)).status, 503);
}

TEST_F(identity, answers_busy_while_every_hashing_slot_stays_taken) {
  test_stack busy([](server_config& c) {
    // Two slots, and a short wait so that the refused calls below return quickly.
    c.password_hash_slots = 2;
    c.password_hash_wait_ms = 20;
  });
  busy.add_user("user@x.example");
  auto& gate = busy.stack().identity().hashing();
  const auto grant = [&] {
    return busy.call("POST", "/auth/v1/token?grant_type=password",
                     {{"email", "user@x.example"}, {"password", test_password}}, identity_headers());
  };
  {
    // Both tickets live in this inner block, and leaving it gives the slots back. The grant after
    // the block depends on that.
    const auto a = gate.enter();
    const auto b = gate.enter();
    ASSERT_TRUE(a && b);
    // When no slot comes free within the wait, enter() returns a ticket that tests false instead
    // of blocking on.
    EXPECT_FALSE(gate.enter());
    auto res = grant();
    EXPECT_EQ(res.status, 503);
    EXPECT_EQ(res.header("Retry-After"), "1");
    // Sign-up hashes the new password through the same gate, so it is refused as well.
    auto signup = busy.call("POST", "/auth/v1/signup", {{"email", "n@x.example"}, {"password", "good pass 1"}},
                            identity_headers());
    EXPECT_EQ(signup.status, 503);
  }
  EXPECT_EQ(grant().status, 200);  // slots given back

  // A slot given back during the wait is taken.
  test_stack patient([](server_config& c) {
    // The wait is far longer than the 20 ms the other thread sleeps, so enter() should get the
    // slot rather than time out, even on a slow machine.
    c.password_hash_slots = 1;
    c.password_hash_wait_ms = 5000;
  });
  auto& one = patient.stack().identity().hashing();
  // The ticket sits on the heap so that the other thread can end its life, and so free the slot,
  // at a chosen moment. This thread must not touch it again before the join.
  auto held = std::make_unique<hash_gate_ticket>(one.enter());
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    held.reset();
  });
  // Blocks until the other thread resets its ticket. This has to be EXPECT: a failing ASSERT would
  // return before the join, and destroying a joinable std::thread terminates the program.
  EXPECT_TRUE(one.enter());
  later.join();
}

TEST_F(identity, a_password_change_ends_the_users_other_sessions) {
  const auto a = t.sign_in("user@x.example");
  const auto b = t.sign_in("user@x.example");
  auto changed = t.call("PUT", "/auth/v1/user", {{"password", "new pass 2026"}}, identity_headers(a.access));
  ASSERT_EQ(changed.status, 200) << changed.raw.body;
  EXPECT_EQ(refresh(b.refresh).body["error_code"], "refresh_token_not_found");
  // b's access token has not reached its expiry, so the 401 shows that ending the session is
  // enough to stop a token already handed out.
  EXPECT_EQ(me(b), 401);
  EXPECT_EQ(me(a), 200);
  EXPECT_EQ(refresh(a.refresh).status, 200);  // the caller's session goes on
  // Changing only the data ends nothing.
  const auto c = t.sign_in("user@x.example", "new pass 2026");
  // c was opened with the new password and has to survive an update made through a, because no
  // password is sent this time.
  EXPECT_EQ(t.call("PUT", "/auth/v1/user", {{"data", {{"phone", "+962"}}}}, identity_headers(a.access)).status, 200);
  EXPECT_EQ(me(c), 200);
}

TEST_F(identity, rotates_refresh_tokens_and_refuses_used_ended_or_old_ones) {
  const auto s = t.sign_in("user@x.example");
  auto next = refresh(s.refresh);
  ASSERT_EQ(next.status, 200);
  const std::string rotated = next.body["refresh_token"];
  EXPECT_NE(rotated, s.refresh);
  // The new access token is checked directly to read its session id, which the reply does not show
  // at top level. The ASSERT guards the dereference after it.
  auto claims = t.stack().context().tokens.check(next.body["access_token"].get<std::string>(), t.now());
  ASSERT_TRUE(claims);
  EXPECT_EQ(claims->session_id, s.session_id);  // the same session goes on

  // A token that was already exchanged gets its own code, apart from one that was never issued.
  // Presenting it again does not end the session, since the rotated token still works below.
  auto reused = refresh(s.refresh);
  EXPECT_EQ(reused.status, 400);
  EXPECT_EQ(reused.body["error_code"], "refresh_token_already_used");
  EXPECT_EQ(refresh("made-up").body["error_code"], "refresh_token_not_found");
  EXPECT_EQ(refresh(rotated).status, 200);

  const auto old = t.sign_in("user@x.example");
  // The LL matters: 31 days are 2 678 400 000 ms, more than a 32-bit int can hold.
  t.advance_ms(31LL * 86'400'000);
  EXPECT_EQ(refresh(old.refresh).body["error_code"], "session_expired");
}

TEST_F(identity, signs_out_by_scope) {
  const auto a = t.sign_in("user@x.example");
  const auto b = t.sign_in("user@x.example");
  const auto c = t.sign_in("user@x.example");
  // An unknown scope must be refused without ending anything, because a is still used to sign out
  // the others.
  auto bad = t.call("POST", "/auth/v1/logout?scope=everyone", nullptr, identity_headers(a.access));
  EXPECT_EQ(bad.status, 400);

  EXPECT_EQ(t.call("POST", "/auth/v1/logout?scope=others", nullptr, identity_headers(a.access)).status, 204);
  EXPECT_EQ(me(a), 200);
  EXPECT_EQ(me(b), 401);
  EXPECT_EQ(me(c), 401);
  EXPECT_EQ(refresh(b.refresh).body["error_code"], "refresh_token_not_found");
  // The same ended session is reported as session_not_found under /auth/v1, but as session_ended
  // by /v1/me at the end of this test.
  EXPECT_EQ(t.call("GET", "/auth/v1/user", nullptr, identity_headers(b.access)).body["error_code"],
            "session_not_found");

  EXPECT_EQ(t.call("POST", "/auth/v1/logout?scope=local", nullptr, identity_headers(a.access)).status, 204);
  EXPECT_EQ(me(a), 401);

  // All three earlier sessions have ended by now, so the default scope needs two new ones: one to
  // make the call and one to be ended by it.
  const auto d = t.sign_in("user@x.example");
  const auto e = t.sign_in("user@x.example");
  EXPECT_EQ(t.call("POST", "/auth/v1/logout", nullptr, identity_headers(d.access)).status, 204);  // global
  EXPECT_EQ(me(d), 401);
  EXPECT_EQ(me(e), 401);
  EXPECT_EQ(t.call("GET", "/v1/me", nullptr, bearer(e.access)).body["code"], "session_ended");
}

TEST_F(identity, reads_and_updates_the_user) {
  const auto s = t.sign_in("user@x.example");
  auto u = t.call("GET", "/auth/v1/user", nullptr, identity_headers(s.access));
  ASSERT_EQ(u.status, 200);
  EXPECT_EQ(u.body["id"], user);
  // The publishable key alone does not identify a user; without an access token the answer is
  // bad_jwt.
  EXPECT_EQ(t.call("GET", "/auth/v1/user", nullptr, identity_headers()).body["error_code"], "bad_jwt");

  struct row {
    json body;
    int status;
    std::string code;
  };
  // These rows must run before the password changes, since same_password compares with the current
  // one. "short1" has a letter and a digit but is too short, and "lettersonly" is long enough but
  // has no digit.
  const row rows[] = {
      {{{"password", "short1"}}, 422, "weak_password"},
      {{{"password", "lettersonly"}}, 422, "weak_password"},
      {{{"password", test_password}}, 422, "same_password"},
      {{{"email", "else@x.example"}}, 422, "email_change_not_supported"},
      {{{"data", "x"}}, 400, "validation_failed"},
  };
  for (const auto& r : rows) {
    auto res = t.call("PUT", "/auth/v1/user", r.body, identity_headers(s.access));
    EXPECT_EQ(res.status, r.status) << r.body;
    EXPECT_EQ(res.body["error_code"], r.code) << r.body;
  }
  auto weak = t.call("PUT", "/auth/v1/user", {{"password", "short1"}}, identity_headers(s.access));
  EXPECT_EQ(weak.body["weak_password"]["reasons"], json::array({"length"}));

  // Password and data go in one call. The data is merged into what is stored: just the phone is
  // sent, and full_name is still there afterwards.
  auto changed = t.call("PUT", "/auth/v1/user", {{"password", "new pass 2026"}, {"data", {{"phone", "+962"}}}},
                        identity_headers(s.access));
  ASSERT_EQ(changed.status, 200) << changed.raw.body;
  EXPECT_EQ(changed.body["user_metadata"]["phone"], "+962");
  EXPECT_EQ(changed.body["user_metadata"]["full_name"], "مستخدم user@x.example");
  EXPECT_EQ(password_grant("user@x.example", test_password).status, 400);
  EXPECT_EQ(password_grant("user@x.example", "new pass 2026").status, 200);
}

TEST(identity_without_current_system, has_no_landing_page_to_hand_off_to) {
  // The handoff depends on this setting, which has to be in place when the stack is built, so the
  // test makes its own stack instead of using the fixture.
  test_stack t([](server_config& c) { c.current_system_url.clear(); });
  t.add_user("user@x.example");
  const auto s = t.sign_in("user@x.example");
  EXPECT_EQ(t.call("POST", "/api/v1-handoff", nullptr, bearer(s.access)).status, 404);
}

TEST_F(identity, verifies_one_time_links_once) {
  const auto s = t.sign_in("user@x.example");
  auto handoff = t.call("POST", "/api/v1-handoff", nullptr, bearer(s.access));
  ASSERT_EQ(handoff.status, 200);
  const std::string url = handoff.body["url"];
  // The hash travels after the "#", a part of the URL that browsers do not send to the server. The
  // helper also makes sure nothing but the type follows it.
  const std::string token_hash = token_hash_in(url, "http://127.0.0.1:8787/auth/handoff#", "type=magiclink");
  ASSERT_FALSE(token_hash.empty()) << url;

  auto verified =
      t.call("POST", "/auth/v1/verify", {{"type", "magiclink"}, {"token_hash", token_hash}}, identity_headers());
  ASSERT_EQ(verified.status, 200);
  EXPECT_EQ(verified.body["user"]["id"], user);
  EXPECT_EQ(t.call("GET", "/v1/me", nullptr, bearer(verified.body["access_token"])).status, 200);

  // The first use consumed the hash. A second one gets the same code as a link that ran out of
  // time.
  auto again =
      t.call("POST", "/auth/v1/verify", {{"type", "magiclink"}, {"token_hash", token_hash}}, identity_headers());
  EXPECT_EQ(again.status, 403);
  EXPECT_EQ(again.body["error_code"], "otp_expired");

  auto late = t.call("POST", "/api/v1-handoff", nullptr, bearer(s.access));
  const std::string late_url = late.body["url"];
  // The link is already refused at exactly five minutes, so its lifetime does not include the last
  // instant.
  t.advance_ms(5 * 60 * 1000);
  // The first "=" in the URL is the one after token_hash, so the 64 characters behind it are the
  // hash.
  auto expired =
      t.call("POST", "/auth/v1/verify",
             {{"type", "magiclink"}, {"token_hash", late_url.substr(late_url.find('=') + 1, 64)}}, identity_headers());
  EXPECT_EQ(expired.body["error_code"], "otp_expired");
  // This hash is already used, which alone would give 403; the 400 shows that the type is refused
  // first.
  EXPECT_EQ(
      t.call("POST", "/auth/v1/verify", {{"type", "recovery"}, {"token_hash", token_hash}}, identity_headers()).status,
      400);
}

TEST_F(identity, signs_up_with_user_data) {
  // The capital in the email is lowercased on the way in. The user data is stored as sent, and
  // email_verified being false in it does not keep the sign-up from opening a session.
  auto created = t.call("POST", "/auth/v1/signup",
                        {{"email", "Fresh@x.example"},
                         {"password", "good pass 1"},
                         {"data", {{"full_name", "سلمى"}, {"phone", "+962791234567"}, {"email_verified", false}}}},
                        identity_headers());
  ASSERT_EQ(created.status, 200) << created.raw.body;
  EXPECT_EQ(created.body["user"]["email"], "fresh@x.example");
  EXPECT_EQ(created.body["user"]["user_metadata"]["full_name"], "سلمى");
  EXPECT_EQ(created.body["user"]["user_metadata"]["email_verified"], false);
  EXPECT_TRUE(created.body["access_token"].is_string());
  auto me = t.call("GET", "/v1/me", nullptr, bearer(created.body["access_token"]));
  EXPECT_EQ(me.body["companies"], json::array());

  struct row {
    json body;
    int status;
    std::string code;
  };
  // The first row repeats the email registered above in its lowercase form, and the last leaves
  // out the password. With the sign-up above this makes five calls, below the ten allowed per
  // address.
  const row rows[] = {
      {{{"email", "fresh@x.example"}, {"password", "good pass 1"}}, 422, "user_already_exists"},
      {{{"email", "other@x.example"}, {"password", "weak"}}, 422, "weak_password"},
      {{{"email", "not-an-email"}, {"password", "good pass 1"}}, 400, "email_address_invalid"},
      {{{"email", "x@y.example"}}, 400, "validation_failed"},
  };
  for (const auto& r : rows) {
    auto res = t.call("POST", "/auth/v1/signup", r.body, identity_headers());
    EXPECT_EQ(res.status, r.status) << r.body;
    EXPECT_EQ(res.body["error_code"], r.code) << r.body;
  }
  test_stack closed([](server_config& c) { c.signup_enabled = false; });
  EXPECT_EQ(
      closed
          .call("POST", "/auth/v1/signup", {{"email", "a@b.example"}, {"password", "good pass 1"}}, identity_headers())
          .body["error_code"],
      "signup_disabled");
}

TEST_F(identity, hands_off_into_this_system_after_the_account_password) {
  // 32 characters make a state the endpoint accepts; "short" below is refused.
  const std::string state(32, 'S');
  const auto basic = [](const std::string& user_pass) {
    return header_list{{"authorization", "Basic " + crypto::base64_encode(user_pass)}};
  };
  auto ask = t.call("GET", "/api/v2-handoff?state=" + state);
  EXPECT_EQ(ask.status, 401);
  EXPECT_NE(ask.header("WWW-Authenticate").find("Basic"), std::string::npos);
  EXPECT_EQ(t.call("GET", "/api/v2-handoff?state=" + state, nullptr, basic("user@x.example:wrong")).status, 401);
  // The password is wrong here and in the next call, yet both answer 422 and not 401, so the query
  // is validated before the credentials. A bad link does not lead to a password prompt.
  EXPECT_EQ(t.call("GET", "/api/v2-handoff?state=short", nullptr, basic("user@x.example:x")).status, 422);
  EXPECT_EQ(t.call("GET", "/api/v2-handoff?state=" + state + "&next=elsewhere", nullptr, basic("u:p")).status, 422);
  // The credentials are right this time, so the refusal comes from return_to: a token must not be
  // sent to an origin that is not accepted.
  EXPECT_EQ(t.call("GET", "/api/v2-handoff?state=" + state + "&return_to=https://evil.example", nullptr,
                   basic(std::string("user@x.example:") + test_password))
                .status,
            422);

  auto go = t.call("GET", "/api/v2-handoff?state=" + state + "&next=switch", nullptr,
                   basic(std::string("user@x.example:") + test_password));
  ASSERT_EQ(go.status, 302);
  const std::string location = go.header("Location");
  // The state and the next value come back unchanged in the fragment, in this exact order, so that
  // the page receiving them can match the answer to its own request.
  const std::string hash =
      token_hash_in(location, "http://127.0.0.1:5173/auth/handoff#", "type=magiclink&state=" + state + "&next=switch");
  ASSERT_FALSE(hash.empty()) << location;
  auto verified = t.call("POST", "/auth/v1/verify", {{"type", "magiclink"}, {"token_hash", hash}}, identity_headers());
  EXPECT_EQ(verified.status, 200);
  EXPECT_EQ(verified.body["user"]["id"], user);

  // The other direction starts at the current system, which comes back with a state of its own.
  auto begin = t.call("GET", "/auth/handoff/begin");
  ASSERT_EQ(begin.status, 302);
  const std::string back = begin.header("Location");
  const std::string prefix = "http://127.0.0.1:5173/auth/handoff/to-live#state=";
  ASSERT_EQ(back.rfind(prefix, 0), 0u) << back;
  // The state is new on every run, so its form is checked instead: 32 characters, all from the
  // URL-safe base64 alphabet.
  EXPECT_EQ(back.size(), prefix.size() + 32);
  EXPECT_EQ(back.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", prefix.size()),
            std::string::npos);

  // This return_to is accepted and replaces the default web origin in the redirect. Checking the
  // start is enough, as the fragment was checked in full above.
  auto desktop = t.call("GET", "/api/v2-handoff?state=" + state + "&return_to=qalamor://localhost", nullptr,
                        basic(std::string("user@x.example:") + test_password));
  EXPECT_EQ(desktop.header("Location").rfind("qalamor://localhost/auth/handoff#", 0), 0u);
}

}  // namespace
}  // namespace qalamor::server::testing
