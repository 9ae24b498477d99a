// Arbitrary bytes as the token of a shared invoice, quote or logo link, through the whole
// pipeline over an in-memory database holding one issued invoice, one sent quote and one
// logo: each opens exactly for its own token (in any letter case, with or without a final
// slash), anything else is a 404 or, for documents once too many, a 429 with Retry-After;
// nothing of the company's own ids is shown; a logo is cached for good only under its
// digest; nothing is a 500.
// First byte: bit 0 a quote, bit 3 a logo, bit 2 HEAD, bits 4-5 the logo's "?v=". With bit
// 1 set, the token starts from the seeded one: the next bytes flip the case of its letters
// and what is left is appended.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/service_stack.hpp"
#include "auth/password_hash.hpp"
#include "books/company_books.hpp"
#include "common/crypto.hpp"
#include "common/text.hpp"
#include "db/companies_repository.hpp"
#include "db/migrations.hpp"
#include "fuzz_support.hpp"

namespace {

using namespace qalamor::server;
using fuzz::die;

constexpr const char* publishable_key = "fuzz-publishable-key";
constexpr const char* password = "correct horse 42";

// A 1×1 PNG.
const std::string& png() {
  static const unsigned char bytes[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
      0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
      0xa6, 0x8b, 0x8e, 0x1c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  static const std::string text(reinterpret_cast<const char*>(bytes), sizeof bytes);
  return text;
}

struct world {
  std::int64_t now = 1'790'000'000'000;
  int failures = 0;  // lines logged for 5xx answers
  std::unique_ptr<app::service_stack> stack;
  std::string company_id, customer_id, invoice_token, quote_token, logo_token, logo_digest, access;

  // `path` as the listener hands it on: decoded, without the query.
  http::response call(std::string method, std::string path, const json& body = nullptr,
                      std::vector<std::pair<std::string, std::string>> query = {}) {
    http::request req;
    req.method = std::move(method);
    req.path = std::move(path);
    req.query = std::move(query);
    if (!body.is_null()) {
      req.body = dump(body);
      req.headers.emplace_back("content-type", "application/json");
    }
    return send(std::move(req));
  }

  http::response send(http::request req) {
    req.remote_addr = "203.0.113.9";
    if (!access.empty()) req.headers.emplace_back("authorization", "Bearer " + access);
    if (req.path.rfind("/auth/v1/", 0) == 0) req.headers.emplace_back("apikey", publishable_key);
    return stack->pipeline().handle(std::move(req));
  }

  json ok(const http::response& res, int status, const char* what) {
    if (res.status != status) die(what, res.body);
    return parse_json(res.body);
  }

  std::string company(const std::string& rel) const { return "/v1/companies/" + company_id + "/" + rel; }

  void seed() {
    server_config cfg;
    cfg.publishable_key = publishable_key;
    cfg.identity_issuer = "http://127.0.0.1:8787/auth/v1";
    cfg.password_cost = {10, 8, 1};
    cfg.data_dir = "/nonexistent";
    auto db = db::open_sqlite(":memory:", 1);
    if (!db || !db::migrate(**db)) die("database");
    auto s = app::service_stack::create(
        cfg, std::move(*db), std::string(48, 's'), [this] { return now; },
        [this](std::string_view line) { failures += line.rfind("[error]", 0) == 0; });
    if (!s) die("service stack", s.error().detail);
    stack = std::move(*s);

    domain::company_record c;
    c.id = *crypto::random_uuid();
    c.profile.name_ar = "شركة الروابط";
    c.profile.name = "Links Co";
    c.profile.tax_number = "11223344";
    c.v2_enabled = true;
    c.created_at = c.updated_at = now;
    company_id = c.id;
    const auto hash = auth::hash_password(password, cfg.password_cost);
    if (!hash) die("hash");
    auto written =
        stack->store().transact(db::tx_mode::write, [&](db::connection& conn) -> qalamor::result<db::tx_end> {
          if (!db::companies_repository(conn).insert(c)) die("company");
          books::context ctx{conn, c.id, now};
          if (!books::set_up_company(ctx)) die("books");
          auto u = stack->identity().create_user(conn, "owner@links.example", *hash, json::object(), true);
          if (!u) die("user", u.error().message);
          if (!db::companies_repository(conn).add_member({c.id, u->id, "owner", std::nullopt, now})) die("member");
          return db::tx_end::commit;
        });
    if (!written) die("seed", written.error().detail);

    auto signed_in = ok(call("POST", "/auth/v1/token", {{"email", "owner@links.example"}, {"password", password}},
                             {{"grant_type", "password"}}),
                        200, "sign-in");
    access = signed_in["access_token"];
    customer_id = ok(call("POST", company("customers"), {{"id", *crypto::random_uuid()}, {"name", "مدرسة الغد"}}), 201,
                     "customer")["id"];
    const json lines = json::array({{{"description", "دفتر"}, {"quantity", 2}, {"unit_price", 1.5}, {"tax_rate", 16}}});
    auto invoice = ok(call("POST", company("invoices"),
                           {{"id", *crypto::random_uuid()},
                            {"customer_id", customer_id},
                            {"payment_type", "credit"},
                            {"is_draft", true},
                            {"lines", lines}}),
                      201, "invoice");
    ok(call("POST", company("invoices/" + invoice["id"].get<std::string>() + "/issue"), json::object()), 200, "issue");
    invoice_token = invoice["uuid"];
    auto quote = ok(call("POST", company("quotes"),
                         {{"id", *crypto::random_uuid()}, {"customer_id", customer_id}, {"lines", lines}}),
                    201, "quote");
    ok(call("POST", company("quotes/" + quote["id"].get<std::string>() + "/status"), {{"status", "sent"}}), 200,
       "sent");
    quote_token = quote["uuid"];

    http::request upload;
    upload.method = "POST";
    upload.path = company("branding/logo");
    upload.headers.emplace_back("content-type", "image/png");
    upload.body = png();
    logo_token = ok(send(std::move(upload)), 201, "logo")["id"];
    logo_digest = crypto::sha256_hex(png());
    access.clear();  // the public paths are called without credentials
  }
};

world& the_world() {
  static world* w = [] {
    auto* made = new world;
    made->seed();
    return made;
  }();
  return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  world& w = the_world();
  const std::uint8_t flags = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  enum { invoice, quote, logo } kind = (flags & 8) ? logo : (flags & 1) ? quote : invoice;
  const std::string& seeded = kind == logo ? w.logo_token : kind == quote ? w.quote_token : w.invoice_token;

  std::string token;
  if (flags & 2) {
    token = seeded;
    const std::size_t flips = std::min(rest.size(), token.size());
    for (std::size_t i = 0; i < flips; ++i)
      if ((rest[i] & 1) && token[i] >= 'a' && token[i] <= 'z') token[i] = static_cast<char>(token[i] - 'a' + 'A');
    token.append(rest.substr(flips));
  } else {
    token.assign(rest);
  }

  static const char* const prefixes[] = {"/v1/public/invoices/", "/v1/public/quotes/", "/v1/public/logo/"};
  http::request req;
  req.method = (flags & 4) ? "HEAD" : "GET";
  req.path = prefixes[kind] + token;
  // A logo's address carries the start of its digest ("?v="); bit 4 gives the right one, bit
  // 5 one digit short.
  std::string version;
  if (flags & 0x30) version = w.logo_digest.substr(0, (flags & 0x10) ? 8 : 7);
  if (!version.empty()) req.query.emplace_back("v", version);
  const int failures_before = w.failures;
  const auto res = w.send(std::move(req));
  if (w.failures != failures_before || res.status >= 500) die("a failure answer", res.body);

  std::string_view wanted = token;
  if (!wanted.empty() && wanted.back() == '/') wanted.remove_suffix(1);
  const bool own = text::lower_ascii(wanted) == seeded;
  if (res.status == 429) {
    if (kind == logo) die("a logo refused as too many");
    if (res.header("Retry-After").empty()) die("429 without Retry-After");
    w.now += 601'000;  // the windows pass
  } else if (res.status != (own ? 200 : 404)) {
    die(own ? "own token not served" : "another token served", token);
  }
  if (res.status == 200 && kind == logo) {
    if (res.body != png() || res.content_type != "image/png") die("logo bytes or type");
    if (res.header("X-Content-Type-Options") != "nosniff") die("logo without nosniff");
    const bool immutable = res.header("Cache-Control").find("immutable") != std::string_view::npos;
    if (immutable != (version.size() == 8)) die("logo cached for ever without its digest, or not with it");
  } else if (res.status == 200) {
    if (res.header("Referrer-Policy") != "no-referrer") die("shared page without no-referrer");
    if (res.body.find(w.company_id) != std::string::npos || res.body.find(w.customer_id) != std::string::npos)
      die("internal ids shown");
    if (parse_json(res.body).is_discarded()) die("not JSON");
  }
  return 0;
}
