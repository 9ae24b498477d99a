// The operations of an invoice's life: create, change, issue, resend, mark sent, cancel,
// delete, and a draft made from a quote's lines.
#include <algorithm>
#include <utility>

#include "books/numbering.hpp"
#include "books/period_lock.hpp"
#include "books/treasury.hpp"
#include "db/catalog_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/receipts_repository.hpp"
#include "db/treasury_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "sales/invoices.hpp"
#include "sales/invoices/common.hpp"
#include "sales/invoices/credit_notes.hpp"
#include "sales/invoices/posting.hpp"
#include "sales/invoices/submission.hpp"
#include "sales/repricing.hpp"

namespace qalamor::server::sales {

using namespace invoice_parts;
using books::outcome;
using db::invoice_record;

namespace {

// The treasury account a document is settled through, checked against its payment type.
outcome<db::treasury_account_record> settlement_account(sales_env& env, const std::string& id,
                                                        const std::string& payment_type) {
  auto t = db::treasury_repository(env.ctx.db).find(env.ctx.company_id, id);
  if (!t) return books::storage(t.error());
  // A payment type other than "cash" asks for an account of kind "bank". Credit never gets here,
  // since apply_fields clears the account for it first.
  const std::string kind = payment_type == "cash" ? "cash" : "bank";
  // A missing account, a stopped one and one of the wrong kind get the same field error; only a
  // failed read comes back without fields, and apply_fields tells the two apart by that.
  if (!*t || !(*t)->is_active || (*t)->kind != kind)
    return domain::invalid_fields({{"cash_account_id", "اختر الصندوق أو الحساب البنكي"}});
  return **t;
}

// The fields onto `r`, checked against the books together with what reading them found.
outcome<void> apply_fields(sales_env& env, invoice_record& r, const invoice_fields& f, bool creating) {
  // Fields that could not be read stop here. Readable ones that carry errors go on, so that their
  // errors are answered together with those the books add below.
  if (!f.readable) return domain::invalid_fields(f.errors);
  // On create every field is taken, sent or not. On a change a field left out keeps its stored
  // value, while one sent empty clears it.
  const auto sent = [&](const auto& field) { return creating || field.sent; };
  // The type is set at creation only; a change never turns one kind of document into another.
  if (creating) r.type = f.type;
  if (sent(f.customer_id)) r.customer_id = f.customer_id.value;
  if (sent(f.payment_type)) r.payment_type = f.payment_type.value;
  if (sent(f.cash_account_id)) r.cash_account_id = f.cash_account_id.value;
  if (sent(f.locale)) r.locale = f.locale.value;
  // An issue date without a value becomes today, also on a change that sends it empty.
  if (sent(f.issue_date)) r.issue_date = f.issue_date.value.value_or(today(env));
  if (sent(f.due_date)) r.due_date = f.due_date.value;
  if (sent(f.notes)) r.notes = f.notes.value;
  if (sent(f.warehouse_id)) r.warehouse_id = f.warehouse_id.value;
  domain::field_errors errors = f.errors;
  // A change that touches neither lines nor document discount leaves the stored lines and totals
  // as they are.
  const bool repricing = creating || f.lines.sent || f.document_discount.sent;
  // When only the lines are sent, the discount stored on the record is applied again to the new
  // lines.
  const std::optional<discount> document =
      f.document_discount.sent ? f.document_discount.value : stored_discount(r.discount_type, r.discount_value);
  std::vector<sent_line> lines;
  // When only the discount was sent, the stored lines are turned back into their sent form,
  // because reprice takes the whole set of lines.
  if (sent(f.lines)) lines = f.lines.value;
  else if (repricing) lines = sent_lines_of(r.lines);
  // The party and the account the payment type needs.
  std::optional<db::customer_record> customer;
  // The customer is read even when the change did not send it: the payment terms and the name are
  // needed below.
  if (r.customer_id) {
    auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, *r.customer_id);
    if (!c) return books::storage(c.error());
    if (!*c) errors.push_back({"customer_id", "العميل غير موجود"});
    else customer = **c;
  }
  // A debit note needs a customer whatever its payment type. The search through the errors avoids
  // a second message on customer_id when reading the field already reported one.
  if ((r.payment_type == "credit" || r.type == "debit_note") && !r.customer_id &&
      std::none_of(errors.begin(), errors.end(), [](const auto& e) { return e.path == "customer_id"; }))
    errors.push_back({"customer_id", "اختر العميل — البيع الآجل يحتاج حساب عميل"});
  if (r.payment_type == "credit") {
    // A change from cash to credit would otherwise keep the old box on the record.
    r.cash_account_id.reset();
  } else if (!r.cash_account_id) {
    errors.push_back({"cash_account_id", "اختر الصندوق أو الحساب البنكي"});
  } else if (auto t = settlement_account(env, *r.cash_account_id, r.payment_type); !t) {
    // No field errors means the read itself failed, so it is answered at once; a refusal of the
    // account joins the other errors.
    if (t.error().fields.empty()) return t.error();
    errors.insert(errors.end(), t.error().fields.begin(), t.error().fields.end());
  }
  if (r.payment_type == "credit") {
    // A credit document without a due date gets one from the customer's payment terms, or 30 days
    // when no customer was found: issued on the 1st with terms of 15, it falls due on the 16th. A
    // due date equal to the issue date is accepted.
    if (!r.due_date)
      r.due_date = domain::shift_days(r.issue_date, static_cast<int>(customer ? customer->payment_terms : 30));
    else if (*r.due_date < r.issue_date) errors.push_back({"due_date", "تاريخ الاستحقاق قبل تاريخ الإصدار"});
  } else {
    // Only credit has a due date; a change to another payment type drops the stored one.
    r.due_date.reset();
  }
  if (r.warehouse_id) {
    auto w = db::catalog_repository(env.ctx.db).find_warehouse(env.ctx.company_id, *r.warehouse_id);
    if (!w) return books::storage(w.error());
    if (!*w) errors.push_back({"warehouse_id", "المستودع غير موجود"});
    else if (!(*w)->is_active) errors.push_back({"warehouse_id", "المستودع موقوف"});
  }
  // By now `r` has already been altered in place, so a caller that gets an error must drop its
  // copy and not write it.
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  // The name is copied from the customer as stored now, so each successful change refreshes it,
  // and removing the customer clears it.
  r.customer_name = customer ? std::optional<std::string>(customer->name) : std::nullopt;
  if (repricing) return reprice(env.ctx, env.company, r, std::move(lines), document);
  return ok;
}

// The state's refusal of the action, as the policy says.
std::optional<domain::refusal> refused(sales_env& env, invoice_action a, const invoice_record& r) {
  auto facts = facts_of(env);
  if (!facts) return facts.error();
  return refusal_of(a, r, env.who, *facts);
}

// Reads the record again after the writes, so that the answer shows what is stored and not the
// copy in memory.
outcome<issue_result> loaded(sales_env& env, const std::string& id) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  return issue_result{std::move(*r), std::nullopt, false};
}

// The issue of a record as read, or of one this request made and has not written yet
// (`created`: the history line of its making). A new one is written once, already issued,
// unless the company sends to JoFotara: its draft is written first, as the send may be turned down.
outcome<issue_result> issue_record(sales_env& env, outcome<invoice_record> r, const submit_request& req,
                                   std::optional<std::string> created = std::nullopt) {
  // Captures by reference: it writes `r` as it stands when called, which is a plain draft before a
  // send and a booked, issued record otherwise.
  const auto write_new = [&]() -> outcome<void> {
    if (auto w = db::invoices_repository(env.ctx.db).insert(*r); !w) return books::storage(w.error());
    // Taken once: a later write of the same record notes no second making.
    return note(env, r->id, "created", std::exchange(created, std::nullopt));
  };
  if (auto p = refused(env, invoice_action::issue, *r)) return *p;
  // A record past draft that the policy let through is answered as replayed, with nothing booked
  // or written again.
  if (status_of(*r) != invoice_status::draft) return issue_result{std::move(*r), std::nullopt, true};
  if (auto p = company_incomplete(env.company)) return *p;
  auto linked = company_linked(env);
  if (!linked) return linked.error();
  if (*linked && created)
    if (auto w = write_new(); !w) return w.error();
  // A line without a price matters only to a company that sends; others may issue it.
  if (*linked)
    if (auto p = zero_price_lines(*r)) return *p;
  // The original is read fresh and checked before the number is taken, so a credit note refused
  // here takes none.
  if (is_credit_note(*r) && r->original_invoice_id) {
    auto original = load_invoice(env, *r->original_invoice_id);
    if (!original) return original.error();
    if (auto c = check_credit(env, *r, *original, *linked); !c) return c.error();
  }
  // The period must be open on the issue date before a number is taken for that date.
  if (auto open = books::ensure_open(env.ctx, r->issue_date); !open) return open.error();
  // A draft can already hold a number from a send that was turned down. It keeps that number, and
  // the next try takes no new one.
  if (!r->number) {
    auto number = books::take_number(env.ctx, counter_of(*r), r->issue_date);
    if (!number) return number.error();
    r->number = number->sequence;
    r->reference = number->reference;
  }
  // submit does its own booking and saving, so nothing below runs for a linked company.
  if (*linked) return submit(env, std::move(*r), req);
  if (auto b = book(env, *r); !b) return b.error();
  set_status(*r, invoice_status::issued);
  r->issued_at = env.ctx.now;
  // Posting changes the header only; its paid amount is counted before the one write.
  auto paid = paid_of(env.ctx, *r);
  if (!paid) return paid.error();
  r->paid = *paid;
  // Read before write_new, which empties `created`; read after it, this would be false even for a
  // new record.
  const bool written_whole = created.has_value();
  if (auto w = created ? write_new() : save_header(env, *r); !w) return w.error();
  if (auto n = note(env, r->id, "issued", "صدر " + ref_of(*r)); !n) return n.error();
  // The original's credited amount is worked out again once this note is stored as issued.
  if (is_credit_note(*r) && r->original_invoice_id)
    if (auto w = refresh_credited(env, *r->original_invoice_id); !w) return w.error();
  // A record written whole by this request is what reading it back would give.
  if (written_whole) return issue_result{std::move(*r), std::nullopt, false};
  return loaded(env, r->id);
}

}  // namespace

outcome<issue_result> issue_invoice(sales_env& env, const std::string& id, const submit_request& req) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  return issue_record(env, std::move(r), req);
}

outcome<issue_result> resend_invoice(sales_env& env, const std::string& id, const submit_request& req) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  // The checks run from the policy to the state: an accepted document is answered as replayed, a
  // draft without a number is told to be issued first, and the rest are sent.
  if (auto p = refused(env, invoice_action::resend_einvoice, *r)) return *p;
  if (einvoice_accepted(*r)) return issue_result{std::move(*r), std::nullopt, true};
  if (status_of(*r) == invoice_status::draft && !r->number)
    return rule("NOT_ISSUED", "أصدر المستند أولاً — المسودة لا تُرسل قبل الإصدار.");
  // A numbered draft is one whose send did not succeed. It goes through the whole issue again,
  // which checks the credit and the period and keeps the number.
  if (status_of(*r) == invoice_status::draft) return issue_invoice(env, id, req);
  if (auto p = zero_price_lines(*r)) return *p;
  // Past draft the document has its number, so it goes straight to submit, which books only what
  // is not yet posted.
  return submit(env, std::move(*r), req);
}

outcome<issue_result> create_invoice(sales_env& env, const create_invoice_command& cmd) {
  if (auto p = company_incomplete(env.company)) return *p;
  if (!cmd.errors.empty()) return domain::invalid_fields(cmd.errors);
  db::invoices_repository repo(env.ctx.db);
  invoice_record r;
  // The same id again with another document (a retried create after an answer that never
  // came, edited meanwhile) is refused: the form reads the stored invoice and goes on from it.
  if (auto named = name_new(env, r, cmd.id); !named) return named.error();
  r.issue_date = today(env);
  if (auto a = apply_fields(env, r, cmd.fields, true); !a) return a.error();
  // A draft is held to the open period as well, not just an issued document.
  if (auto open = books::ensure_open(env.ctx, r.issue_date); !open) return open.error();
  r.created_at = r.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) r.created_by = env.who.user_id;
  std::string made = r.type == "debit_note" ? "أُنشئ إشعار مدين" : "أُنشئت المسودة";
  // The empty request carries no request id, so a send makes its own. The history text goes along
  // because issue_record decides when the record is first written.
  if (!cmd.is_draft) return issue_record(env, std::move(r), submit_request{}, std::move(made));
  if (auto w = repo.insert(r); !w) return books::storage(w.error());
  if (auto n = note(env, r.id, "created", std::move(made)); !n) return n.error();
  return loaded(env, r.id);
}

// Changes a document in one of two ways. A draft is simply saved with its new fields, as it has
// nothing in the books. An issued one is changed on a copy, checked against the money already
// received and the money leaving its box, then taken out of the books and posted again.
outcome<invoice_record> change_invoice(sales_env& env, const std::string& id, const change_invoice_command& cmd) {
  if (auto p = company_incomplete(env.company)) return *p;
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  if (auto p = refused(env, invoice_action::edit, *r)) return *p;
  if (status_of(*r) == invoice_status::draft) {
    if (is_credit_note(*r)) {
      // A credit note's lines follow its original; only its date and notes change here.
      const auto& f = cmd.note_fields;
      if (f.issue_date) r->issue_date = *f.issue_date;
      if (f.notes.sent) r->notes = f.notes.value;
      if (!f.errors.empty()) return domain::invalid_fields(f.errors);
    } else if (auto a = apply_fields(env, *r, cmd.fields, false); !a) {
      return a.error();
    }
    if (auto open = books::ensure_open(env.ctx, r->issue_date); !open) return open.error();
    if (auto w = save(env, *r); !w) return w.error();
    if (auto n = note(env, r->id, "edited", "عُدّلت المسودة"); !n) return n.error();
    return load_invoice(env, id);
  }
  // An issued invoice: its entry is reversed and posted again with the new figures.
  invoice_record next = *r;
  // Applied to the copy, because `r` must keep the posted figures for the money check and for the
  // reversal below.
  if (auto a = apply_fields(env, next, cmd.fields, false); !a) return a.error();
  auto receipts = db::receipts_repository(env.ctx.db).for_invoice(env.ctx.company_id, id);
  if (!receipts) return books::storage(receipts.error());
  // Receipts that are no longer active do not count. A new total equal to the received amount is
  // still accepted.
  std::int64_t received = 0;
  for (const auto& x : *receipts)
    if (x.status == "active") received += x.amount;
  if (next.total < received)
    return rule("INVOICE_BELOW_PAID", "المقبوض (" + domain::thousandths_text(received) +
                                          ") أكبر من إجمالي الفاتورة الجديد (" + domain::thousandths_text(next.total) +
                                          ") — استعمل إشعاراً دائناً لتخفيضها.");
  // Money a cash sale took in that the new figures give back leaves its cash box.
  if (r->payment_type != "credit" && r->cash_account_id) {
    // With the same box and payment type only the difference leaves: 100 changed to 80 gives 20
    // back. Moved to another box or type, the whole 100 leaves the old one.
    const std::int64_t back =
        r->total -
        (next.payment_type == r->payment_type && next.cash_account_id == r->cash_account_id ? next.total : 0);
    // A raised or equal total takes nothing out, so the box needs no check.
    if (back > 0) {
      auto t = db::treasury_repository(env.ctx.db).find(env.ctx.company_id, *r->cash_account_id);
      if (!t) return books::storage(t.error());
      if (*t)
        if (auto g = books::guard_money_out(env.ctx, **t, back, env.confirm_negative); !g) return g.error();
    }
  }
  // The reversal comes before the new posting, since both carry the same source and id: undoing
  // stock nets every movement of the document and would take back the new ones too. It is dated on
  // the old issue date, so the old entry and its reversal fall together.
  if (auto u = unbook(env, *r, r->issue_date, "invoice_edit"); !u) return u.error();
  // The copy was made before unbook and still carries the old mark; book only ever sets it to
  // true.
  next.stock_applied = false;
  next.status = r->status;
  if (auto b = book(env, next); !b) return b.error();
  next.status = r->status;
  if (auto w = save(env, next); !w) return w.error();
  // Runs after the save, as the paid amount may follow from the new total and payment type.
  if (auto p = refresh_paid(env.ctx, id); !p) return p.error();
  if (auto n = note(env, id, "edited", "عُدّلت الفاتورة: عُكس القيد القديم وسُجّل قيد جديد بالقيم الجديدة"); !n)
    return n.error();
  return load_invoice(env, id);
}

outcome<invoice_record> mark_sent(sales_env& env, const std::string& id) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  if (auto p = refused(env, invoice_action::mark_sent, *r)) return *p;
  // Only an issued document moves to sent. Another state the policy lets through is returned
  // unchanged, without a second history line.
  if (status_of(*r) == invoice_status::issued) {
    set_status(*r, invoice_status::sent);
    r->sent_at = env.ctx.now;
    if (auto w = save_header(env, *r); !w) return w.error();
    if (auto n = note(env, id, "sent", "سُجّل أنها أُرسلت للعميل"); !n) return n.error();
  }
  return load_invoice(env, id);
}

outcome<invoice_record> cancel_invoice(sales_env& env, const std::string& id, const cancel_command& cmd) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  // Asked before the policy, so a repeated cancel gets the cancelled record back and not a
  // refusal.
  if (status_of(*r) == invoice_status::cancelled) return r;
  if (auto p = refused(env, invoice_action::cancel, *r)) return *p;
  // A document that was never posted has no entry or stock to undo and only changes its state.
  if (posted(*r)) {
    // Cancelling a cash or bank sale pays its total back out, so the account is checked first.
    // Cancelling a credit note brings money in and needs no such check.
    if (r->payment_type != "credit" && r->cash_account_id && !is_credit_note(*r)) {
      auto t = db::treasury_repository(env.ctx.db).find(env.ctx.company_id, *r->cash_account_id);
      if (!t) return books::storage(t.error());
      if (*t)
        if (auto g = books::guard_money_out(env.ctx, **t, r->total, env.confirm_negative); !g) return g.error();
    }
    // Dated today, unlike the reversal of an edit, so the cancellation shows on the day it
    // happens.
    if (auto u = unbook(env, *r, today(env), is_credit_note(*r) ? "credit_note_cancellation" : "invoice_cancellation");
        !u)
      return u.error();
  }
  set_status(*r, invoice_status::cancelled);
  r->cancelled_at = env.ctx.now;
  r->cancel_reason = cmd.reason;
  if (auto w = save_header(env, *r); !w) return w.error();
  if (auto n = note(env, id, "cancelled", "أُلغيت: " + cmd.reason); !n) return n.error();
  if (auto p = refresh_paid(env.ctx, id); !p) return p.error();
  // A cancelled credit note no longer takes from its original, so the original's credited amount
  // is worked out again after the save.
  if (is_credit_note(*r) && r->original_invoice_id)
    if (auto w = refresh_credited(env, *r->original_invoice_id); !w) return w.error();
  return load_invoice(env, id);
}

outcome<void> delete_invoice(sales_env& env, const std::string& id) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  // The policy is the only guard before the row is removed; nothing here reverses entries or
  // stock.
  if (auto p = refused(env, invoice_action::delete_draft, *r)) return *p;
  if (auto w = db::invoices_repository(env.ctx.db).remove(env.ctx.company_id, id); !w) return books::storage(w.error());
  return ok;
}

// Builds the same fields a form would send and runs them through apply_fields, so a quote's lines
// meet the same checks and pricing as any new invoice. The result is stored as a draft, without a
// number or an entry.
outcome<invoice_record> draft_from_lines(sales_env& env, const draft_from_lines_command& cmd) {
  if (auto p = company_incomplete(env.company)) return *p;
  invoice_record r;
  if (auto named = name_new(env, r, cmd.id); !named) return named.error();
  invoice_fields fields;
  fields.customer_id = {true, cmd.customer_id};
  // Credit makes the customer compulsory and lets the empty due date below be filled from the
  // payment terms.
  fields.payment_type = {true, "credit"};
  fields.cash_account_id = {true, std::nullopt};
  fields.locale = {true, "local"};
  fields.issue_date = {true, today(env)};
  fields.due_date = {true, std::nullopt};
  fields.notes = {true, cmd.notes};
  fields.warehouse_id = {true, std::nullopt};
  fields.document_discount = {true, cmd.document_discount};
  fields.lines = {true, sent_lines_of(cmd.lines)};
  r.issue_date = today(env);
  r.quote_id = cmd.quote_id;
  if (auto a = apply_fields(env, r, fields, true); !a) return a.error();
  r.created_at = r.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) r.created_by = env.who.user_id;
  if (auto w = db::invoices_repository(env.ctx.db).insert(r); !w) return books::storage(w.error());
  if (auto n = note(env, r.id, "created", "أُنشئت من عرض سعر"); !n) return n.error();
  return load_invoice(env, r.id);
}

}  // namespace qalamor::server::sales
