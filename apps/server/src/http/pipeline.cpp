/*
 * Takes a request from its head to a finished answer. admit judges the head alone and says how
 * large a body may be; handle then processes the full request through dispatch, which finds the
 * route and parses the body, and run, which checks the caller and calls the route's function.
 * handle relies on nothing admit found and repeats its checks. Refusals travel back as problems,
 * are rendered in the style of the path, and finish adds the common headers to each answer.
 */
#include "http/pipeline.hpp"

#include <cstdio>
#include <random>

#include "common/crypto.hpp"
#include "common/text.hpp"
#include "http/bearer_auth.hpp"
#include "http/company_scope.hpp"
#include "http/field_reader.hpp"
#include "http/idempotency.hpp"

namespace qalamor::server::http {
namespace {

bool is_json_type(std::string_view content_type) {
  const auto semi = content_type.find(';');
  const std::string type = text::lower_ascii(text::trim(content_type.substr(0, semi)));
  // Suffix types such as application/problem+json count as JSON too. The size test comes first
  // because size() - 5 would wrap on a shorter string.
  return type == "application/json" ||
         (type.rfind("application/", 0) == 0 && type.size() > 5 && type.compare(type.size() - 5, 5, "+json") == 0);
}

bool has_body_method(std::string_view method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

// Body rules: a body must be JSON (415 otherwise), well-formed and not absurdly nested.
result<void, problem> read_body(request& req) {
  // A blank body is accepted whatever its content type and leaves body_json as it was. Bodies of
  // other methods are not parsed.
  if (!has_body_method(req.method) || text::trim(req.body).empty()) return ok;
  if (!is_json_type(req.header("content-type"))) return unsupported_media_type();
  // The shape is measured by a flat scan first, so a document too deep or too large is refused
  // before the parser builds it.
  const json_shape shape = json_shape_of(req.body);
  if (shape.depth > max_json_depth)
    return bad_request("invalid_json", "تعذّرت قراءة البيانات المرسلة. حدّث الصفحة وأعد المحاولة.");
  if (shape.values > max_json_values) return payload_too_large();
  json parsed = parse_json(req.body);
  if (parsed.is_discarded())
    return bad_request("invalid_json", "تعذّرت قراءة البيانات المرسلة. حدّث الصفحة وأعد المحاولة.");
  // Whichever reader a route uses for its texts, none of them stores a NUL.
  if (auto at = path_of_nul_text(parsed)) return invalid_fields({{*at, nul_text_message}});
  req.body_json = std::move(parsed);
  return ok;
}

result<void, problem> check_publishable_key(const request& req, std::string_view key) {
  if (!crypto::equal_constant_time(req.header("apikey"), key))
    return problem{401, "invalid_api_key", "", "Invalid API key"};
  return ok;
}

}  // namespace

std::string new_request_id() {
  // One generator per thread, so drawing an id needs no lock.
  thread_local std::mt19937_64 gen{std::random_device{}()};
  std::string bytes(16, '\0');
  for (std::size_t i = 0; i < 16; i += 8) {
    const std::uint64_t v = gen();
    // Each 64-bit draw fills eight bytes, lowest byte first.
    for (std::size_t k = 0; k < 8; ++k) bytes[i + k] = static_cast<char>((v >> (8 * k)) & 0xff);
  }
  // Sets the version and variant bits of a random (version 4) UUID: 0xab becomes 0x4b here, and
  // 0xff becomes 0xbf in byte 8.
  bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
  const std::string hex = crypto::to_hex(bytes);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

// Estimates nesting and value count without validating anything, in one pass and without
// recursion. [1,{"a":2}] gives depth 2 and 4 values: one to start with, two containers and a
// comma. An empty array counts 2, so the count may be high but not low for well-formed JSON.
json_shape json_shape_of(std::string_view text) {
  json_shape shape;
  std::size_t depth = 0;
  bool in_string = false, escaped = false;
  // Every value but the first follows a comma or opens a container, so these bound the count.
  shape.values = text::trim(text).empty() ? 0 : 1;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      shape.depth = std::max(shape.depth, ++depth);
      ++shape.values;
    } else if (c == ',') {
      ++shape.values;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket is ignored at depth 0, where the unsigned counter would wrap.
      --depth;
    }
  }
  return shape;
}

pipeline::pipeline(app_context& app, const router& routes)
    : app_(app), routes_(routes), cors_(app.config.allowed_origins) {}

// Exceptions from dispatch end here. Their text goes to the log under the request id, while the
// client gets a general internal error carrying the same id in x-request-id.
response pipeline::handle(request req) const {
  req.request_id = new_request_id();
  const std::string origin(req.header("origin"));
  response res;
  try {
    res = dispatch(req);
  } catch (const std::exception& e) {
    app_.log(std::string("[error] ") + req.request_id + " " + req.method + " " + req.path + ": " + e.what());
    res = render(internal_error(), style_for_path(req.path), req.request_id);
  } catch (...) {
    app_.log(std::string("[error] ") + req.request_id + " " + req.method + " " + req.path + ": unknown exception");
    res = render(internal_error(), style_for_path(req.path), req.request_id);
  }
  finish(res, req, origin);
  return res;
}

response pipeline::bare_failure(int status, std::string_view path, std::string_view origin) const {
  request req;
  req.path = std::string(path);
  req.request_id = new_request_id();
  // Only 413 has its own problem text; other statuses share the code bad_request.
  const problem p = status == 413 ? payload_too_large() : problem{status, "bad_request"};
  response res = render(p, style_for_path(path), req.request_id);
  finish(res, req, origin);
  return res;
}

// Returns either a finished refusal, or no answer and the number of body bytes allowed. The head
// is taken by value, so the id and route parameters set here do not reach the caller's request.
admission pipeline::admit(request head, std::optional<std::size_t> declared_length) const {
  head.request_id = new_request_id();
  const std::string origin(head.header("origin"));
  const auto refuse = [&](response res) {
    finish(res, head, origin);
    return admission{std::move(res), 0};
  };
  try {
    // A preflight needs no route or key and is allowed no body; dispatch answers it.
    if (head.method == "OPTIONS") return {std::nullopt, 0};
    auto found = lookup(head);
    if (!found) return refuse(std::move(found.error()));
    const route& r = **found;
    const error_style style = style_for_path(head.path);
    // Credentials come before the length, so a caller without a valid key gets that refusal and
    // not a 413.
    if (auto who = check_credentials(r, head); !who) return refuse(render(who.error(), style, head.request_id));
    // A body of undeclared length passes this test; the returned limit and the size check in
    // dispatch still bound it.
    if (declared_length && *declared_length > r.body_limit)
      return refuse(render(payload_too_large(), style, head.request_id));
    return {std::nullopt, r.body_limit};
  } catch (const std::exception& e) {
    app_.log(std::string("[error] ") + head.request_id + " " + head.method + " " + head.path + ": " + e.what());
    return refuse(render(internal_error(), style_for_path(head.path), head.request_id));
  }
}

// On success stores the path parameters in the request. On failure the answer is already rendered:
// 404 for an unknown path, 405 with an Allow header when the path exists under other methods.
result<const route*, response> pipeline::lookup(request& req) const {
  const error_style style = style_for_path(req.path);
  auto found = routes_.find(req.method, req.path);
  if (!found) {
    if (!found.error().path_known) return render(not_found(), style, req.request_id);
    problem p{405, "method_not_allowed"};
    p.with_header("Allow", found.error().allow);
    return render(p, style, req.request_id);
  }
  req.params = std::move(found->params);
  return found->found;
}

response pipeline::dispatch(request& req) const {
  const error_style style = style_for_path(req.path);
  if (req.method == "OPTIONS") return cors_.preflight(req);

  auto found = lookup(req);
  if (!found) return std::move(found.error());
  const route& r = **found;
  if (req.body.size() > r.body_limit) return render(payload_too_large(), style, req.request_id);
  if (!r.raw_body)
    if (auto body = read_body(req); !body) return render(body.error(), style, req.request_id);

  handler_result out = run(r, req);
  if (!out) {
    // Refusals below 500 are ordinary answers and are not logged.
    if (out.error().status >= 500)
      app_.log("[error] " + req.request_id + " " + req.method + " " + req.path + ": " + out.error().code +
               (out.error().note.empty() ? "" : " (" + out.error().note + ")"));
    return render(out.error(), style, req.request_id);
  }
  return std::move(*out);
}

// Runs the checks and the route's function in one of three ways. A route with its own transactions
// gets the checks in a read transaction and then runs outside any; a write gets the same checks
// first and then a write transaction; a read does both in one read transaction.
handler_result pipeline::run(const route& r, request& req) const {
  const auto mode = req.method == "GET" || req.method == "HEAD" ? db::tx_mode::read : db::tx_mode::write;
  // The checks only read. For a write they run on a reading connection before the write takes
  // its turn, so that the writer's turn holds the request's own work alone.
  if (r.tx == tx_kind::own || mode == db::tx_mode::write) {
    // Carries the refusal out of the callback, apart from a failure of the transaction itself,
    // which arrives in t. The rollback loses nothing, as guard's results are kept in req.
    result<void, problem> checked = ok;
    auto t = app_.store.transact(db::tx_mode::read, [&](db::connection& c) -> result<db::tx_end> {
      checked = guard(r, req, c);
      return db::tx_end::rollback;
    });
    if (!t) return from_db_error(t.error());
    if (!checked) return checked.error();
    if (r.tx == tx_kind::own) {
      // No transaction surrounds this call, so there is no connection to pass on.
      services s{app_, nullptr};
      return r.fn(req, s);
    }
  }

  // The digest is computed before the transaction opens, so hashing a large body does not lengthen
  // a write. It stays empty without a key, and run_idempotent then returns before using it.
  const std::string fingerprint = r.idempotent && idempotency_key_of(req) ? document_fingerprint(req.body_json) : "";
  handler_result out = internal_error();
  auto t = app_.store.transact(mode, [&](db::connection& c) -> result<db::tx_end> {
    // A write was checked above and starts with the caller and company already stored in req.
    if (mode == db::tx_mode::read)
      if (auto g = guard(r, req, c); !g) {
        out = g.error();
        return db::tx_end::rollback;
      }
    services s{app_, &c};
    out = r.idempotent ? run_idempotent(r, req, s, fingerprint) : r.fn(req, s);
    // An answer commits, even one the handler made of a refusal after writes it keeps.
    return out ? db::tx_end::commit : db::tx_end::rollback;
  });
  // A commit that fails turns a good answer into a failure: nothing is reported saved unless it is.
  if (!t) {
    problem p = from_db_error(t.error());
    p.note = t.error().detail;
    return p;
  }
  return out;
}

// The part of guard that needs no database connection, so admit can use it. A new access kind has
// to be handled in both.
result<void, problem> pipeline::check_credentials(const route& r, const request& req) const {
  switch (r.who) {
    case access::open: return ok;
    case access::identity_key:
    case access::identity_user:
      if (auto key = check_publishable_key(req, app_.config.publishable_key); !key) return key;
      if (r.who == access::identity_key) return ok;
      if (auto t = verify_identity_bearer(req, app_.tokens, app_.clock()); !t) return t.error();
      return ok;
    case access::signed_in:
    case access::company:
      if (auto t = verify_bearer(req, app_.tokens, app_.clock()); !t) return t.error();
      return ok;
  }
  return ok;
}

// Fills req.caller, and for company routes req.company, which run_idempotent later uses as the
// scope of a key. The caller is stored before scope_company receives the request.
result<void, problem> pipeline::guard(const route& r, request& req, db::connection& c) const {
  if (r.who == access::open) return ok;
  if (r.who == access::identity_key || r.who == access::identity_user) {
    if (auto key = check_publishable_key(req, app_.config.publishable_key); !key) return key;
    if (r.who == access::identity_key) return ok;
    auto who = authenticate_identity(req, app_.tokens, c, app_.clock());
    if (!who) return who.error();
    req.caller = std::move(*who);
    return ok;
  }
  auto who = authenticate(req, app_.tokens, c, app_.clock());
  if (!who) return who.error();
  req.caller = std::move(*who);
  if (r.who == access::company) {
    auto scope = scope_company(req, r, c);
    if (!scope) return scope.error();
    req.company = std::move(*scope);
  }
  return ok;
}

// Runs inside the transaction of run, so the handler's records and the stored answer are committed
// or rolled back together.
handler_result pipeline::run_idempotent(const route& r, const request& req, services& s,
                                        const std::string& fingerprint) const {
  const auto key = idempotency_key_of(req);
  if (!key) return r.fn(req, s);
  if (key->size() > max_idempotency_key_length)
    return invalid_fields({{req.body_json.contains("request_id") ? "request_id" : "id", "المعرّف أطول من المسموح"}});
  // The key is unique only within its company or user and its route, so two companies may send the
  // same one without meeting each other's answers. The route part uses the pattern, not the
  // requested path.
  const std::string scope =
      req.company ? "company:" + req.company->company.id : "user:" + (req.caller ? req.caller->user_id : "");
  const std::string route_key = r.method + " " + r.pattern;

  db::idempotency_repository store(s.db());
  // Each create clears a few answers older than the keeping time, so that the table holds
  // about one keeping time of creates and no purge ever runs long.
  const std::int64_t keep_from = s.now() - s.config().idempotency_keep_hours * 3'600'000;
  if (auto purged = store.purge(keep_from, idempotency_purge_batch); !purged) return from_db_error(purged.error());
  // The lookup gets the same time limit as the purge, because a small batch can leave expired
  // answers behind.
  auto stored = store.find(scope, route_key, *key, keep_from);
  if (!stored) return from_db_error(stored.error());
  switch (decide_replay(*stored, fingerprint)) {
    case replay_decision::replay: {
      // Only the status and body were stored, so other headers of the first answer are not
      // repeated.
      response res{(*stored)->status, "application/json; charset=utf-8", (*stored)->body, {}};
      res.with_header("Idempotent-Replayed", "true");
      return res;
    }
    case replay_decision::conflict: return idempotency_conflict();
    case replay_decision::run: break;
  }
  handler_result out = r.fn(req, s);
  if (out && out->status >= 200 && out->status < 300) {
    // A failed save refuses the whole create, and run then rolls the handler's writes back.
    // Otherwise a retry would find no stored answer and create a second record.
    if (auto saved = store.save(scope, route_key, *key, {fingerprint, out->status, out->body}, s.now()); !saved)
      return from_db_error(saved.error());
  }
  return out;
}

void pipeline::finish(response& res, const request& req, std::string_view origin) const {
  res.with_header("x-request-id", req.request_id);
  cors_.decorate(res, origin);
  // A Cache-Control already set on the answer is kept; all other answers must not be stored by
  // caches.
  if (res.header("cache-control").empty()) res.with_header("Cache-Control", "no-store");
}

}  // namespace qalamor::server::http
