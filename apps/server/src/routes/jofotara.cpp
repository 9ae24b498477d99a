// The JoFotara link settings (the secret written only, never answered) and, in test mode
// only, the switch with which tests choose the outcome of the next submissions.
#include <algorithm>

#include "common/text.hpp"
#include "common/time_text.hpp"
#include "http/body_fields.hpp"
#include "http/field_reader.hpp"
#include "routes/routes.hpp"
#include "routes/sales_common.hpp"
#include "sales/einvoicing.hpp"
#include "sales/jofotara_link.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// The secret itself is never answered: only whether one is stored.
json link_json(const std::optional<db::jofotara_link_record>& l) {
  // A record may exist without a secret, so both the record and its sealed secret are tested. The
  // secret leaves this function as this true or false alone.
  const bool has_secret = l && l->sealed_secret;
  // Linked needs the secret and the client id together. The income source sequence does not count
  // here, so a link without it still reads as linked.
  const bool linked = has_secret && l->client_id;
  // With no record stored, the answer keeps the same shape: the testing environment, nulls for the
  // other stored values and false for both flags.
  return {{"environment", l ? l->environment : "testing"},
          {"client_id", l && l->client_id ? json(*l->client_id) : json(nullptr)},
          {"income_source_sequence", l && l->income_source_sequence ? json(*l->income_source_sequence) : json(nullptr)},
          {"has_secret", has_secret},
          {"status_available", true},
          {"linked", linked},
          {"updated_at", l ? json(iso_utc(l->updated_at)) : json(nullptr)}};
}

handler_result state(const request& req, services& s) {
  auto ctx = books_context(req, s);
  auto out = sales::link_of(ctx);
  if (!out) return out.error();
  return response::of_json(link_json(*out));
}

// Checks four ASCII characters: space, tab, line feed and carriage return. An empty text passes.
bool no_space(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Builds the command from the fields the body names; an absent field leaves its member as
// constructed. Field errors travel inside the command, so the caller gets a command back even for
// a bad body.
sales::link_command read_link(const json& body) {
  sales::link_command cmd;
  field_reader f(body);
  if (!f.is_object()) {
    cmd.errors = f.take_errors();
    return cmd;
  }
  if (f.has("environment")) cmd.environment = f.one_of("environment", {"testing", "production"}, true);
  if (f.has("client_id")) {
    // The true marks the field as present in the body, which keeps a named field without a value
    // apart from an absent one.
    cmd.client_id = {true, f.text("client_id", 200)};
    if (cmd.client_id.value && !no_space(*cmd.client_id.value)) f.fail("client_id", "رمز العميل بلا مسافات");
  }
  if (f.has("income_source_sequence")) {
    cmd.income_source_sequence = {true, f.text("income_source_sequence", 50)};
    if (cmd.income_source_sequence.value && !no_space(*cmd.income_source_sequence.value))
      f.fail("income_source_sequence", "تسلسل مصدر الدخل بلا مسافات");
  }
  if (f.has("secret_key")) {
    const json* raw = f.raw("secret_key");
    // A null or blank secret gives neither a value nor an error, so a form can send the field back
    // empty. Other text is trimmed before the check: " ab " is taken as "ab", while "a b" is
    // refused for its inner space. The limit of 500 counts bytes.
    if (raw && raw->is_string() && !text::trim(raw->get_ref<const std::string&>()).empty()) {
      const std::string typed(text::trim(raw->get_ref<const std::string&>()));
      if (typed.size() > 500 || !no_space(typed)) f.fail("secret_key", "المفتاح السري غير صالح");
      else cmd.secret = typed;
    } else if (raw && !raw->is_null() && !raw->is_string()) {
      f.fail("secret_key", "المفتاح السري غير صالح");
    }
  }
  cmd.errors = f.take_errors();
  return cmd;
}

handler_result save(const request& req, services& s) {
  auto ctx = books_context(req, s);
  auto out = sales::save_link(ctx, s.app.secrets, read_link(body_object(req.body_json)));
  if (!out) return out.error();
  return response::of_json(link_json(*out));
}

// PUT test/jofotara-outcome {outcome, reasons?, warning?, count?, retry_after_seconds?}.
handler_result force(const request& req, services& s) {
  field_reader f(req.body_json);
  const auto name =
      f.one_of("outcome", {"accepted", "rejected", "unknown", "busy", "rate_limited", "credentials_rejected"}, true);
  sales::forced_outcome o;
  // The fallback values also stand in for fields that failed their check. That is harmless because
  // the f.ok() test below returns before the outcome is used.
  o.count = static_cast<int>(f.integer("count", 1, 100).value_or(1));
  o.retry_after_seconds = f.integer("retry_after_seconds", 1, 3600).value_or(60);
  o.warning = f.text("warning", 500).value_or("");
  // Reasons are read leniently: a value that is not an array, or an element that is not a string,
  // is skipped without a field error.
  if (const json* reasons = f.raw("reasons"); reasons && reasons->is_array())
    for (const auto& r : *reasons)
      if (r.is_string()) o.reasons.push_back(r.get<std::string>());
  // Must come before the next line, which dereferences name. The names accepted by one_of above
  // must also stay ones that outcome_of knows, as its result is dereferenced too.
  if (!f.ok()) return invalid_fields(f.take_errors());
  o.kind = *sales::outcome_of(*name);
  if (!s.app.jofotara.force(req.company->company.id, o)) return not_found();
  return response::no_content();
}

handler_result clear(const request& req, services& s) {
  s.app.jofotara.clear(req.company->company.id);
  return response::no_content();
}

}  // namespace

void add_jofotara_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "settings/jofotara/state", state, access::company, "settings.jofotara"});
  r.add({"PUT", base + "settings/jofotara", save, access::company, "settings.jofotara"});
}

// Registered apart from the settings routes, so a server can offer those without the switch.
void add_test_switch_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"PUT", base + "test/jofotara-outcome", force, access::company});
  r.add({"DELETE", base + "test/jofotara-outcome", clear, access::company});
}

}  // namespace qalamor::server::routes
