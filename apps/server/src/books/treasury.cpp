/*
 * Keeps cash boxes and bank accounts, each tied to one ledger account, and moves money between
 * them. Creating an account adds the ledger account and its treasury row together, while adopting
 * one attaches a row to a ledger account that already exists. A transfer is checked, numbered,
 * posted to the journal and then stored with its entry id; cancelling it posts a reversal and
 * marks the row. Both directions pass through guard_money_out, which decides whether a balance may
 * go below zero. Writes follow one another, so callers have to discard all of them when an error
 * comes back.
 */
#include "books/treasury.hpp"

#include <cstdio>

#include "books/ledger.hpp"
#include "books/numbering.hpp"
#include "books/period_lock.hpp"
#include "books/posting_rules.hpp"
#include "common/crypto.hpp"
#include "common/time_text.hpp"
#include "db/accounts_repository.hpp"
#include "db/books_settings_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/ledger_rules.hpp"
#include "domain/money.hpp"

namespace qalamor::server::books {
namespace {

json opt(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }

// An id supplied by the caller is used as it stands; whether it is already taken is not checked
// here.
outcome<std::string> new_id(const std::optional<std::string>& given) {
  if (given) return *given;
  auto id = crypto::random_uuid();
  if (!id) return domain::internal_error();
  return *id;
}

// The next free "1110-NN" under a treasury root.
outcome<std::string> next_sub_code(context& ctx, const std::string& root) {
  // Takes the highest number in use plus one, so gaps are not filled: with 1110-01 and 1110-07
  // present the result is 1110-08, and with none it is 1110-01.
  auto codes = db::accounts_repository(ctx.db).codes_starting(ctx.company_id, root + "-");
  if (!codes) return storage(codes.error());
  int highest = 0;
  for (const auto& c : *codes) {
    const std::string rest = c.substr(root.size() + 1);
    // Codes with anything but digits after the dash, such as 1110-A1, do not take part in the
    // numbering. The limit of six digits keeps std::stoi within the range of int, so it cannot
    // throw.
    if (rest.empty() || rest.size() > 6 || rest.find_first_not_of("0123456789") != std::string::npos) continue;
    highest = std::max(highest, std::stoi(rest));
  }
  char buf[16];
  // Two digits are a minimum width, so 99 is followed by 100.
  std::snprintf(buf, sizeof buf, "%02d", highest + 1);
  return root + "-" + buf;
}

// The record built for the insert has no code and does not reflect a later make_default, so the
// finished account is read back. A row missing at this point is an internal error, since it has
// just been written.
outcome<db::treasury_account_record> reread(context& ctx, const std::string& id) {
  auto found = db::treasury_repository(ctx.db).find(ctx.company_id, id);
  if (!found) return storage(found.error());
  if (!*found) return domain::internal_error();
  return **found;
}

}  // namespace

// Judges the balance in the record it is given, so the caller has to read the account just before.
// Spending exactly what is there passes; a balance of 5000 with 8000 required would end at -3000
// and goes on to the company's setting.
outcome<void> guard_money_out(context& ctx, const db::treasury_account_record& account, std::int64_t required,
                              bool confirm_negative) {
  if (required <= 0 || account.balance - required >= 0) return ok;
  auto settings = db::books_settings_repository(ctx.db).get(ctx.company_id);
  if (!settings) return storage(settings.error());
  const std::string figures =
      "المتاح " + domain::thousandths_text(account.balance) + " والمطلوب " + domain::thousandths_text(required) + ".";
  domain::refusal p;
  // The company's block comes first and cannot be confirmed away. Without it, the refusal has a
  // different code, and the same request succeeds once confirm_negative is set.
  if (settings->block_negative_balance) {
    p = domain::conflict("treasury_negative_blocked", "لا يسمح إعداد الشركة بأن يصبح رصيد «" + account.name +
                                                          "» سالباً: " + figures + " لم يُنفَّذ شيء ولم يتغيّر أي رصيد.");
  } else if (!confirm_negative) {
    p = domain::conflict("treasury_insufficient",
                         "الرصيد لا يكفي: سيصبح رصيد «" + account.name + "» سالباً بعد هذه العملية (" + figures + ")");
  } else {
    return ok;
  }
  p.with("available", domain::thousandths_json(account.balance));
  p.with("required", domain::thousandths_json(required));
  p.with("account_id", account.id);
  return p;
}

// Checks the shape only, after dropping spaces and tabs and raising ASCII letters to capitals. The
// result is the compact form, or nothing when the shape is wrong.
std::optional<std::string> normalise_iban(std::string_view typed) {
  std::string out;
  for (char c : typed) {
    if (c == ' ' || c == '\t') continue;
    out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  if (out.size() != 30 || out.compare(0, 2, "JO") != 0) return std::nullopt;
  for (std::size_t i = 2; i < 30; ++i) {
    const char c = out[i];
    const bool digit = c >= '0' && c <= '9', letter = c >= 'A' && c <= 'Z';
    // After "JO" come two digits, then four letters at positions 4 to 7, then 22 digits. The
    // length test above makes every index valid.
    if ((i < 4 || i >= 8) ? !digit : !letter) return std::nullopt;
  }
  return out;
}

outcome<db::treasury_account_record> create_treasury_account(context& ctx, const treasury_account_input& in) {
  // Any kind other than "cash" is placed under the banks root.
  const std::string root = in.kind == "cash" ? domain::codes::cash : domain::codes::banks;
  db::accounts_repository accounts(ctx.db);
  auto parent = accounts.find_by_code(ctx.company_id, root);
  if (!parent) return storage(parent.error());
  if (!*parent)
    return domain::business_rule("ACCOUNT_MISSING",
                                 "ينقص الحساب " + root + " في شجرة الحسابات — أنشئ الشجرة الافتراضية أولاً.");
  auto code = next_sub_code(ctx, root);
  if (!code) return code.error();
  auto ledger_id = new_id(std::nullopt);
  if (!ledger_id) return ledger_id.error();
  db::account_record a;
  a.id = *ledger_id;
  a.company_id = ctx.company_id;
  a.code = *code;
  a.name = in.name;
  a.account_type = "asset";
  a.parent_id = (*parent)->id;
  a.created_at = a.updated_at = ctx.now;
  if (auto w = accounts.insert(a); !w) return storage(w.error());

  db::treasury_repository repo(ctx.db);
  // Asked before the new row is inserted, so the answer concerns only the accounts that were there
  // already.
  auto current_default = repo.default_of(ctx.company_id, in.kind);
  if (!current_default) return storage(current_default.error());
  auto id = new_id(in.id);
  if (!id) return id.error();
  db::treasury_account_record t;
  t.id = *id;
  t.company_id = ctx.company_id;
  t.account_id = a.id;
  t.kind = in.kind;
  t.name = in.name;
  t.bank_name = in.bank_name;
  t.branch = in.branch;
  t.account_number = in.account_number;
  t.iban = in.iban;
  t.created_at = t.updated_at = ctx.now;
  if (auto w = repo.insert(t); !w) return storage(w.error());
  // The first account of a kind becomes its default even when the input does not ask for it.
  if (in.is_default || !*current_default)
    if (auto w = repo.make_default(ctx.company_id, t.id, t.kind, ctx.now); !w) return storage(w.error());
  return reread(ctx, t.id);
}

// The name and kind come from the ledger account, not from the details passed in, so the treasury
// row cannot disagree with the chart of accounts.
outcome<db::treasury_account_record> adopt_treasury_account(context& ctx, const std::string& account_id,
                                                            const treasury_account_input& details) {
  auto account = db::accounts_repository(ctx.db).find(ctx.company_id, account_id);
  if (!account) return storage(account.error());
  if (!*account) return domain::invalid_fields({{"account_id", "الحساب غير موجود"}});
  const auto& a = **account;
  // rfind with position 0 is a prefix test. The dash in the prefix leaves out the root accounts
  // 1110 and 1120 themselves.
  const bool cash = a.code.rfind("1110-", 0) == 0, bank = a.code.rfind("1120-", 0) == 0;
  if ((!cash && !bank) || a.is_header || !a.is_active)
    return domain::invalid_fields({{"account_id", "اختر حساباً فعّالاً غير تجميعي تحت الصندوق (1110) أو البنوك (1120)"}});
  db::treasury_repository repo(ctx.db);
  // A ledger account may back one treasury account only; two rows on it would both claim the same
  // balance.
  auto registered = repo.find_by_ledger_account(ctx.company_id, a.id);
  if (!registered) return storage(registered.error());
  if (*registered) return domain::business_rule("ALREADY_REGISTERED", "هذا الحساب معتمد من قبل صندوقاً أو حساباً بنكياً.");
  const std::string kind = cash ? "cash" : "bank";
  auto current_default = repo.default_of(ctx.company_id, kind);
  if (!current_default) return storage(current_default.error());
  auto id = new_id(details.id);
  if (!id) return id.error();
  db::treasury_account_record t;
  t.id = *id;
  t.company_id = ctx.company_id;
  t.account_id = a.id;
  t.kind = kind;
  t.name = a.name;
  // Bank details sent along with a cash box are ignored.
  if (bank) {
    t.bank_name = details.bank_name;
    t.branch = details.branch;
    t.account_number = details.account_number;
    t.iban = details.iban;
  }
  t.created_at = t.updated_at = ctx.now;
  if (auto w = repo.insert(t); !w) return storage(w.error());
  // An existing default of this kind is left in place.
  if (!*current_default)
    if (auto w = repo.make_default(ctx.company_id, t.id, kind, ctx.now); !w) return storage(w.error());
  return reread(ctx, t.id);
}

json treasury_account_json(const db::treasury_account_record& t) {
  return {{"id", t.id},
          {"account_id", t.account_id},
          {"name", t.name},
          {"code", t.code},
          {"kind", t.kind},
          {"is_active", t.is_active},
          {"is_default", t.is_default},
          {"registered", true},
          {"balance", domain::thousandths_json(t.balance)},
          {"bank_name", opt(t.bank_name)},
          {"branch", opt(t.branch)},
          {"account_number", opt(t.account_number)},
          {"iban", opt(t.iban)},
          {"unposted_open_sessions", 0}};
}

// Runs the checks first, then takes a number, posts the entry and stores the row. Problems on both
// accounts are collected, so the user sees them together instead of one per attempt.
outcome<db::transfer_record> record_transfer(context& ctx, const transfer_input& in, bool confirm_negative) {
  if (in.from_account_id == in.to_account_id) return domain::invalid_fields({{"to_account_id", "الحسابان متطابقان"}});
  db::treasury_repository repo(ctx.db);
  auto from = repo.find(ctx.company_id, in.from_account_id);
  if (!from) return storage(from.error());
  auto to = repo.find(ctx.company_id, in.to_account_id);
  if (!to) return storage(to.error());
  domain::field_errors errors;
  if (!*from) errors.push_back({"from_account_id", "الحساب غير موجود"});
  else if (!(*from)->is_active) errors.push_back({"from_account_id", "الحساب موقوف"});
  if (!*to) errors.push_back({"to_account_id", "الحساب غير موجود"});
  else if (!(*to)->is_active) errors.push_back({"to_account_id", "الحساب موقوف"});
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  if (auto open = ensure_open(ctx, in.date); !open) return open.error();
  // The source pays the fee on top of the amount: sending 10000 with a fee of 500 needs 10500.
  if (auto g = guard_money_out(ctx, **from, in.amount + in.fee, confirm_negative); !g) return g.error();

  auto id = new_id(in.id);
  if (!id) return id.error();
  // Taken after the checks above, so a transfer they refuse does not use up a reference.
  auto number = take_number(ctx, "treasury_transfer", in.date);
  if (!number) return number.error();
  treasury_transfer_doc doc;
  doc.id = *id;
  doc.reference = number->reference;
  doc.date = in.date;
  doc.description = in.notes ? *in.notes : "تحويل من «" + (*from)->name + "» إلى «" + (*to)->name + "»";
  // The journal entry needs the ledger accounts behind the two treasury accounts, whereas the
  // transfer row below stores the treasury ids.
  doc.from_account = (*from)->account_id;
  doc.to_account = (*to)->account_id;
  doc.amount = in.amount;
  doc.fee = in.fee;
  auto entry = post(ctx, treasury_transfer_posting(doc));
  if (!entry) return entry.error();

  db::transfer_record t;
  t.id = *id;
  t.company_id = ctx.company_id;
  t.reference = number->reference;
  t.transfer_date = in.date;
  t.from_account_id = (*from)->id;
  t.to_account_id = (*to)->id;
  t.amount = in.amount;
  t.fee = in.fee;
  t.notes = in.notes;
  t.entry_id = entry->id;
  t.created_at = ctx.now;
  if (!ctx.user_id.empty()) t.created_by = ctx.user_id;
  if (auto w = repo.insert(t); !w) return storage(w.error());
  return t;
}

// Reverses the journal entry and keeps the transfer row, marked as cancelled and pointing at the
// reversal.
outcome<db::transfer_record> cancel_transfer(context& ctx, const std::string& id, const std::string& reason,
                                             bool confirm_negative) {
  db::treasury_repository repo(ctx.db);
  auto found = repo.find_transfer(ctx.company_id, id);
  if (!found) return storage(found.error());
  if (!*found) return domain::not_found();
  auto t = **found;
  // Cancelling twice succeeds without a second reversal; the first reason stays and the new one is
  // ignored.
  if (t.status == "cancelled") return t;
  // Undoing the transfer takes the money back out of the destination.
  auto to = repo.find(ctx.company_id, t.to_account_id);
  if (!to) return storage(to.error());
  // Only the amount is checked, without the fee, because the fee never reached the destination.
  if (*to)
    if (auto g = guard_money_out(ctx, **to, t.amount, confirm_negative); !g) return g.error();
  auto closed = closed_through(ctx);
  if (!closed) return closed.error();
  // Dated like the transfer, unless that day is closed: then today.
  const std::string date = *closed && **closed >= t.transfer_date ? domain::today_iso(ctx.now) : t.transfer_date;
  reversal r{date, "treasury_transfer_reversal", "إلغاء التحويل " + t.reference + ": " + reason};
  auto undone = reverse(ctx, t.entry_id.value_or(""), r);
  if (!undone) return undone.error();
  if (auto w = repo.mark_cancelled(ctx.company_id, t.id, reason, undone->id, ctx.now); !w) return storage(w.error());
  // Brings the copy in memory into line with the row just updated, so it can be returned without
  // another read.
  t.status = "cancelled";
  t.cancel_reason = reason;
  t.reversal_entry_id = undone->id;
  t.cancelled_at = ctx.now;
  return t;
}

// Optional fields are sent as null, not left out, so an active and a cancelled transfer have the
// same keys.
json transfer_json(const db::transfer_record& t) {
  return {{"id", t.id},
          {"reference", t.reference},
          {"transfer_date", t.transfer_date},
          {"from_account_id", t.from_account_id},
          {"to_account_id", t.to_account_id},
          {"amount", domain::thousandths_json(t.amount)},
          {"fee", domain::thousandths_json(t.fee)},
          {"notes", opt(t.notes)},
          {"status", t.status},
          {"entry_id", opt(t.entry_id)},
          {"reversal_entry_id", opt(t.reversal_entry_id)},
          {"cancel_reason", opt(t.cancel_reason)},
          {"cancelled_at", t.cancelled_at ? json(iso_utc(*t.cancelled_at)) : json(nullptr)},
          {"created_at", iso_utc(t.created_at)}};
}

}  // namespace qalamor::server::books
