/*
 * Turns stated lines into stored journal entries. check_lines() resolves accounts and parties and
 * returns records ready to insert; post() and reverse() then take a number and write the header,
 * followed by the lines. reverse() sends swapped lines through the same checks, and
 * reverse_source() applies it to the posted entries of one document. Since nothing here commits, a
 * refusal after the first write depends on the caller rolling back.
 */
#include "books/ledger.hpp"

#include <map>

#include "books/numbering.hpp"
#include "books/period_lock.hpp"
#include "common/crypto.hpp"
#include "db/accounts_repository.hpp"
#include "db/parties_repository.hpp"
#include "domain/money.hpp"

namespace qalamor::server::books {
namespace {

// Paths count from zero and labels from one: for i = 2 the path is "lines[2].debit" while the
// label shows 3.
std::string line_path(std::size_t i, const char* field) { return "lines[" + std::to_string(i) + "]." + field; }
std::string line_label(std::size_t i) { return "السطر " + std::to_string(i + 1); }

domain::refusal missing_code(const std::string& code) {
  domain::refusal p = domain::business_rule(
      "ACCOUNT_MISSING", "ينقص الحساب " + code + " في شجرة الحسابات — أضفه أو أنشئ الشجرة الافتراضية ثم أعد المحاولة.");
  p.with("account_code", code);
  return p;
}

outcome<std::string> new_id() {
  auto id = crypto::random_uuid();
  if (!id) return domain::internal_error();
  return *id;
}

}  // namespace

// Faults in single lines are collected so that the user sees them together, while storage errors,
// a missing account code and an oversized sum return at once. The balance is judged only when no
// line has a fault, since skipped lines are not in the sums.
outcome<std::vector<db::journal_line_record>> check_lines(context& ctx, const std::vector<posting_line>& lines,
                                                          const line_exemption& exempt) {
  // Counts the lines as given, before zero lines are dropped, so 501 lines are refused even if
  // some are empty.
  if (lines.size() > max_entry_lines)
    return domain::invalid_fields({{"lines", "الحد الأقصى " + std::to_string(max_entry_lines) +
                                                 " سطر للقيد الواحد — قسّم القيد إلى أكثر من قيد"}});
  db::accounts_repository accounts(ctx.db);
  db::parties_repository parties(ctx.db);
  // Caches for this one call: an account or party named on many lines is read once. An empty
  // optional or a false records that the lookup found nothing, which spares a second query for the
  // same bad id.
  std::map<std::string, std::optional<db::account_record>> by_id, by_code;
  std::map<std::string, bool> customers, suppliers;
  domain::field_errors errors;
  std::vector<db::journal_line_record> out;
  std::int64_t debit = 0, credit = 0;
  bool has_debit = false, has_credit = false;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const posting_line& l = lines[i];
    // Negative amounts are turned away first, so the tests below can take "not zero" to mean
    // "greater than zero".
    if (l.debit < 0 || l.credit < 0) {
      errors.push_back({line_path(i, l.debit < 0 ? "debit" : "credit"), line_label(i) + ": المبلغ لا يكون سالباً"});
      continue;
    }
    if (l.debit > domain::max_thousandths || l.credit > domain::max_thousandths) {
      errors.push_back({line_path(i, "debit"), line_label(i) + ": المبلغ أكبر من المسموح"});
      continue;
    }
    // Dropped before the account is looked at, so an empty row with no account, or an unknown one,
    // raises no error.
    if (l.debit == 0 && l.credit == 0) continue;
    if (l.debit > 0 && l.credit > 0) {
      errors.push_back({line_path(i, "debit"), line_label(i) + ": أدخل مبلغاً في المدين أو في الدائن (أحدهما فقط)"});
      continue;
    }
    const db::account_record* account = nullptr;
    // When a line carries both an id and a code, the id decides and the code is ignored.
    if (!l.account_id.empty()) {
      auto it = by_id.find(l.account_id);
      if (it == by_id.end()) {
        auto found = accounts.find(ctx.company_id, l.account_id);
        if (!found) return storage(found.error());
        it = by_id.emplace(l.account_id, std::move(*found)).first;
      }
      if (!it->second) {
        errors.push_back({line_path(i, "account_id"), line_label(i) + ": الحساب غير موجود"});
        continue;
      }
      account = &*it->second;
    } else {
      auto it = by_code.find(l.account_code);
      if (it == by_code.end()) {
        auto found = accounts.find_by_code(ctx.company_id, l.account_code);
        if (!found) return storage(found.error());
        it = by_code.emplace(l.account_code, std::move(*found)).first;
      }
      // Unlike an unknown account_id, which becomes one more field error, a missing code ends the
      // check here and discards the errors gathered so far.
      if (!it->second) return missing_code(l.account_code);
      account = &*it->second;
    }
    // Called exactly once for a line that gets this far, and it has to stay so: the predicate of
    // edit_entry() uses up a stored line each time it says yes. The answer lifts the
    // active-account and required-party rules only; header accounts and unknown parties are still
    // refused.
    const bool exempted = exempt && exempt(i, l);
    if (account->is_header) {
      errors.push_back({line_path(i, "account_id"),
                        line_label(i) + ": حساب رئيسي (تجميعي) — لا يُقبل في القيد، اختر حساباً فرعياً لهذا السطر"});
      continue;
    }
    if (!account->is_active && !exempted) {
      errors.push_back({line_path(i, "account_id"), line_label(i) + ": الحساب موقوف — لا يمكن اختياره لسطر جديد"});
      continue;
    }
    const std::string kind = account->party_kind.value_or("");
    if (!exempted && kind == "customer" && !l.customer_id) {
      errors.push_back(
          {line_path(i, "customer_id"), line_label(i) + ": القيد على حساب الذمم المدينة يحتاج اختيار العميل"});
      continue;
    }
    if (!exempted && kind == "supplier" && !l.supplier_id) {
      errors.push_back(
          {line_path(i, "supplier_id"), line_label(i) + ": القيد على حساب الذمم الدائنة يحتاج اختيار المورد"});
      continue;
    }
    // A party named on a line must be one of this company's.
    if (l.customer_id) {
      // Applies to exempted lines too, and to accounts with no party kind: if a customer is named,
      // it has to exist.
      auto it = customers.find(*l.customer_id);
      if (it == customers.end()) {
        auto found = parties.customer_exists(ctx.company_id, *l.customer_id);
        if (!found) return storage(found.error());
        it = customers.emplace(*l.customer_id, *found).first;
      }
      if (!it->second) {
        errors.push_back({line_path(i, "customer_id"), line_label(i) + ": العميل غير موجود"});
        continue;
      }
    }
    if (l.supplier_id) {
      auto it = suppliers.find(*l.supplier_id);
      if (it == suppliers.end()) {
        auto found = parties.supplier_exists(ctx.company_id, *l.supplier_id);
        if (!found) return storage(found.error());
        it = suppliers.emplace(*l.supplier_id, *found).first;
      }
      if (!it->second) {
        errors.push_back({line_path(i, "supplier_id"), line_label(i) + ": المورد غير موجود"});
        continue;
      }
    }
    db::journal_line_record r;
    auto id = new_id();
    if (!id) return id.error();
    r.id = std::move(*id);
    // Numbered by kept lines, not by input position: if the second of three lines is zero, the
    // stored numbers are 1 and 2, although an error on the last one would have been labelled 3.
    r.line_no = static_cast<std::int64_t>(out.size() + 1);
    r.account_id = account->id;
    r.debit = l.debit;
    r.credit = l.credit;
    if (!l.description.empty()) r.description = l.description;
    r.customer_id = l.customer_id;
    r.supplier_id = l.supplier_id;
    r.cost_center = l.cost_center;
    r.project_id = l.project_id;
    r.account_code = account->code;
    r.account_name = account->name;
    // Both sums pass through checked_add(), so post() and edit_entry() can later add up the same
    // lines with a plain +=.
    const auto d = domain::checked_add(debit, l.debit), c = domain::checked_add(credit, l.credit);
    if (!d || !c) return domain::invalid_fields({{"lines", domain::amount_cap_message}});
    debit = *d;  // the entry's totals below are these sums
    credit = *c;
    has_debit = has_debit || l.debit > 0;
    has_credit = has_credit || l.credit > 0;
    out.push_back(std::move(r));
  }
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  // Also catches an empty list or one with nothing but zero lines, which would otherwise count as
  // balanced at 0 = 0.
  if (!has_debit || !has_credit) return domain::invalid_fields({{"lines", "سطران على الأقل بحساب ومبلغ"}});
  // The difference is debit minus credit: 5000 against 4500 reports 500, and a negative figure
  // means that the credits are larger.
  if (debit != credit)
    return domain::invalid_fields(
        {{"lines", "القيد غير متوازن (الفرق: " + domain::thousandths_text(debit - credit) + ")"}});
  return out;
}

// The period and the lines are checked before take_number(), so an entry refused for either reason
// never asks for a number.
outcome<posted_entry> post(context& ctx, const posting& p) {
  if (auto open = ensure_open(ctx, p.entry_date); !open) return open.error();
  auto lines = check_lines(ctx, p.lines);
  if (!lines) return lines.error();
  auto number = take_number(ctx, "journal_entry", p.entry_date);
  if (!number) return number.error();

  db::journal_entry_record e;
  // The id is settled before anything is inserted because the lines carry it as their entry_id.
  if (p.entry_id) {
    e.id = *p.entry_id;
  } else {
    auto id = new_id();
    if (!id) return id.error();
    e.id = std::move(*id);
  }
  e.company_id = ctx.company_id;
  e.entry_number = number->sequence;
  e.entry_date = p.entry_date;
  e.description = p.description;
  e.notes = p.notes;
  e.is_auto = p.is_auto;
  e.source_type = p.source_type;
  e.source_id = p.source_id;
  e.source_ref = p.source_ref;
  for (const auto& l : *lines) {
    e.total_debit += l.debit;
    e.total_credit += l.credit;
  }
  e.created_at = e.updated_at = ctx.now;
  // An empty user id leaves created_by unset instead of storing an empty string; the label below
  // is treated alike.
  if (!ctx.user_id.empty()) e.created_by = ctx.user_id;
  if (!ctx.user_label.empty()) e.created_by_name = ctx.user_label;

  db::journal_repository journal(ctx.db);
  if (auto r = journal.insert_entry(e); !r) return storage(r.error());
  for (auto& l : *lines) {
    l.entry_id = e.id;
    if (auto r = journal.insert_line(ctx.company_id, e.entry_date, l); !r) return storage(r.error());
  }
  return posted_entry{e.id, e.entry_number, e.total_debit};
}

// Looks only at whether the entry is itself a reversal or already reversed, so automatic and
// manual entries can both be reversed here.
outcome<posted_entry> reverse(context& ctx, std::string_view entry_id, const reversal& r) {
  db::journal_repository journal(ctx.db);
  auto found = journal.find(ctx.company_id, entry_id);
  if (!found) return storage(found.error());
  if (!*found) return domain::not_found();
  const auto& original = **found;
  if (original.reversal_of) return domain::business_rule("REVERSAL_ENTRY", "هذا قيد عكسي ولا يُعكس بدوره.");
  if (original.status == "reversed") return domain::business_rule("ALREADY_REVERSED", "هذا القيد معكوس من قبل.");
  auto lines = journal.lines(ctx.company_id, entry_id);
  if (!lines) return storage(lines.error());

  posting p;
  p.source_type = r.source_type.empty() ? original.source_type : r.source_type;
  p.source_id = original.source_id;
  p.source_ref = original.source_ref;
  p.entry_date = r.entry_date;
  p.description = !r.description.empty()
                      ? r.description
                      : "عكس القيد #" + std::to_string(original.entry_number) + " — " + original.description;
  p.is_auto = original.is_auto;
  for (const auto& l : *lines) {
    posting_line pl;
    // Refers to the account by id, not by code, so the reversal reaches the same account even if
    // its code has changed since.
    pl.account_id = l.account_id;
    // The swap: a line with debit 5000 and credit 0 comes back as debit 0 and credit 5000, so the
    // two cancel out on that account.
    pl.debit = l.credit;
    pl.credit = l.debit;
    pl.customer_id = l.customer_id;
    pl.supplier_id = l.supplier_id;
    pl.description = l.description.value_or("");
    pl.cost_center = l.cost_center;
    pl.project_id = l.project_id;
    p.lines.push_back(std::move(pl));
  }
  // Only the reversing entry's date has to be open. The original's date is not tested, so an entry
  // in a closed period can be undone from an open one.
  if (auto open = ensure_open(ctx, p.entry_date); !open) return open.error();
  // The original's lines were valid when posted; an account made inactive since, or a party
  // kind without party on a legacy line, does not stop undoing them.
  auto checked = check_lines(ctx, p.lines, [](std::size_t, const posting_line&) { return true; });
  if (!checked) return checked.error();
  auto number = take_number(ctx, "journal_entry", p.entry_date);
  if (!number) return number.error();

  db::journal_entry_record e;
  auto id = new_id();
  if (!id) return id.error();
  e.id = std::move(*id);
  e.company_id = ctx.company_id;
  e.entry_number = number->sequence;
  e.entry_date = p.entry_date;
  e.description = p.description;
  e.is_auto = p.is_auto;
  e.source_type = p.source_type;
  e.source_id = p.source_id;
  e.source_ref = p.source_ref;
  e.reversal_of = original.id;
  // Swapped to match the swapped lines. The stored totals of the original are used here, not the
  // sums of the checked lines.
  e.total_debit = original.total_credit;
  e.total_credit = original.total_debit;
  e.created_at = e.updated_at = ctx.now;
  if (!ctx.user_id.empty()) e.created_by = ctx.user_id;
  if (!ctx.user_label.empty()) e.created_by_name = ctx.user_label;
  if (auto w = journal.insert_entry(e); !w) return storage(w.error());
  for (auto& l : *checked) {
    l.entry_id = e.id;
    if (auto w = journal.insert_line(ctx.company_id, e.entry_date, l); !w) return storage(w.error());
  }
  // Comes last because it links the original to the new entry's id. The changed status is what
  // makes a second reverse() answer ALREADY_REVERSED.
  if (auto w = journal.mark_reversed(ctx.company_id, original.id, e.id, ctx.now); !w) return storage(w.error());
  return posted_entry{e.id, e.entry_number, e.total_debit};
}

outcome<std::vector<posted_entry>> reverse_source(context& ctx, std::string_view source_type,
                                                  std::string_view source_id, const reversal& r) {
  auto entries = db::journal_repository(ctx.db).for_source(ctx.company_id, source_type, source_id);
  if (!entries) return storage(entries.error());
  std::vector<posted_entry> out;
  for (const auto& e : *entries) {
    // Skips what reverse() would refuse. For a document already cancelled, both the reversed
    // original and its reversing entry are passed over, and the result is an empty list instead of
    // an error.
    if (e.status != "posted" || e.reversal_of) continue;
    auto done = reverse(ctx, e.id, r);
    // One refusal ends the run; reversals already written in this loop stay on the transaction for
    // the caller to roll back.
    if (!done) return done.error();
    out.push_back(*done);
  }
  return out;
}

}  // namespace qalamor::server::books
