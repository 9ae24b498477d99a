/*
 * Builds the refusals that the engines return, so that each kind is paired with its code and text
 * in one place. The functions go through one helper that sets kind, code and Arabic detail; some
 * then add field errors, a reason or a waiting time. An empty detail leaves the wording to the
 * default of the kind.
 */
#include "domain/refusal.hpp"

namespace qalamor::server::domain {

namespace {

refusal of(refusal_kind kind, std::string code, std::string detail_ar = {}) {
  refusal r;
  r.kind = kind;
  r.code = std::move(code);
  r.detail_ar = std::move(detail_ar);
  return r;
}

}  // namespace

refusal malformed(std::string code, std::string detail_ar) {
  return of(refusal_kind::malformed, std::move(code), std::move(detail_ar));
}

refusal invalid_fields(field_errors fields) {
  refusal r = of(refusal_kind::invalid, "validation_failed");
  r.fields = std::move(fields);
  return r;
}

refusal invalid(std::string code, std::string detail_ar) {
  return of(refusal_kind::invalid, std::move(code), std::move(detail_ar));
}

refusal forbidden(std::string detail_ar) { return of(refusal_kind::forbidden, "forbidden", std::move(detail_ar)); }

refusal not_found() { return of(refusal_kind::not_found, "not_found"); }

refusal conflict(std::string code, std::string detail_ar) {
  return of(refusal_kind::conflict, std::move(code), std::move(detail_ar));
}

// The code stays "business_rule" for every rule; the particular rule travels in extra under
// "reason", where a client can tell them apart.
refusal business_rule(std::string reason, std::string detail_ar) {
  refusal r = of(refusal_kind::business_rule, "business_rule", std::move(detail_ar));
  r.with("reason", std::move(reason));
  return r;
}

refusal too_many(std::string code, std::string detail_ar) {
  return of(refusal_kind::too_many, std::move(code), std::move(detail_ar));
}

refusal unavailable() {
  // retry_after returns a reference to the temporary, and returning by value copies it before the
  // temporary ends.
  return of(refusal_kind::unavailable, "busy", "الخادم مشغول الآن. أعد المحاولة بعد لحظات.").retry_after(1);
}

refusal internal_error() { return of(refusal_kind::internal, "internal_error"); }

refusal result_too_large() {
  // The 10000 in the text repeats list_window by hand, so the two must change together.
  return malformed("result_too_large",
                   "النتيجة أكبر من أن تُعرض كاملة (الحد 10000 سطر). ضيّق البحث أو الفترة ثم أعد المحاولة.");
}

refusal idempotency_conflict() {
  return conflict("idempotency_conflict", "هذا المعرّف استُخدم من قبل لمستند مختلف. حدّث الصفحة وأعد إنشاء المستند.");
}

}  // namespace qalamor::server::domain
