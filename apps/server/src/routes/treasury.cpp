// Cash boxes and bank accounts with live balances (GET treasury-accounts answers
// {data, unposted_open_sessions}), their creation, changes and adoption, and transfers
// between them with their cancellation.
#include "books/treasury.hpp"
#include "common/crypto.hpp"
#include "db/accounts_repository.hpp"
#include "db/journal_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/ledger_rules.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"
#include "routes/books_common.hpp"
#include "routes/list_endpoint.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Shared by the handlers that change something; the two reading handlers answer with the plain
// forbidden instead.
handler_result forbidden_treasury() { return forbidden("الصناديق والحسابات البنكية للمالك والمدير والمحاسب."); }

// With patch set, a field that was not sent keeps what the caller put into the input beforehand,
// and a sent one that yields no text clears it. Without patch every field is read, so an absent
// one ends up empty.
void read_bank_details(field_reader& f, books::treasury_account_input& in, bool patch) {
  for (auto [name, into] : {std::pair{"bank_name", &in.bank_name}, std::pair{"branch", &in.branch},
                            std::pair{"account_number", &in.account_number}})
    if (!patch || f.has(name)) *into = f.text(name, 100);
  if (!patch || f.has("iban")) {
    // The limit of 60 only bounds the raw text, being wider than the 30 characters of JO plus 28;
    // normalise_iban decides what is accepted. When it refuses, the input keeps its earlier IBAN
    // and the error sits in the reader, so callers must check f.ok() before they store anything.
    if (auto typed = f.text("iban", 60)) {
      if (auto iban = books::normalise_iban(*typed)) in.iban = *iban;
      else f.fail("iban", "صيغة IBAN الأردني: JO + 28 خانة");
    } else {
      in.iban.reset();
    }
  }
}

// An unset member means no restriction, which differs from active=false: that one asks for the
// inactive accounts only.
struct treasury_filter {
  std::optional<std::string> kind;
  std::optional<bool> active;
};
const list_shape<treasury_filter> treasury_list{
    .params = {choice_param("kind", &treasury_filter::kind,
                            {.values = {"cash", "bank"}, .message_ar = "القيمة cash أو bank"}),
               flag_param("active", &treasury_filter::active)},
    .whole = true};

// Not the list envelope: no total, and the parent accounts follow the registered ones.
handler_result list(const request& req, services& s) {
  if (!can_read_treasury(*req.company)) return forbidden();
  auto l = read_list(req, treasury_list);
  if (!l) return l.error();
  const auto& [kind, active] = l->filter;
  auto ctx = books_context(req, s);
  // All the company's accounts are loaded and the filters applied in memory below.
  auto rows = db::treasury_repository(s.db()).accounts(ctx.company_id);
  if (!rows) return books::storage(rows.error());
  json data = json::array();
  for (const auto& t : *rows)
    if ((!kind || t.kind == *kind) && (!active || t.is_active == *active))
      data.push_back(visible_treasury_account(books::treasury_account_json(t), *req.company));
  // The parent accounts themselves, with whatever was posted on them directly.
  db::accounts_repository accounts(s.db());
  for (const char* code : {domain::codes::cash, domain::codes::banks}) {
    // The kind of a parent account follows from its code, as there is no treasury record to take
    // it from: with kind=bank the cash parent is skipped and only the banks parent is looked up.
    if (kind && *kind != (std::string(code) == domain::codes::cash ? "cash" : "bank")) continue;
    auto a = accounts.find_by_code(ctx.company_id, code);
    if (!a) return books::storage(a.error());
    // A company without this parent account simply gets no row for it; only a storage failure ends
    // the request.
    if (!*a || (active && (*a)->is_active != *active)) continue;
    // The far-future date makes a balance up to a day serve as the balance of everything posted.
    auto balance = db::journal_repository(s.db()).balance_before(ctx.company_id, {(*a)->id}, "9999-12-31");
    if (!balance) return books::storage(balance.error());
    // Here id and account_id are the same ledger account, and registered is false so that a client
    // can tell the row from a real treasury account. The bank fields are null because no record
    // holds them.
    data.push_back({{"id", (*a)->id},
                    {"account_id", (*a)->id},
                    {"name", (*a)->name},
                    {"code", (*a)->code},
                    {"kind", std::string(code) == domain::codes::cash ? "cash" : "bank"},
                    {"is_active", (*a)->is_active},
                    {"is_default", false},
                    {"registered", false},
                    {"balance", domain::thousandths_json(*balance)},
                    {"bank_name", nullptr},
                    {"branch", nullptr},
                    {"account_number", nullptr},
                    {"iban", nullptr},
                    {"unposted_open_sessions", 0}});
  }
  return response::of_json(json{{"data", std::move(data)}, {"unposted_open_sessions", {{"cash", 0}, {"bank", 0}}}});
}

handler_result create(const request& req, services& s) {
  if (!can_manage_treasury(*req.company)) return forbidden_treasury();
  field_reader f(req.body_json);
  books::treasury_account_input in;
  in.id = f.id("id");
  in.kind = f.one_of("kind", {"cash", "bank"}, true).value_or("");
  in.name = f.text("name", 200, true).value_or("");
  // Bank details sent with a cash box are not read at all, so they neither fail nor get stored.
  if (in.kind == "bank") read_bank_details(f, in, false);
  in.is_default = f.boolean("is_default").value_or(false);
  // Field errors are answered together, before the books are touched.
  if (!f.ok()) return invalid_fields(f.take_errors());
  auto ctx = books_context(req, s);
  auto made = books::create_treasury_account(ctx, in);
  if (!made) return made.error();
  return response::of_json(books::treasury_account_json(*made), 201);
}

// Puts an existing ledger account under the treasury. The body carries no kind or name for it, so
// these stay unset in the input and the bank details are read whatever the account is.
handler_result adopt(const request& req, services& s) {
  if (!can_manage_treasury(*req.company)) return forbidden_treasury();
  field_reader f(req.body_json);
  const auto account_id = f.id("account_id", true);
  books::treasury_account_input in;
  in.id = f.id("id");
  read_bank_details(f, in, false);
  if (!f.ok()) return invalid_fields(f.take_errors());
  auto ctx = books_context(req, s);
  // The account id has a value here, since a missing one was already answered as a field error.
  auto made = books::adopt_treasury_account(ctx, *account_id, in);
  if (!made) return made.error();
  return response::of_json(books::treasury_account_json(*made), 201);
}

// Applies a partial change in a fixed order: load the account, read the body over it, check the
// rules, then write the treasury row, the default and the ledger account. Every business rule is
// checked before the first write, so a refused change leaves nothing half done.
handler_result change(const request& req, services& s) {
  if (!can_manage_treasury(*req.company)) return forbidden_treasury();
  db::treasury_repository repo(s.db());
  const auto& company = req.company->company.id;
  auto found = repo.find(company, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  // A copy to edit. Its is_default and balance stay as loaded throughout, and the rules below rely
  // on that.
  auto t = **found;
  field_reader f(req.body_json);
  // A body that is not an object ends here, before any field is looked up in it.
  if (!f.is_object()) return invalid_fields(f.take_errors());
  if (f.has("name"))
    if (auto v = f.text("name", 200, true)) t.name = *v;
  // Seeded with the stored details, so that the patch reading replaces only what was sent and the
  // rest is written back unchanged.
  books::treasury_account_input details{std::nullopt, t.kind, t.name, t.bank_name, t.branch, t.account_number, t.iban};
  if (t.kind == "bank") read_bank_details(f, details, true);
  // Each switch is asked for (true), refused (false) or not sent.
  const int make_default = f.has("is_default") ? (f.boolean("is_default", true).value_or(false) ? 1 : 0) : -1;
  // 1, 0 and -1 stand for true, false and not sent; -1 must leave the stored state alone. The
  // fallback for an unreadable value does not matter, because the reader's error is answered
  // before the switch is used.
  const int active = f.has("is_active") ? (f.boolean("is_active", true).value_or(true) ? 1 : 0) : -1;
  // The default moves only by choosing another account. Sending false for an account that is not
  // the default passes and changes nothing.
  if (make_default == 0 && t.is_default) f.fail("is_default", "هو الافتراضي الآن — اجعل حساباً آخر افتراضياً لتغييره.");
  if (!f.ok()) return invalid_fields(f.take_errors());
  // The rules apply only to a real switch-off; repeating false on an inactive account passes. The
  // default is tested first, so a default account with money in it hears about the default and not
  // the balance.
  if (active == 0 && t.is_active) {
    if (t.is_default) return business_rule("TREASURY_DEFAULT", "الحساب الافتراضي لا يُوقَف — اجعل غيره الافتراضي أولاً.");
    if (t.balance != 0) return business_rule("TREASURY_NOT_EMPTY", "يُوقَف عند الرصيد صفر");
  }
  // Reactivating and making default may come in one body: is_active true lifts this refusal.
  if (make_default == 1 && !t.is_active && active != 1)
    return business_rule("TREASURY_INACTIVE", "أعد تفعيل الحساب قبل أن تجعله الافتراضي.");
  t.bank_name = details.bank_name;
  t.branch = details.branch;
  t.account_number = details.account_number;
  t.iban = details.iban;
  if (active >= 0) t.is_active = active == 1;
  t.updated_at = s.now();
  // Must come before make_default and the ledger update, which build on the treasury row being
  // accepted.
  if (auto w = repo.update(t); !w) return books::storage(w.error());
  // An account that is already the default skips this write, as t still holds the loaded flag.
  if (make_default == 1 && !t.is_default)
    if (auto w = repo.make_default(company, t.id, t.kind, s.now()); !w) return books::storage(w.error());
  // The ledger account carries the same name and state.
  db::accounts_repository accounts(s.db());
  auto ledger = accounts.find(company, t.account_id);
  if (!ledger) return books::storage(ledger.error());
  // The ledger account is written only when its name or state differs. If it is not found, the
  // treasury change stands and this step is passed over.
  if (*ledger && ((*ledger)->name != t.name || (*ledger)->is_active != t.is_active)) {
    auto a = **ledger;
    a.name = t.name;
    a.is_active = t.is_active;
    a.updated_at = s.now();
    if (auto w = accounts.update(a); !w) return books::storage(w.error());
  }
  // Read again because make_default works in the database and not on t, whose is_default would be
  // out of date in the answer.
  auto stored = repo.find(company, t.id);
  if (!stored || !*stored) return internal_error();
  return response::of_json(books::treasury_account_json(**stored));
}

// The second list of the treasury screen: its page number is tpage.
const list_shape<list_page> transfer_list{.page_param = "tpage"};

handler_result list_transfers(const request& req, services& s) {
  if (!can_read_treasury(*req.company)) return forbidden();
  auto l = read_list(req, transfer_list);
  if (!l) return l.error();
  db::treasury_repository repo(s.db());
  const auto& company = req.company->company.id;
  // The rows and the count come from separate queries; the first takes the page's offset and
  // limit, the second covers all transfers of the company.
  return answer_list<db::transfer_record>(
      *l, {.rows = [&] { return stored(repo.transfers(company, l->filter.offset, l->filter.limit)); },
           .count = [&] { return stored(repo.count_transfers(company)); },
           .row = [](const db::transfer_record& t) { return books::transfer_json(t); }});
}

handler_result transfer(const request& req, services& s) {
  if (!can_manage_treasury(*req.company)) return forbidden_treasury();
  field_reader f(req.body_json);
  books::transfer_input in;
  in.id = f.id("id");
  // Opened before the fields are read because its clock supplies today's date, both as the default
  // and as the upper bound.
  auto ctx = books_context(req, s, true);
  in.date = f.date("date").value_or(domain::today_iso(ctx.now));
  // ISO dates compare correctly as text: "2025-02-01" is greater than "2025-01-31".
  if (in.date > domain::today_iso(ctx.now)) f.fail("date", "التاريخ بعد اليوم");
  const auto from = f.id("from_account_id");
  const auto to = f.id("to_account_id");
  // An id that was sent but malformed already has its own error, and failed() keeps a second one
  // off it. With both ids absent, only from_account_id is marked.
  if ((!from && !f.failed("from_account_id")) || (!to && !f.failed("to_account_id")))
    f.fail(!from ? "from_account_id" : "to_account_id", "اختر الحسابين");
  // The least amount is 1, so a transfer of zero is refused, while the fee may be zero and is zero
  // when not sent.
  const auto amount = f.thousandths("amount", false, 1, domain::max_amount_fils);
  if (!amount && !f.failed("amount")) f.fail("amount", "أدخل المبلغ");
  in.fee = f.thousandths("fee", false, 0, domain::max_amount_fils).value_or(0);
  // What leaves the source account is both.
  if (amount && !domain::within_amount_cap(*amount + in.fee)) f.fail("amount", domain::amount_cap_message);
  in.notes = f.text("notes", 500);
  if (!f.ok()) return invalid_fields(f.take_errors());
  // All three optionals hold a value by now: each missing one was turned into an error above.
  in.from_account_id = *from;
  in.to_account_id = *to;
  in.amount = *amount;
  auto t = books::record_transfer(ctx, in, confirmed_negative(req));
  if (!t) return t.error();
  return response::of_json(books::transfer_json(*t), 201);
}

handler_result cancel(const request& req, services& s) {
  if (!can_manage_treasury(*req.company)) return forbidden_treasury();
  field_reader f(req.body_json);
  const auto reason = f.text("reason", 300);
  // An absent reason gets this message; one that was sent but refused, for its length for
  // instance, keeps the reader's own.
  if (!reason && !f.failed("reason")) f.fail("reason", "اكتب سبب الإلغاء");
  if (!f.ok()) return invalid_fields(f.take_errors());
  auto ctx = books_context(req, s, true);
  // Whether the cancellation is allowed is decided by the books; their refusal is passed on as the
  // answer.
  auto t = books::cancel_transfer(ctx, path_id(req), *reason, confirmed_negative(req));
  if (!t) return t.error();
  return response::of_json(books::transfer_json(*t));
}

}  // namespace

// The three posts answering 201 (create, adopt and transfer) share the same trailing flag, which
// changing an account and cancelling a transfer go without. The handlers are local to this
// translation unit and reachable only through these registrations.
void add_treasury_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "treasury-accounts", list, access::company});
  r.add({"POST", base + "treasury-accounts", create, access::company, "", false, true});
  r.add({"POST", base + "treasury-accounts/adopt", adopt, access::company, "", false, true});
  r.add({"PATCH", base + "treasury-accounts/{id}", change, access::company});
  r.add({"GET", base + "treasury-transfers", list_transfers, access::company});
  r.add({"POST", base + "treasury/transfers", transfer, access::company, "", false, true});
  r.add({"POST", base + "treasury/transfers/{id}/cancel", cancel, access::company});
}

}  // namespace qalamor::server::routes
