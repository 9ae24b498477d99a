// The chart of accounts: the list with current balances, create, change and delete with the
// locks of system, treasury, header and used accounts, the default chart, and an account's
// ledger with its running balance.
#include <algorithm>

#include "books/company_books.hpp"
#include "books/statements.hpp"
#include "common/crypto.hpp"
#include "common/time_text.hpp"
#include "db/accounts_repository.hpp"
#include "db/treasury_repository.hpp"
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

// The balance is passed in because the record does not hold it. normal_balance is derived from the
// account type and is_treasury from the code, so neither can be set on its own.
json account_json(const db::account_record& a, std::int64_t balance) {
  return {{"id", a.id},
          {"code", a.code},
          {"name", a.name},
          {"name_en", or_null(a.name_en)},
          {"account_type", a.account_type},
          {"parent_id", or_null(a.parent_id)},
          {"is_header", a.is_header},
          {"is_system", a.is_system},
          {"is_active", a.is_active},
          {"description", or_null(a.description)},
          {"current_balance", domain::thousandths_json(balance)},
          {"normal_balance", std::string(domain::natural_side(a.account_type))},
          {"party_kind", or_null(a.party_kind)},
          {"is_treasury", domain::is_treasury_code(a.code)}};
}

// active: all (or empty) or true.
struct account_filter {
  // Only "true" can be stored here, so the handler tests just whether a value is present.
  std::optional<std::string> active;
};
const list_shape<account_filter> account_list{
    .params = {choice_param("active", &account_filter::active,
                            {.values = {"true"}, .message_ar = "القيمة all أو true", .all_is_none = true})},
    .whole = true};

// The row callback reads the balances that prepare puts in the shared map. An account without an
// entry there shows 0.
handler_result list(const request& req, services& s) {
  auto l = read_list(req, account_list);
  if (!l) return l.error();
  auto ctx = books_context(req, s);
  std::map<std::string, std::int64_t> balances;
  return answer_list<db::account_record>(
      *l,
      {.rows =
           [&] { return stored(db::accounts_repository(s.db()).list(ctx.company_id, l->filter.active.has_value())); },
       .prepare = [&](const std::vector<db::account_record>&) -> result<void, problem> {
         auto b = books::balances(ctx);
         if (!b) return b.error();
         balances = std::move(*b);
         return ok;
       },
       .row =
           [&](const db::account_record& a) {
             const auto it = balances.find(a.id);
             return account_json(a, it == balances.end() ? 0 : it->second);
           }});
}

// The lookup is bound to the company of the request's scope, so an id belonging to another company
// is answered as not found.
result<db::account_record, problem> find_account(services& s, const request& req) {
  auto found = db::accounts_repository(s.db()).find(req.company->company.id, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  return **found;
}

std::int64_t balance_of(books::context& ctx, const std::string& id) {
  auto b = books::balances(ctx);
  if (!b) return 0;
  const auto it = b->find(id);
  return it == b->end() ? 0 : it->second;
}

// The parent of a new or moved account: a header account of the same type, not the account
// itself nor one of its sub-accounts.
result<std::optional<db::account_record>, problem> check_parent(services& s, const std::string& company,
                                                                const std::optional<std::string>& parent_id,
                                                                const std::string& type, const std::string& self_id,
                                                                field_reader& f) {
  // No parent is valid and means a top-level account. A rejected parent also returns an empty
  // value, with the reason recorded in f, so callers must test f.ok() afterwards; only storage
  // failures come back as a problem.
  if (!parent_id) return std::optional<db::account_record>{};
  db::accounts_repository repo(s.db());
  auto parent = repo.find(company, *parent_id);
  if (!parent) return books::storage(parent.error());
  if (!*parent || !(*parent)->is_header || (*parent)->account_type != type) {
    f.fail("parent_id", "اختر حساباً رئيسياً (تجميعياً) من النوع نفسه");
    return std::optional<db::account_record>{};
  }
  // Walk up from the parent: meeting the account itself would make a loop.
  std::optional<db::account_record> at = *parent;
  // The step cap ends the walk even if stored parents already form a loop.
  for (int steps = 0; at && steps < 64; ++steps) {
    // With C under B and B under A, moving A under C walks C, B, A and is refused when it meets A.
    if (at->id == self_id) {
      f.fail("parent_id", "لا يكون الحساب تحت نفسه أو تحت أحد حساباته الفرعية");
      return std::optional<db::account_record>{};
    }
    if (!at->parent_id) break;
    auto up = repo.find(company, *at->parent_id);
    if (!up) return books::storage(up.error());
    at = *up;
  }
  return *parent;
}

// The receivable and payable accounts fix the kind by their code; others take it from the direct
// parent. Since that parent took its own the same way, the kind passes down the tree. The code
// must be set before this is called.
std::optional<std::string> party_kind_under(const db::account_record& a,
                                            const std::optional<db::account_record>& parent) {
  if (a.code == domain::codes::receivable) return "customer";
  if (a.code == domain::codes::payable) return "supplier";
  return parent ? parent->party_kind : std::nullopt;
}

// Missing, null and empty text all count as no code. Nothing is returned whenever an error was
// recorded, so the result may be dereferenced only after f.ok() when the code is required.
std::optional<std::string> read_code(field_reader& f, bool required) {
  const json* raw = f.raw("code");
  if (!raw || raw->is_null() || (raw->is_string() && raw->get_ref<const std::string&>().empty())) {
    if (required) f.fail("code", "الرمز مطلوب");
    return std::nullopt;
  }
  if (!raw->is_string() || !domain::valid_account_code(raw->get_ref<const std::string&>())) {
    f.fail("code", "بلا فراغات وحتى 20 خانة");
    return std::nullopt;
  }
  return raw->get<std::string>();
}

handler_result create(const request& req, services& s) {
  if (!can_keep_books(*req.company)) return forbidden_books();
  field_reader f(req.body_json);
  db::account_record a;
  const auto id = f.id("id");
  const auto code = read_code(f, true);
  const auto name = f.text("name", 200, true);
  const auto type = f.one_of("account_type", {"asset", "liability", "equity", "revenue", "expense"}, true);
  const auto parent_id = f.id("parent_id");
  a.name_en = f.text("name_en", 200);
  a.description = f.text("description", 1000);
  a.is_header = f.boolean("is_header").value_or(false);
  // code, name and type are dereferenced below, so this return has to come first.
  if (!f.ok()) return invalid_fields(f.take_errors());
  auto ctx = books_context(req, s);
  db::accounts_repository repo(s.db());
  auto taken = repo.find_by_code(ctx.company_id, *code);
  if (!taken) return books::storage(taken.error());
  // Not returned at once, so a taken code and a bad parent are reported together.
  if (*taken) f.fail("code", "الرمز مستخدم لحساب آخر");
  // The client may choose the id. It has to be settled before check_parent, which compares the
  // ancestors with it.
  a.id = id.value_or("");
  if (a.id.empty()) {
    auto made = crypto::random_uuid();
    if (!made) return internal_error();
    a.id = *made;
  }
  auto parent = check_parent(s, ctx.company_id, parent_id, *type, a.id, f);
  if (!parent) return parent.error();
  if (!f.ok()) return invalid_fields(f.take_errors());
  a.company_id = ctx.company_id;
  a.code = *code;
  a.name = *name;
  a.account_type = *type;
  a.parent_id = parent_id;
  a.party_kind = party_kind_under(a, *parent);
  a.created_at = a.updated_at = ctx.now;
  if (auto w = repo.insert(a); !w) return books::storage(w.error());
  // A new account has no entries yet, so its balance is 0 without a query.
  return response::of_json(account_json(a, 0), 201);
}

// Applies only the fields present in the body to a copy of the stored account, then checks what
// the change touches. Names and descriptions are free to change; code, type, parent and header
// flag go through the locks below.
handler_result change(const request& req, services& s) {
  if (!can_keep_books(*req.company)) return forbidden_books();
  auto found = find_account(s, req);
  if (!found) return found.error();
  db::account_record a = *found;
  // Kept unchanged so that later steps can tell what really differs.
  const db::account_record before = a;
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  auto ctx = books_context(req, s);
  db::accounts_repository repo(s.db());

  if (f.has("name"))
    if (auto v = f.text("name", 200, true)) a.name = *v;
  // The has() test keeps an absent field at its stored value instead of overwriting it with
  // nothing.
  if (f.has("name_en")) a.name_en = f.text("name_en", 200);
  if (f.has("description")) a.description = f.text("description", 1000);
  if (f.has("code"))
    if (auto v = read_code(f, true)) a.code = *v;
  if (f.has("account_type"))
    if (auto v = f.one_of("account_type", {"asset", "liability", "equity", "revenue", "expense"}, true))
      a.account_type = *v;
  if (f.has("parent_id")) a.parent_id = f.id("parent_id");
  if (f.has("is_header"))
    if (auto v = f.boolean("is_header", true)) a.is_header = *v;
  if (!f.ok()) return invalid_fields(f.take_errors());

  // Compares values, not presence: sending the current code again is no change and meets no lock.
  const bool structure_changed = a.code != before.code || a.account_type != before.account_type ||
                                 a.parent_id != before.parent_id || a.is_header != before.is_header;
  if (structure_changed) {
    auto children = repo.child_count(ctx.company_id, a.id);
    if (!children) return books::storage(children.error());
    auto used = repo.has_lines(ctx.company_id, a.id);
    if (!used) return books::storage(used.error());
    auto registered = db::treasury_repository(s.db()).find_by_ledger_account(ctx.company_id, a.id);
    if (!registered) return books::storage(registered.error());
    const char* locked = nullptr;
    // The first reason that holds is the one shown. The stored code is tested, so a new code in
    // the same request cannot lift the treasury lock.
    if (before.is_system)
      locked = "حساب نظام: تعتمد عليه القيود الآلية، فيتغيّر اسمه ووصفه فقط؛ رمزه ونوعه ومكانه في الشجرة ثابتة.";
    else if (*registered || domain::is_treasury_code(before.code))
      locked = "الحسابات المرتبطة بالصناديق والبنوك يتغيّر اسمها فقط هنا؛ بقية بياناتها من الصناديق والبنوك.";
    else if (*children > 0)
      locked =
          "حساب رئيسي عليه حسابات فرعية: رمزه ونوعه وحسابه الأب وكونه «حساب تجميعي» ثابتة — انقل الحسابات الفرعية "
          "أولاً.";
    else if (*used) locked = "الحساب الذي عليه قيود يبقى رمزه ونوعه ومكانه في الشجرة، ولا يصبح حساباً تجميعياً.";
    if (locked) {
      // Each field that differs gets the same message: a new code and a new parent give two
      // entries. At least one differs here, so the error list is never empty.
      for (const char* field : {"code", "account_type", "parent_id", "is_header"}) {
        const bool differs = (std::string_view(field) == "code" && a.code != before.code) ||
                             (std::string_view(field) == "account_type" && a.account_type != before.account_type) ||
                             (std::string_view(field) == "parent_id" && a.parent_id != before.parent_id) ||
                             (std::string_view(field) == "is_header" && a.is_header != before.is_header);
        if (differs) f.fail(field, locked);
      }
      return invalid_fields(f.take_errors());
    }
    if (a.code != before.code) {
      auto taken = repo.find_by_code(ctx.company_id, a.code);
      if (!taken) return books::storage(taken.error());
      if (*taken && (*taken)->id != a.id) f.fail("code", "الرمز مستخدم لحساب آخر");
    }
    // Checked against the new type even when the parent stays. Turning an asset account into an
    // expense under an asset header fails on parent_id unless it is also moved.
    auto parent = check_parent(s, ctx.company_id, a.parent_id, a.account_type, a.id, f);
    if (!parent) return parent.error();
    if (!f.ok()) return invalid_fields(f.take_errors());
    // Accounts with children were refused above, so no sub-account is left with an outdated kind.
    a.party_kind = party_kind_under(a, *parent);
  }
  a.updated_at = ctx.now;
  if (auto w = repo.update(a); !w) return books::storage(w.error());
  // A cash box or bank account shows the ledger account's name.
  if (a.name != before.name) {
    db::treasury_repository treasury(s.db());
    // Looked up again because the earlier search runs only for structural changes. Both updates
    // share the request's transaction, so a failure here also undoes the account's new name.
    auto registered = treasury.find_by_ledger_account(ctx.company_id, a.id);
    if (!registered) return books::storage(registered.error());
    if (*registered) {
      auto t = **registered;
      t.name = a.name;
      t.updated_at = ctx.now;
      if (auto w = treasury.update(t); !w) return books::storage(w.error());
    }
  }
  return response::of_json(account_json(a, balance_of(ctx, a.id)));
}

// Checks run from the most lasting reason to the ones the user can clear, and the first that holds
// is answered. An account with sub-accounts and entries is told about the sub-accounts first.
handler_result remove(const request& req, services& s) {
  if (!can_keep_books(*req.company)) return forbidden_books();
  auto found = find_account(s, req);
  if (!found) return found.error();
  const auto& a = *found;
  db::accounts_repository repo(s.db());
  if (a.is_system) return business_rule("ACCOUNT_SYSTEM", "حساب نظام تعتمد عليه القيود الآلية — لا يُحذف.");
  auto registered = db::treasury_repository(s.db()).find_by_ledger_account(a.company_id, a.id);
  if (!registered) return books::storage(registered.error());
  // The code is tested as well, so an account with a treasury code is kept even when no cash box
  // or bank is registered for it.
  if (*registered || domain::is_treasury_code(a.code))
    return business_rule("ACCOUNT_TREASURY", "حساب صندوق أو بنك لا يُحذف — أوقفه من الصناديق والبنوك.");
  auto children = repo.child_count(a.company_id, a.id);
  if (!children) return books::storage(children.error());
  if (*children > 0)
    return business_rule("ACCOUNT_HAS_CHILDREN",
                         "لا يمكن حذف هذا الحساب لأن عليه حسابات فرعية. انقلها أو احذفها أولاً.");
  auto used = repo.has_lines(a.company_id, a.id);
  if (!used) return books::storage(used.error());
  if (*used) return business_rule("ACCOUNT_USED", "على هذا الحساب قيود — الحساب الذي عليه حركة يبقى في الدفاتر.");
  if (auto w = repo.remove(a.company_id, a.id); !w) return books::storage(w.error());
  return response::no_content();
}

handler_result default_chart(const request& req, services& s) {
  if (!can_keep_books(*req.company)) return forbidden_books();
  auto ctx = books_context(req, s);
  auto count = db::accounts_repository(s.db()).count(ctx.company_id);
  if (!count) return books::storage(count.error());
  // Counted before the set-up, which would otherwise hide whether accounts existed. The set-up
  // runs either way, and the answer gives the total afterwards, not the number added.
  const bool existed = *count > 0;
  if (auto r = books::set_up_company(ctx); !r) return r.error();
  auto after = db::accounts_repository(s.db()).count(ctx.company_id);
  if (!after) return books::storage(after.error());
  return response::of_json(json{{"already_saved", existed}, {"accounts", *after}});
}

handler_result ledger(const request& req, services& s) {
  auto found = find_account(s, req);
  if (!found) return found.error();
  domain::field_errors errors;
  auto ctx = books_context(req, s);
  const std::string today = domain::today_iso(ctx.now);
  // The default start is 1 January of the current year, not of the year of "to". Asking for an
  // earlier year's end without "from" is therefore refused as a reversed range.
  const auto from = date_query(req, "from", errors).value_or(today.substr(0, 4) + "-01-01");
  const auto to = date_query(req, "to", errors).value_or(today);
  // ISO dates sort as text in date order. The comparison waits for both to be valid, because a
  // rejected date has been replaced by its default here.
  if (errors.empty() && from > to) errors.push_back({"from", "تاريخ البداية بعد تاريخ النهاية"});
  if (!errors.empty()) return invalid_fields(std::move(errors));
  auto out = books::ledger_json(ctx, *found, from, to);
  if (!out) return out.error();
  return response::of_json(*out);
}

}  // namespace

// All routes ask only for the viewing permission, so each handler that writes must call
// can_keep_books itself; a new one without that call would be open to viewers. The trailing false,
// true on the create route are before_v2 and idempotent, given by position.
void add_accounts_routes(router& r) {
  r.add({"GET", "/v1/companies/{company_id}/accounts", list, access::company, "accounting.view"});
  r.add({"POST", "/v1/companies/{company_id}/accounts", create, access::company, "accounting.view", false, true});
  r.add(
      {"POST", "/v1/companies/{company_id}/accounts/default-chart", default_chart, access::company, "accounting.view"});
  r.add({"PATCH", "/v1/companies/{company_id}/accounts/{id}", change, access::company, "accounting.view"});
  r.add({"DELETE", "/v1/companies/{company_id}/accounts/{id}", remove, access::company, "accounting.view"});
  r.add({"GET", "/v1/companies/{company_id}/accounts/{id}/ledger", ledger, access::company, "accounting.view"});
}

}  // namespace qalamor::server::routes
