/*
 * Answers a submitted document in process, without a network call. In test mode a forced outcome
 * queued for the company comes first; otherwise closed credentials, then the checks on the
 * document, decide before a UUID and QR text are made. The mutex guards the queues, which submit,
 * force and clear share.
 */
#include "sales/jofotara_stand_in.hpp"

#include "common/crypto.hpp"
#include "common/time_text.hpp"
#include "domain/money.hpp"

namespace qalamor::server::sales {
namespace {

// The length takes one byte, so a 300-byte value is written as length 255 and its first 255 bytes.
void tlv(std::string& out, unsigned char tag, const std::string& value) {
  const std::size_t len = std::min<std::size_t>(value.size(), 255);
  out.push_back(static_cast<char>(tag));
  out.push_back(static_cast<char>(len));
  out.append(value, 0, len);
}

// Each check runs even after another has failed, so one answer carries all the reasons found; an
// empty list means acceptance.
std::vector<std::string> checks(const submitted_document& d) {
  std::vector<std::string> reasons;
  if (d.seller_tax_number.empty()) reasons.emplace_back("الرقم الضريبي للبائع مفقود");
  std::vector<std::string> zero;
  for (std::size_t i = 0; i < d.lines.size(); ++i)
    if (d.lines[i].unit_price <= 0) zero.push_back(std::to_string(i + 1));
  if (!zero.empty()) {
    std::string list;
    for (const auto& n : zero) list += (list.empty() ? "" : "، ") + n;
    reasons.emplace_back("سعر الوحدة صفر في السطر " + list);
  }
  if (d.lines.empty() || d.total <= 0) reasons.emplace_back("المستند بلا قيمة");
  if (d.kind == "credit_note" && (!d.original_reference || !d.original_uuid))
    reasons.emplace_back("الإشعار الدائن غير مربوط بفاتورة أصلية مقبولة");
  return reasons;
}

}  // namespace

std::string qr_payload(const submitted_document& d, const std::string& einvoice_uuid) {
  std::string fields;
  tlv(fields, 1, d.seller_name);
  tlv(fields, 2, d.seller_tax_number);
  tlv(fields, 3, iso_utc(d.now));
  tlv(fields, 4, domain::thousandths_text(d.total));
  tlv(fields, 5, domain::thousandths_text(d.tax));
  tlv(fields, 6, einvoice_uuid);
  return crypto::base64_encode(fields);
}

submission_outcome jofotara_stand_in::submit(const submitted_document& doc) {
  if (test_mode_) {
    std::lock_guard lock(mutex_);
    auto it = forced_.find(doc.company_id);
    if (it != forced_.end() && !it->second.empty()) {
      // A copy, because the pop below destroys the queued element.
      forced_outcome f = it->second.front();
      // A count of 2 serves two submits: the first leaves 1, the second reaches 0 and drops the
      // entry.
      if (--it->second.front().count <= 0) it->second.pop_front();
      // A forced acceptance uses up its turn but still goes through the ordinary checks, so the
      // document can yet be rejected.
      if (f.kind != outcome_kind::accepted) {
        submission_outcome out;
        out.kind = f.kind;
        out.reasons = f.reasons;
        out.warning = f.warning;
        out.retry_after_seconds = f.retry_after_seconds;
        return out;
      }
    }
  }
  submission_outcome out;
  if (!doc.credentials_open) {
    out.kind = outcome_kind::credentials_rejected;
    return out;
  }
  out.reasons = checks(doc);
  if (!out.reasons.empty()) {
    out.kind = outcome_kind::rejected;
    return out;
  }
  auto id = crypto::random_uuid();
  if (!id) {
    out.kind = outcome_kind::unknown;
    return out;
  }
  out.einvoice_uuid = *id;
  out.qr = qr_payload(doc, *id);
  return out;
}

bool jofotara_stand_in::force(const std::string& company_id, forced_outcome outcome) {
  if (!test_mode_) return false;
  std::lock_guard lock(mutex_);
  // Zero or a negative count is raised to 1, so a queued outcome is served at least once.
  if (outcome.count < 1) outcome.count = 1;
  forced_[company_id].push_back(std::move(outcome));
  return true;
}

void jofotara_stand_in::clear(const std::string& company_id) {
  std::lock_guard lock(mutex_);
  forced_.erase(company_id);
}

}  // namespace qalamor::server::sales
