/*
 * Edits manual journal entries, and records and cancels opening balances, on top of the posting
 * engine. An edit fetches the entry through entry_for_edit() and hands it to edit_entry(), which
 * replaces the stored lines and keeps the old and new state as a revision. Opening balances are
 * shaped by opening_balance_posting() and written by post(), and a cancellation goes through
 * reverse(). The writes share the caller's transaction and have to stand or fall together.
 */
#include "books/ledger_entries.hpp"

#include <algorithm>

#include "books/numbering.hpp"
#include "books/period_lock.hpp"
#include "books/posting_rules.hpp"
#include "common/crypto.hpp"
#include "common/time_text.hpp"
#include "db/accounts_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/ledger_rules.hpp"
#include "domain/money.hpp"

namespace qalamor::server::books {

namespace {

json header_json(const db::journal_entry_record& e) {
  return {{"entry_date", e.entry_date},
          {"description", e.description},
          {"total_debit", domain::thousandths_json(e.total_debit)},
          {"total_credit", domain::thousandths_json(e.total_credit)}};
}

json revision_lines_json(const std::vector<db::journal_line_record>& lines) {
  json out = json::array();
  for (const auto& l : lines)
    out.push_back({{"account_code", l.account_code},
                   {"account_name", l.account_name},
                   {"debit", domain::thousandths_json(l.debit)},
                   {"credit", domain::thousandths_json(l.credit)},
                   {"sort_order", l.line_no}});
  return out;
}

// Leaves out the line id, which check_lines() makes afresh on every call, and the account's code
// and name, which follow from account_id.
bool same_line(const db::journal_line_record& a, const db::journal_line_record& b) {
  return a.account_id == b.account_id && a.debit == b.debit && a.credit == b.credit && a.description == b.description &&
         a.customer_id == b.customer_id && a.supplier_id == b.supplier_id && a.cost_center == b.cost_center &&
         a.project_id == b.project_id;
}

}  // namespace

bool editable(const db::journal_entry_record& e) { return !e.is_auto && e.status == "posted" && !e.reversal_of; }

// edit_entry() does not test editable() again, so the record passed to it should come from here.
outcome<db::journal_entry_record> entry_for_edit(context& ctx, const std::string& entry_id) {
  auto found = db::journal_repository(ctx.db).find(ctx.company_id, entry_id);
  if (!found) return storage(found.error());
  if (!*found) return domain::not_found();
  if (!editable(**found))
    return domain::business_rule("JOURNAL_NOT_EDITABLE", "لا يمكن تعديل هذا القيد — يُعدَّل القيد اليدوي المسجّل فقط");
  return **found;
}

outcome<edited_entry> edit_entry(context& ctx, const db::journal_entry_record& before, const entry_edit& edit) {
  // The caller sends back the updated_at it loaded. The comparison is between texts, so it has to
  // be in exactly the form iso_utc() writes.
  if (edit.expected_updated_at != iso_utc(before.updated_at)) {
    domain::refusal r = domain::conflict(
        "invalid_state",
        "عدّل شخص آخر هذا القيد قبل قليل — أُعيد تحميل القيد بآخر نسخة محفوظة، راجعه وأعد تعديلك ثم احفظ.");
    r.with("reason", "JOURNAL_EDIT_STALE");
    r.fields.push_back({"expected_updated_at", "JOURNAL_EDIT_STALE"});
    return r;
  }
  // Both the old and the new date must lie in open periods.
  if (auto open = ensure_open(ctx, before.entry_date); !open) return open.error();
  if (auto open = ensure_open(ctx, edit.entry_date); !open) return open.error();

  db::journal_repository journal(ctx.db);
  auto old_lines = journal.lines(ctx.company_id, before.id);
  if (!old_lines) return storage(old_lines.error());
  // Lines kept as they were loaded, without a party, stay valid (legacy lines).
  std::vector<bool> used(old_lines->size(), false);
  // Matches on account and amounts, not on position or description, so a legacy line that was
  // moved or reworded is still recognised. Each stored line excuses one new line: with one stored
  // debit of 100 lacking a party and two such lines submitted, the first passes and the second
  // needs its party.
  const auto exempt = [&](std::size_t, const posting_line& l) {
    for (std::size_t k = 0; k < old_lines->size(); ++k) {
      const auto& o = (*old_lines)[k];
      if (used[k] || o.customer_id || o.supplier_id) continue;
      if (o.account_id == l.account_id && o.debit == l.debit && o.credit == l.credit && !l.customer_id &&
          !l.supplier_id) {
        used[k] = true;
        return true;
      }
    }
    return false;
  };
  auto checked = check_lines(ctx, edit.lines, exempt);
  if (!checked) return checked.error();

  db::journal_entry_record after = before;
  after.entry_date = edit.entry_date;
  after.description = edit.description;
  // The copy brought the old totals along, so they are cleared before the loop adds the new ones.
  after.total_debit = after.total_credit = 0;
  for (const auto& l : *checked) {
    after.total_debit += l.debit;
    after.total_credit += l.credit;
  }
  // The size test has to come first: this form of std::equal reads as many old lines as there are
  // new ones and would run past the end of a shorter list. Lines are compared by position, so a
  // mere change of order counts as an edit.
  const bool lines_same = checked->size() == old_lines->size() &&
                          std::equal(checked->begin(), checked->end(), old_lines->begin(), same_line);
  // Decided before the first write, so a save with nothing but a new reason leaves no revision
  // behind.
  if (lines_same && after.entry_date == before.entry_date && after.description == before.description) {
    domain::refusal r = domain::business_rule("JOURNAL_EDIT_NO_CHANGE", "لم يتغيّر شيء في القيد — لا حاجة للحفظ");
    r.fields.push_back({"lines", "JOURNAL_EDIT_NO_CHANGE"});
    return r;
  }
  after.revision_count = before.revision_count + 1;
  // The stored time rises even if the clock stands still or goes back: with 5000 stored and
  // ctx.now at 4990, the result is 5001.
  after.updated_at = std::max(ctx.now, before.updated_at + 1);  // a new concurrency token every time
  // Unchanged lines are deleted and inserted again as well, so line ids do not survive an edit.
  // The old lines stay in old_lines, from which the revision below is written.
  if (auto w = journal.delete_lines(ctx.company_id, before.id); !w) return storage(w.error());
  for (auto& l : *checked) {
    l.entry_id = before.id;
    if (auto w = journal.insert_line(ctx.company_id, after.entry_date, l); !w) return storage(w.error());
  }
  if (auto w = journal.update_header(after); !w) return storage(w.error());

  // Names header fields only. Moving an amount to another account with equal totals leaves this
  // array empty, and the change shows only in the two line snapshots.
  json changed = json::array();
  if (after.entry_date != before.entry_date) changed.push_back("entry_date");
  if (after.description != before.description) changed.push_back("description");
  if (after.total_debit != before.total_debit) changed.push_back("total_debit");
  if (after.total_credit != before.total_credit) changed.push_back("total_credit");
  auto rid = crypto::random_uuid();
  if (!rid) return domain::internal_error();
  // Filled by position, so the values have to keep the field order of revision_record.
  db::revision_record rev{*rid,
                          before.id,
                          after.revision_count,
                          ctx.now,
                          ctx.user_id.empty() ? std::nullopt : std::optional<std::string>(ctx.user_id),
                          ctx.user_label.empty() ? std::nullopt : std::optional<std::string>(ctx.user_label),
                          edit.reason,
                          dump(header_json(before)),
                          dump(header_json(after)),
                          dump(revision_lines_json(*old_lines)),
                          dump(revision_lines_json(*checked)),
                          dump(changed)};
  if (auto w = journal.insert_revision(ctx.company_id, rev); !w) return storage(w.error());
  return edited_entry{after.entry_number, after.revision_count, after.updated_at};
}

outcome<opening_balance_posted> add_opening_balance(context& ctx, const opening_balance_entry& e) {
  auto account = db::accounts_repository(ctx.db).find_by_code(ctx.company_id, e.account_code);
  if (!account) return storage(account.error());
  if (!*account) return domain::invalid_fields({{"account_code", "اختر الحساب"}});
  const auto& a = **account;
  if (a.code == domain::codes::opening_balances)
    return domain::invalid_fields({{"account_code", "اختر حساباً غير حساب الأرصدة الافتتاحية"}});
  if (a.is_header) return domain::invalid_fields({{"account_code", "حساب رئيسي (تجميعي) — اختر حساباً فرعياً"}});
  // An account with a party kind needs a named customer or supplier, which this entry has no field
  // for; post_party_opening() handles those balances.
  if (a.party_kind)
    return domain::invalid_fields(
        {{"account_code", a.party_kind == "customer" ? "الرصيد لكل عميل: سجّله من صفحة العميل"
                                                     : "الرصيد لكل مورد: سجّله من صفحة المورد"}});
  // post() checks the period again, but only after the opening balance number has been taken.
  // Testing here refuses a closed date before that.
  if (auto open = ensure_open(ctx, e.entry_date); !open) return open.error();
  // This number supplies the document's reference; post() takes a separate one from the
  // "journal_entry" series for the entry.
  auto number = take_number(ctx, "opening_balance", e.entry_date);
  if (!number) return number.error();
  // Chosen here and not left to post(), because the document and its journal entry share this one
  // id.
  std::string entry_id;
  if (e.id) entry_id = *e.id;
  else if (auto made = crypto::random_uuid()) entry_id = *made;
  else return domain::internal_error();
  opening_balance_doc doc;
  doc.id = entry_id;
  doc.reference = number->reference;
  doc.date = e.entry_date;
  doc.description = e.description.value_or("رصيد افتتاحي — " + a.name);
  doc.account_id = a.id;
  doc.amount = e.amount;
  doc.side = e.side;
  auto p = opening_balance_posting(doc);
  p.entry_id = entry_id;
  auto posted = post(ctx, p);
  if (!posted) return posted.error();
  return opening_balance_posted{*posted, number->reference};
}

outcome<opening_balance_cancelled> cancel_opening_balance(context& ctx, const db::journal_entry_record& entry,
                                                          const std::string& reason) {
  db::journal_repository journal(ctx.db);
  // Makes a repeated cancel harmless: it reports the existing reversal, with true as the last
  // value. If that reversal cannot be found, control falls through to reverse(), which answers
  // ALREADY_REVERSED.
  if (entry.status == "reversed" && entry.reversed_by) {
    auto r = journal.find(ctx.company_id, *entry.reversed_by);
    if (!r) return storage(r.error());
    if (*r) return opening_balance_cancelled{(*r)->id, (*r)->entry_number, true};
  }
  // The dates are compared as text, which works because yyyy-mm-dd sorts in calendar order. An
  // entry dated on the last closed day itself counts as closed.
  auto closed = closed_through(ctx);
  if (!closed) return closed.error();
  // On the entry's own date, unless that day is closed: then today.
  const std::string date = *closed && **closed >= entry.entry_date ? domain::today_iso(ctx.now) : entry.entry_date;
  auto done =
      reverse(ctx, entry.id,
              {date, "opening_balance_cancellation", "إلغاء رصيد افتتاحي: " + entry.description + " — " + reason});
  if (!done) return done.error();
  return opening_balance_cancelled{done->id, done->entry_number, false};
}

outcome<posted_entry> post_party_opening(context& ctx, const party_opening& p) {
  auto number = take_number(ctx, "opening_balance", p.entry_date);
  if (!number) return number.error();
  opening_balance_doc doc;
  doc.id = p.source_id;
  doc.reference = number->reference;
  doc.date = p.entry_date;
  doc.description = p.description;
  doc.account_code = p.customer ? domain::codes::receivable : domain::codes::payable;
  // The sign moves into the side and the amount stays positive. For a customer, 5000 becomes a
  // debit and -5000 a credit of 5000; for a supplier, 5000 becomes a credit and -5000 a debit of
  // 5000.
  doc.amount = p.amount < 0 ? -p.amount : p.amount;
  // A customer's debt is on the debit side, a supplier's claim on the credit side.
  doc.side = (p.customer == (p.amount > 0)) ? "debit" : "credit";
  // In the default chart both accounts carry a party kind, so check_lines() would refuse the line
  // without this id.
  if (p.customer) doc.customer_id = p.party_id;
  else doc.supplier_id = p.party_id;
  doc.source_type = p.source_type;
  return post(ctx, opening_balance_posting(doc));
}

}  // namespace qalamor::server::books
