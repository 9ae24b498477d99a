/*
 * Turns a failure into the answer a client receives. A problem is built from a status and code or
 * from a domain refusal, whose kind picks the status through status_of. render then writes it in
 * one of two body shapes, filling an empty title, and for problem bodies an empty Arabic detail,
 * from the tables by status. The small makers at the end give the HTTP-only failures one fixed
 * status and code each.
 */
#include "http/problem.hpp"

#include <map>

#include "db/storage_refusal.hpp"

namespace qalamor::server::http {

// Returns references to function statics, so callers may keep them. A status without its own entry
// falls to one of two general texts: 503 gets the server text, 400 and 405 the unexpected-error
// text.
const std::string& default_detail_ar(int status) {
  static const std::map<int, std::string> texts{
      {0, "تعذّر الاتصال بالخادم. تحقّق من الاتصال وحاول مجدداً."},
      {401, "انتهت الجلسة. سجّل الدخول من جديد."},
      {403, "لا تملك صلاحية لعرض هذه الصفحة. اطلبها من مالك الحساب."},
      {404, "لم نجد ما تبحث عنه. ربما حُذف أو يتبع شركة أخرى."},
      {409, "لا يمكن تنفيذ هذا الإجراء في الحالة الحالية للسجل."},
      {415,
       "تعذّر إرسال الطلب بصيغة غير مدعومة (يجب أن يكون JSON). حدّث الصفحة وأعد المحاولة، وإن تكرر فتواصل مع الدعم."},
      {422, "البيانات المرسلة غير مكتملة أو غير صحيحة."},
      {429, "طلبات كثيرة في وقت قصير. انتظر قليلاً ثم أعد المحاولة."},
  };
  static const std::string server = "حدث خطأ في الخادم. أعد المحاولة بعد قليل.";
  static const std::string other = "حدث خطأ غير متوقع. أعد المحاولة.";
  if (const auto it = texts.find(status); it != texts.end()) return it->second;
  return status >= 500 ? server : other;
}

const std::string& default_title(int status) {
  static const std::map<int, std::string> titles{
      {400, "Bad request"},       {401, "Unauthorized"},           {403, "Forbidden"},
      {404, "Not found"},         {405, "Method not allowed"},     {409, "Conflict"},
      {413, "Payload too large"}, {415, "Unsupported media type"}, {422, "Unprocessable content"},
      {429, "Too many requests"}, {500, "Internal server error"},  {503, "Service unavailable"},
  };
  static const std::string other = "Error";
  const auto it = titles.find(status);
  return it == titles.end() ? other : it->second;
}

// The style must match the path the client called. The identity shape carries no request id,
// detail or fields, so those parts of the problem are dropped there; extras and headers go out in
// both shapes.
response render(const problem& p, error_style style, const std::string& request_id) {
  json body = json::object();
  if (style == error_style::identity) {
    body["code"] = p.status;
    body["error_code"] = p.code;
    body["msg"] = p.title.empty() ? default_title(p.status) : p.title;
  } else {
    body["title"] = p.title.empty() ? default_title(p.status) : p.title;
    body["status"] = p.status;
    body["detail_ar"] = p.detail_ar.empty() ? default_detail_ar(p.status) : p.detail_ar;
    body["code"] = p.code;
    body["request_id"] = request_id;
    json fields = json::array();
    for (const auto& f : p.fields) fields.push_back({{"path", f.path}, {"message", f.message}});
    body["fields"] = std::move(fields);
  }
  // Extras are merged last and only under unused names, so an extra called "status" or "code"
  // cannot replace the value set above.
  for (const auto& [k, v] : p.extra.items())
    if (!body.contains(k)) body[k] = v;
  response r = response::of_json(body, p.status);
  // of_json has already set plain application/json, which the identity style keeps.
  if (style == error_style::problem_body) r.content_type = "application/problem+json; charset=utf-8";
  for (const auto& [k, v] : p.headers) r.headers.emplace_back(k, v);
  return r;
}

int status_of(domain::refusal_kind kind) {
  using k = domain::refusal_kind;
  switch (kind) {
    case k::malformed: return 400;
    case k::invalid: return 422;
    case k::forbidden: return 403;
    case k::not_found: return 404;
    case k::conflict:
    case k::business_rule: return 409;
    case k::too_many: return 429;
    case k::unavailable: return 503;
    case k::internal: return 500;
  }
  // Reached only by a value outside the enumerators; each named kind returns inside the switch.
  return 500;
}

problem::problem(const domain::refusal& r)
    : status(status_of(r.kind)), code(r.code), detail_ar(r.detail_ar), fields(r.fields), extra(r.extra), note(r.note) {
  // The title stays empty here, so render uses the default of the status. The header is added only
  // when the refusal names a wait.
  if (r.retry_after_seconds) with_header("Retry-After", std::to_string(*r.retry_after_seconds));
}

problem bad_request(std::string code, std::string detail_ar) {
  return problem{400, std::move(code), std::move(detail_ar)};
}

problem unauthorized(std::string code) { return problem{401, std::move(code)}; }

problem unsupported_media_type() { return problem{415, "unsupported_media_type"}; }

problem service_busy() { return domain::unavailable(); }

// Brings its own Arabic text because 413 has no entry in the default details.
problem payload_too_large() { return problem{413, "payload_too_large", "حجم الطلب أكبر من المسموح."}; }

problem from_db_error(const error& e) { return db::storage_refusal(e); }

}  // namespace qalamor::server::http
