#include "sales/jofotara_link.hpp"

#include "common/text.hpp"
#include "common/time_text.hpp"
#include "http/field_reader.hpp"

namespace qalamor::server::sales {
namespace {

bool no_space(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

json state_of(const std::optional<db::jofotara_link_record>& l) {
  const bool has_secret = l && l->sealed_secret;
  const bool linked = has_secret && l->client_id;
  return {{"environment", l ? l->environment : "testing"},
          {"client_id", l && l->client_id ? json(*l->client_id) : json(nullptr)},
          {"income_source_sequence", l && l->income_source_sequence ? json(*l->income_source_sequence) : json(nullptr)},
          {"has_secret", has_secret},
          {"status_available", true},
          {"linked", linked},
          {"updated_at", l ? json(iso_utc(l->updated_at)) : json(nullptr)}};
}

}  // namespace

books::outcome<json> link_state_json(books::context& ctx) {
  auto l = db::jofotara_repository(ctx.db).link(ctx.company_id);
  if (!l) return books::storage(l.error());
  return state_of(*l);
}

books::outcome<json> save_link(books::context& ctx, const crypto::secret_box& secrets, const json& body) {
  db::jofotara_repository repo(ctx.db);
  auto current = repo.link(ctx.company_id);
  if (!current) return books::storage(current.error());
  db::jofotara_link_record next = current->value_or(db::jofotara_link_record{ctx.company_id});
  http::field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  if (f.has("environment"))
    next.environment = f.one_of("environment", {"testing", "production"}, true).value_or(next.environment);
  if (f.has("client_id")) {
    next.client_id = f.text("client_id", 200);
    if (next.client_id && !no_space(*next.client_id)) f.fail("client_id", "رمز العميل بلا مسافات");
  }
  if (f.has("income_source_sequence")) {
    next.income_source_sequence = f.text("income_source_sequence", 50);
    if (next.income_source_sequence && !no_space(*next.income_source_sequence))
      f.fail("income_source_sequence", "تسلسل مصدر الدخل بلا مسافات");
  }
  std::optional<std::string> secret;
  if (f.has("secret_key")) {
    const json* raw = f.raw("secret_key");
    if (raw && raw->is_string() && !text::trim(raw->get_ref<const std::string&>()).empty()) {
      const std::string typed(text::trim(raw->get_ref<const std::string&>()));
      if (typed.size() > 500 || !no_space(typed)) f.fail("secret_key", "المفتاح السري غير صالح");
      else secret = typed;
    } else if (raw && !raw->is_null() && !raw->is_string()) {
      f.fail("secret_key", "المفتاح السري غير صالح");
    }
  }
  const bool environment_changed = *current && (*current)->environment != next.environment;
  if (environment_changed && next.sealed_secret && !secret && !f.failed("secret_key"))
    f.fail("secret_key", "غيّرت البيئة: اكتب المفتاح السري الخاص بالبيئة الجديدة، فالمحفوظ صدر للبيئة السابقة.");
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  if (secret) {
    auto sealed = secrets.seal(*secret, ctx.company_id);
    if (!sealed) return domain::internal_error();
    next.sealed_secret = *sealed;
  }
  next.updated_at = ctx.now;
  if (auto w = repo.save_link(next); !w) return books::storage(w.error());
  const bool linked = next.client_id && next.sealed_secret;
  if (auto w = repo.set_linked(ctx.company_id, linked, ctx.now); !w) return books::storage(w.error());
  return state_of(next);
}

books::outcome<link_credentials> link_credentials_of(books::context& ctx, const crypto::secret_box& secrets) {
  auto l = db::jofotara_repository(ctx.db).link(ctx.company_id);
  if (!l) return books::storage(l.error());
  link_credentials out;
  if (!*l) return out;
  out.environment = (*l)->environment;
  out.linked = (*l)->client_id && (*l)->sealed_secret;
  out.secret_opens = (*l)->sealed_secret && secrets.open(*(*l)->sealed_secret, ctx.company_id).has_value();
  return out;
}

}  // namespace qalamor::server::sales
