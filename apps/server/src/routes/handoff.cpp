// Stand-ins for the current system's two hand-off endpoints, so that both directions of
// the hand-off run on one machine:
//   GET /api/v2-handoff?state=&next=  signs the user in here: it asks for the account's
//     e-mail and password (HTTP Basic, counted like sign-in failures) and redirects to the
//     UI's /auth/handoff with a one-time token_hash, the type and the state in the fragment.
//   POST /api/v1-handoff (bearer)      answers the url of the current system's landing page
//     with a one-time token_hash for the caller; 404 when no current system is configured.
//   GET /auth/handoff/begin            the current system's start of the hand-off to it: a
//     fresh state, then back to the UI's /auth/handoff/to-live with it in the fragment.
//   GET /auth/handoff                  the current system's landing page.
#include <algorithm>

#include "common/crypto.hpp"
#include "common/text.hpp"
#include "http/transaction.hpp"
#include "routes/identity_problem.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

bool valid_state(std::string_view s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
         });
}

problem ask_credentials(std::string detail_ar) {
  problem p{401, "credentials_required", std::move(detail_ar)};
  static const std::pair<std::string, std::string> challenge{
      "WWW-Authenticate", "Basic realm=\"Qalamor current system\", charset=\"UTF-8\""};
  p.headers.push_back(challenge);
  return p;
}

// The UI origin to send the browser back to: --ui-url, or return_to when it is an allowed origin.
result<std::string, problem> ui_target(const request& req, services& s) {
  const auto back = req.query_value("return_to");
  if (!back) return s.config().ui_url;
  const auto& allowed = s.config().allowed_origins;
  if (std::find(allowed.begin(), allowed.end(), *back) == allowed.end())
    return invalid_fields({{"return_to", "عنوان غير مسموح"}});
  return std::string(*back);
}

handler_result v2_handoff(const request& req, services& s) {
  const std::string_view state = req.query_value("state").value_or("");
  const std::string_view next = req.query_value("next").value_or("");
  if (!valid_state(state)) return invalid_fields({{"state", "قيمة غير صالحة"}});
  if (!next.empty() && next != "switch") return invalid_fields({{"next", "قيمة غير صالحة"}});
  auto ui = ui_target(req, s);
  if (!ui) return ui.error();
  const std::string target = std::move(*ui);

  const std::string_view header = text::trim(req.header("authorization"));
  if (!text::starts_with_ci(header, "basic ")) return ask_credentials("سجّل الدخول إلى النظام الحالي للمتابعة.");
  const auto decoded = crypto::base64_decode(text::trim(header.substr(6)));
  const auto colon = decoded ? decoded->find(':') : std::string::npos;
  if (colon == std::string::npos) return ask_credentials("سجّل الدخول إلى النظام الحالي للمتابعة.");
  auto user = s.app.identity.check_password(decoded->substr(0, colon), decoded->substr(colon + 1), client_of(req));
  if (!user) {
    if (user.error().status == 429) {
      problem p{429, "too_many_attempts", "محاولات كثيرة متتالية. انتظر دقيقة ثم حاول مجدداً."};
      p.with_header("Retry-After", std::to_string(user.error().retry_after.value_or(60)));
      return p;
    }
    if (user.error().code == "invalid_credentials")
      return ask_credentials("البريد الإلكتروني أو كلمة المرور غير صحيحة.");
    return to_problem(user.error());
  }
  return in_transaction(s, db::tx_mode::write, [&](db::connection& c) -> handler_result {
    auto token_hash = s.app.identity.issue_magic_link(c, user->id);
    if (!token_hash) return to_problem(token_hash.error());
    std::string location =
        target + "/auth/handoff#token_hash=" + *token_hash + "&type=magiclink&state=" + std::string(state);
    if (!next.empty()) location += "&next=" + std::string(next);
    return response::redirect(std::move(location));
  });
}

handler_result v1_handoff(const request& req, services& s) {
  // Without a configured current system there is no landing page to send anyone to.
  if (s.config().current_system_url.empty()) return not_found();
  auto token_hash = s.app.identity.issue_magic_link(s.db(), req.caller->user_id);
  if (!token_hash) return to_problem(token_hash.error());
  return response::of_json(
      json{{"url", s.config().current_system_url + "/auth/handoff#token_hash=" + *token_hash + "&type=magiclink"}});
}

handler_result begin_to_current(const request& req, services& s) {
  auto ui = ui_target(req, s);
  if (!ui) return ui.error();
  auto bytes = crypto::random_bytes(24);
  if (!bytes) return internal_error();
  return response::redirect(*ui + "/auth/handoff/to-live#state=" + crypto::base64url_encode(*bytes));
}

handler_result landing(const request&, services&) {
  return response::html(
      "<!doctype html><html lang=\"ar\" dir=\"rtl\"><meta charset=\"utf-8\"><title>النظام الحالي</title>"
      "<body style=\"font-family:sans-serif;padding:2rem\"><h1>النظام الحالي</h1>"
      "<p>وصلت إلى صفحة الاستقبال البديلة للنظام الحالي على هذا الجهاز. لا شيء آخر يُعرض هنا.</p></body></html>");
}

}  // namespace

void add_handoff_routes(router& r) {
  r.add({"GET", "/api/v2-handoff", v2_handoff, access::open, "", false, false, tx_kind::own});
  r.add({"POST", "/api/v1-handoff", v1_handoff, access::signed_in});
  r.add({"GET", "/auth/handoff/begin", begin_to_current, access::open});
  r.add({"GET", "/auth/handoff", landing, access::open});
}

}  // namespace qalamor::server::routes
