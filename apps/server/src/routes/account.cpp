// The signed-in user's account (GET /v1/me) and the session claim that makes the newest
// sign-in the user's only live session.
#include "domain/account.hpp"
#include "common/text.hpp"
#include "db/companies_repository.hpp"
#include "db/sessions_repository.hpp"
#include "db/users_repository.hpp"
#include "http/body_fields.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Each lookup has two layers: a failed result is a storage error, while an empty value inside a
// good result means the row is absent. A user who no longer exists is answered as an ended
// session.
handler_result me(const request& req, services& s) {
  auto user = db::users_repository(s.db()).find_by_id(req.caller->user_id);
  if (!user) return from_db_error(user.error());
  if (!*user) return unauthorized("session_ended");
  auto companies = db::companies_repository(s.db()).for_user(req.caller->user_id);
  if (!companies) return from_db_error(companies.error());
  std::vector<std::pair<domain::membership, domain::company_record>> list;
  list.reserve(companies->size());
  for (auto& mc : *companies) list.emplace_back(std::move(mc.member), std::move(mc.company));
  return response::of_json(domain::account_json(**user, list));
}

// A required text of at most `max` characters, or an entry in `errors`.
std::string text_field(const json& body, const char* name, std::size_t max, bool required,
                       domain::field_errors& errors) {
  // A missing field and an explicit null are treated alike: an error when required, otherwise an
  // empty text.
  const auto it = body.find(name);
  if (it == body.end() || it->is_null()) {
    if (required) errors.push_back({name, "مطلوب"});
    return {};
  }
  if (!it->is_string()) {
    errors.push_back({name, "قيمة غير صالحة"});
    return {};
  }
  std::string value(text::trim(it->get_ref<const std::string&>()));
  // Checked after trimming, so a required field of blanks counts as missing. The length is in
  // characters, not bytes: 100 Arabic letters take 200 bytes in UTF-8 and still fit a limit of
  // 100.
  if (required && value.empty()) errors.push_back({name, "مطلوب"});
  else if (text::utf8_length(value) > max) errors.push_back({name, "النص أطول من المسموح"});
  return value;
}

handler_result claim(const request& req, services& s) {
  const json& body = body_object(req.body_json);
  if (!body.is_object()) return invalid_fields({{"", "يجب أن تكون البيانات كائناً"}});
  domain::field_errors errors;
  db::claim_record k;
  k.device_id = text_field(body, "device_id", 200, true, errors);
  k.platform = text_field(body, "platform", 32, true, errors);
  k.device_name = text_field(body, "device_name", 100, false, errors);
  // All three fields are read first, so one answer lists every bad field.
  if (!errors.empty()) return invalid_fields(std::move(errors));

  db::sessions_repository sessions(s.db());
  auto state = sessions.find_with_claim(req.caller->session_id);
  if (!state) return from_db_error(state.error());
  if (!*state) return unauthorized("session_ended");
  // The session comes from the caller's token check and its creation time from the stored row,
  // never from the body, so a client cannot claim for another session.
  k.session_id = req.caller->session_id;
  k.session_created_at = (*state)->session.created_at;
  k.claimed_at = s.now();
  if (auto r = sessions.claim(req.caller->user_id, k); !r) return from_db_error(r.error());
  return response::no_content();
}

}  // namespace

// Both routes keep the automatic transaction, which the handlers need because they use s.db().
void add_account_routes(router& r) {
  r.add({"GET", "/v1/me", me, access::signed_in});
  r.add({"POST", "/v1/me/session/claim", claim, access::signed_in});
}

}  // namespace qalamor::server::routes
