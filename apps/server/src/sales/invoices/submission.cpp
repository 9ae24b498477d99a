/*
 * Sends a document to JoFotara and brings the record, the books and the history in line with the
 * answer. A document not yet posted is booked inside a savepoint before the send; acceptance keeps
 * the booking, and any other answer undoes it and leaves a draft with its number. Each answer is
 * stored under its request id, so a repeated request is answered from the store without sending
 * again. After a send that got no reply, a new one must first pass the checks on reason,
 * permission and waiting time.
 */
#include "sales/invoices/submission.hpp"

#include <map>

#include "common/text.hpp"
#include "db/jofotara_repository.hpp"
#include "sales/invoices.hpp"
#include "sales/invoices/common.hpp"
#include "sales/invoices/posting.hpp"
#include "sales/jofotara_link.hpp"

namespace qalamor::server::sales::invoice_parts {
namespace {

using books::outcome;
using db::invoice_record;

// Five minutes in milliseconds, the unit the wait below is counted in.
constexpr std::int64_t unknown_wait_ms = 300'000;

// The text kept for a rejection: the reasons on the first line joined by " | ", the warning
// on the next.
std::string rejection_text(const submission_outcome& o) {
  std::string out;
  // The first reason gets no separator: "a" and "b" give "a | b", and a warning then follows on
  // its own line.
  for (const auto& r : o.reasons) out += (out.empty() ? "" : " | ") + r;
  if (!o.warning.empty()) out += "\n" + o.warning;
  return out;
}

// Gathers what the send needs from the record, the company and the stored link. Only a credit note
// carries the original's reference and uuid.
outcome<submitted_document> document_of(sales_env& env, const invoice_record& r) {
  submitted_document d;
  d.company_id = env.ctx.company_id;
  // A standard invoice is sent as "invoice"; the other types go under their own name.
  d.kind = r.type == "standard" ? "invoice" : r.type;
  d.reference = r.reference.value_or("");
  d.uuid = r.uuid;
  d.issue_date = r.issue_date;
  // The Arabic name is preferred, and the general one stands in when it is empty.
  d.seller_name = env.company.profile.name_ar.empty() ? env.company.profile.name : env.company.profile.name_ar;
  d.seller_tax_number = env.company.profile.tax_number;
  d.buyer_name = r.customer_name;
  d.total = r.total;
  d.tax = r.tax;
  d.now = env.ctx.now;
  for (const auto& l : r.lines) d.lines.push_back({l.description, l.quantity, l.unit_price, l.tax_rate});
  if (is_credit_note(r)) {
    d.original_reference = r.original_reference;
    d.original_uuid = r.original_uuid;
  }
  auto creds = link_credentials_of(env.ctx, env.secrets);
  if (!creds) return creds.error();
  d.credentials_open = creds->secret_opens;
  return d;
}

// After an answer that never came the earlier send may have arrived: a resend is confirmed
// with a reason, waits five minutes, and is for those who may submit.
std::optional<domain::refusal> unconfirmed_retry(const sales_env& env, const invoice_record& r,
                                                 const submit_request& req) {
  // Only a document whose last send got no reply is held back; the others pass at once.
  if (!einvoice_unknown(r)) return std::nullopt;
  if (!req.retry_unknown) {
    domain::refusal p =
        rule("retry_reason_required",
             "انتهت آخر محاولة إرسال لهذا المستند دون رد من الفوترة الوطنية، وقد يكون وصلها. تأكد من البوابة "
             "ثم أعد الإرسال مع ذكر السبب.");
    // The reason code lets the caller tell these refusals apart without reading the Arabic text.
    p.with("reason", "retry_reason_required");
    return p;
  }
  if (!env.who.can("invoices.submit_jofotara")) {
    domain::refusal p = domain::forbidden("إعادة الإرسال بعد محاولة بلا رد لمن يملك صلاحية الإرسال للفوترة الوطنية.");
    p.with("reason", "retry_forbidden");
    return p;
  }
  // Counted in characters after trimming, not in bytes: an Arabic letter takes two bytes in UTF-8,
  // so a byte count would let two letters pass.
  if (text::utf8_length(text::trim(req.retry_reason)) < 3) {
    domain::refusal p = domain::invalid_fields({{"retry_reason", "اكتب السبب (3 أحرف على الأقل)"}});
    p.with("reason", "retry_reason_required");
    return p;
  }
  const std::int64_t wait = *r.jofotara_unknown_at + unknown_wait_ms - env.ctx.now;
  if (wait > 0) {
    // Rounded up, so the caller is never told to come back too early: 240,500 ms left gives 241
    // seconds, and 1 ms gives 1.
    const std::int64_t seconds = (wait + 999) / 1000;
    domain::refusal p =
        rule("retry_too_soon",
             "تمنح الفوترة الوطنية المحاولة السابقة خمس دقائق لتنتهي قبل أن تسمح بإعادة الإرسال، حتى لا يُرسل "
             "المستند مرتين.");
    p.with("retry_after_seconds", seconds);
    p.retry_after(seconds);
    return p;
  }
  return std::nullopt;
}

}  // namespace

// Turns an outcome into the refusal the caller sees. It serves both a fresh answer and one read
// back from the store, so the same outcome reads the same on a repeat. `retry_after` is in seconds
// and used only for rate limiting.
domain::refusal outcome_problem(outcome_kind kind, const std::string& detail, std::int64_t retry_after) {
  domain::refusal p;
  switch (kind) {
    case outcome_kind::rejected:
      p = domain::invalid("jofotara_rejected", detail.empty() ? "رفضت الفوترة الوطنية المستند." : detail);
      break;
    case outcome_kind::unknown:
      p = domain::conflict("jofotara_unknown",
                           "لم نعرف إن وصل المستند إلى الفوترة الوطنية — حُفظ مسودة بالرقم نفسه. تحقق من بوابة الضريبة "
                           "قبل إعادة الإرسال.");
      break;
    case outcome_kind::busy:
      p = domain::conflict("jofotara_busy",
                           "الفوترة الوطنية ما زالت تعالج إرسالاً سابقاً لهذا المستند — انتظر قليلاً ثم تحقق.");
      break;
    case outcome_kind::rate_limited:
      p = domain::too_many("jofotara_rate_limited",
                           "محاولات كثيرة على الفوترة الوطنية في وقت قصير — انتظر ثم أعد المحاولة.");
      p.with("reason", "backoff");
      p.with("retry_after_seconds", retry_after);
      p.retry_after(retry_after);
      break;
    case outcome_kind::credentials_rejected:
      p = domain::conflict("jofotara_credentials_rejected",
                           "رفضت الفوترة الوطنية بيانات الربط (رمز العميل أو المفتاح السري). لم يُرسل المستند.");
      p.with("reason", "credentials_rejected");
      break;
    case outcome_kind::accepted: break;
  }
  return p;
}

// Handles one send from start to end, in a fixed order: a known request id is answered first, then
// the retry checks, the booking, the send, the record of the attempt and the saved document. An
// answer other than acceptance still comes back as a result, with the refusal inside it, because
// the writes made here must stand.
outcome<issue_result> submit(sales_env& env, invoice_record r, const submit_request& req) {
  auto& ctx = env.ctx;
  db::jofotara_repository submissions(ctx.db);
  std::string request_id;
  if (req.request_id) {
    request_id = *req.request_id;
    auto prior = submissions.submission(ctx.company_id, request_id);
    if (!prior) return books::storage(prior.error());
    if (*prior) {
      // A request id belongs to one document; used for another it is a conflict, not a repeat.
      if ((*prior)->invoice_id != r.id) return domain::idempotency_conflict();
      if ((*prior)->outcome == "accepted") return issue_result{std::move(r), std::nullopt, true};
      // A stored outcome that was not an acceptance is answered again as it was, and nothing is
      // sent. A new try therefore needs a new request id. An outcome name that is not recognised
      // counts as unknown.
      const auto kind = outcome_of((*prior)->outcome).value_or(outcome_kind::unknown);
      return outcome_problem(kind, (*prior)->detail.value_or(""), 60);
    }
  } else {
    auto made = new_id();
    if (!made) return made.error();
    request_id = *made;
  }
  if (auto p = unconfirmed_retry(env, r, req)) return *p;
  // A resend of a posted document must not post its entry and stock a second time.
  const bool in_books = posted(r);
  // Taken before book, which changes the status, the stock mark and perhaps the warehouse in
  // memory.
  const invoice_record before = r;
  savepoint sp(ctx.db);
  if (!in_books) {
    if (auto b = sp.begin(); !b) return b.error();
    // Booked before the send, so a document the books refuse, for lack of stock for example, never
    // reaches JoFotara.
    if (auto b = book(env, r); !b) {
      sp.undo();
      return b.error();
    }
  }
  auto doc = document_of(env, r);
  if (!doc) return doc.error();
  const submission_outcome answer = env.jofotara.submit(*doc);
  const bool accepted = answer.kind == outcome_kind::accepted;
  if (!in_books) {
    auto done = accepted ? sp.keep() : sp.undo();
    if (!done) return done.error();
    // Undoing the savepoint restores the database only; the record in memory has to be put back by
    // hand, or the save below would store it as issued.
    if (!accepted) r = before;
  }
  const std::string detail = answer.kind == outcome_kind::rejected ? rejection_text(answer) : std::string();
  auto sid = new_id();
  if (!sid) return sid.error();
  // Written after the savepoint is closed, so the record of the attempt survives an undone
  // booking.
  db::submission_record record{
      *sid,
      ctx.company_id,
      r.id,
      request_id,
      outcome_name(answer.kind),
      detail.empty() ? std::nullopt : std::optional<std::string>(detail),
      req.retry_unknown && !req.retry_reason.empty() ? std::optional<std::string>(req.retry_reason) : std::nullopt,
      env.who.user_id.empty() ? std::nullopt : std::optional<std::string>(env.who.user_id),
      ctx.now};
  if (auto w = submissions.insert_submission(record); !w) return books::storage(w.error());
  r.jofotara_submitted_at = ctx.now;
  switch (answer.kind) {
    case outcome_kind::accepted:
      r.jofotara_status = "approved";
      r.jofotara_uuid = answer.einvoice_uuid;
      r.jofotara_qr = answer.qr;
      r.jofotara_error.reset();
      r.jofotara_unknown_at.reset();
      // Only the send that first booked the document sets its issue time; a later resend keeps the
      // earlier one.
      if (!in_books) r.issued_at = ctx.now;
      break;
    case outcome_kind::rejected:
      r.jofotara_status = "rejected";
      r.jofotara_error = detail;
      r.jofotara_unknown_at.reset();
      break;
    // The earlier status and error stay; the time noted here starts the five-minute wait.
    case outcome_kind::unknown: r.jofotara_unknown_at = ctx.now; break;
    // Busy, rate limited and refused credentials say nothing new about the document, so only the
    // time of the attempt changes. An earlier unknown mark stays too.
    default: break;
  }
  if (auto w = save(env, r); !w) return w.error();
  // Must name every outcome kind, as the `at` below throws for one that is not listed.
  const std::map<outcome_kind, const char*> said{{outcome_kind::accepted, "قبلتها الفوترة الوطنية"},
                                                 {outcome_kind::rejected, "رفضتها الفوترة الوطنية"},
                                                 {outcome_kind::unknown, "لم يصل رد الفوترة الوطنية"},
                                                 {outcome_kind::busy, "الفوترة الوطنية مشغولة"},
                                                 {outcome_kind::rate_limited, "محاولات كثيرة على الفوترة الوطنية"},
                                                 {outcome_kind::credentials_rejected, "رُفضت بيانات الربط"}};
  if (auto n = note(env, r.id, std::string("jofotara_") + outcome_name(answer.kind),
                    std::string(said.at(answer.kind)) + (detail.empty() ? "" : ": " + detail));
      !n)
    return n.error();
  if (accepted) {
    // Worked out after the save, and the record is then read again so that the answer carries the
    // refreshed amounts.
    if (auto p = refresh_paid(ctx, r.id); !p) return p.error();
    if (is_credit_note(r) && r.original_invoice_id)
      if (auto w = refresh_credited(env, *r.original_invoice_id); !w) return w.error();
    auto done = load_invoice(env, r.id);
    if (!done) return done.error();
    return issue_result{std::move(*done), std::nullopt, false};
  }
  // Without a positive waiting time in the answer, 60 seconds are used, the same as for a repeated
  // request above.
  domain::refusal p =
      outcome_problem(answer.kind, detail, answer.retry_after_seconds > 0 ? answer.retry_after_seconds : 60);
  if (answer.kind == outcome_kind::rejected) p.with("reasons", answer.reasons);
  p.with("invoice_id", r.id);
  if (r.reference) p.with("invoice_reference", *r.reference);
  return issue_result{std::move(r), std::move(p), false};
}

std::optional<domain::refusal> zero_price_lines(const invoice_record& r) {
  std::vector<std::string> zero;
  for (const auto& l : r.lines)
    if (l.unit_price <= 0) zero.push_back(std::to_string(l.line_no));
  if (zero.empty()) return std::nullopt;
  std::string list;
  for (const auto& n : zero) list += (list.empty() ? "" : "، ") + n;
  domain::refusal p =
      zero.size() == 1
          ? rule("zero_price", "سعر الوحدة في السطر " + list +
                                   " صفر. نظام الفوترة لا يقبل سطراً بلا سعر — عدّل السعر ثم أرسل الفاتورة.")
          : rule("zero_price", "سعر الوحدة في الأسطر " + list +
                                   " صفر. نظام الفوترة لا يقبل سطراً بلا سعر — عدّل الأسعار ثم أرسل الفاتورة.");
  return p;
}

}  // namespace qalamor::server::sales::invoice_parts
