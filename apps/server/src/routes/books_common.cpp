/*
 * Turns a request into the pieces the books routes work with: a books context, yes-or-no answers
 * about the caller's rights, and checked query and path values. The rights checks build on one
 * another, so widening the lowest one also widens treasury management, bank details and cost. The
 * JSON filters apply those checks to an answer just before it is sent. The query readers share one
 * convention: an absent or empty value and a refused one both come back as nothing, and only the
 * error list tells them apart, so a caller has to look at that list before using the result.
 */
#include "routes/books_common.hpp"

#include "common/text.hpp"
#include "db/users_repository.hpp"
#include "domain/arabic_text.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"

namespace qalamor::server::routes {

// Dereferences req.company unchecked, so it is only for requests that carry a company scope. The
// caller may be missing, which gives an empty user id, and a company without a currency works in
// JOD.
books::context books_context(const http::request& req, http::services& s, bool with_user) {
  books::context ctx{
      s.db(),  req.company->company.id,
      s.now(), req.caller ? req.caller->user_id : "",
      "",      req.company->company.profile.currency.empty() ? "JOD" : req.company->company.profile.currency};
  if (with_user && req.caller) {
    auto user = db::users_repository(s.db()).find_by_id(req.caller->user_id);
    // The outer test is for a failed query, the inner one for a user that was not found. Both
    // leave the label empty instead of failing the request.
    if (user && *user) {
      const auto& meta = (*user)->metadata;
      // The metadata has no fixed shape, so its type, the key and the value's type are tested
      // before the string is taken out. A missing, non-text or empty name falls back to the email.
      const auto name = meta.is_object() && meta.contains("full_name") && meta["full_name"].is_string()
                            ? meta["full_name"].get<std::string>()
                            : std::string();
      ctx.user_label = name.empty() ? (*user)->email : name;
    }
  }
  return ctx;
}

bool can_keep_books(const http::company_scope& scope) {
  if (domain::can(scope.rights, "accounting.post")) return true;
  return scope.rights.role == "accountant";
}

http::handler_result forbidden_books() {
  return http::forbidden("قيود الدفاتر وشجرة الحسابات للمالك والمدير والمحاسب.");
}

bool can_manage_treasury(const http::company_scope& scope) {
  return domain::can(scope.rights, "banks.manage") || can_keep_books(scope);
}

bool can_read_treasury(const http::company_scope& scope) {
  for (const char* key : {"accounting.view", "banks.manage", "payments.view", "payments.create", "invoices.create",
                          "expenses.create", "supplier_payments.create", "purchases.create", "pos.view", "pos.use"})
    if (domain::can(scope.rights, key)) return true;
  return false;
}

bool can_see_bank_details(const http::company_scope& scope) {
  return domain::can(scope.rights, "accounting.view") || can_manage_treasury(scope);
}

bool can_see_cost(const http::company_scope& scope) {
  for (const char* key :
       {"accounting.view", "inventory.view", "products.create", "products.edit", "purchases.view", "purchases.create"})
    if (domain::can(scope.rights, key)) return true;
  return can_keep_books(scope);
}

// Works on its own copy and removes the keys altogether, so a reader without the right gets an
// answer with no such field, not a null one.
json visible_treasury_account(json account, const http::company_scope& scope) {
  if (!can_see_bank_details(scope)) {
    account.erase("iban");
    account.erase("account_number");
  }
  return account;
}

json visible_product(json product, const http::company_scope& scope) {
  if (!can_see_cost(scope)) product.erase("cost");
  return product;
}

bool can_read_stock(const http::company_scope& scope) {
  for (const char* key :
       {"inventory.view", "invoices.create", "quotes.create", "purchases.create", "pos.view", "pos.use"})
    if (domain::can(scope.rights, key)) return true;
  return false;
}

std::string path_id(const http::request& req, std::string_view name) { return text::lower_ascii(req.param(name)); }

// Only a JSON true counts as confirmation. The text "true", the number 1, a missing key and a body
// that is not an object all read as not confirmed.
bool confirmed_negative(const http::request& req) {
  const json& b = req.body_json;
  if (!b.is_object()) return false;
  const auto it = b.find("confirm_negative");
  return it != b.end() && it->is_boolean() && it->get<bool>();
}

json or_null_money(const std::optional<std::int64_t>& v) { return v ? domain::thousandths_json(*v) : json(nullptr); }

// The comparison is exact, so "TRUE" or "yes" adds a field error. That case returns the same empty
// value as "all", which would widen the list if the caller skipped the errors.
std::optional<bool> flag_query(const http::request& req, std::string_view name, domain::field_errors& errors) {
  const auto raw = req.query_value(name);
  if (!raw || raw->empty() || *raw == "all") return std::nullopt;
  if (*raw == "true" || *raw == "1") return true;
  if (*raw == "false" || *raw == "0") return false;
  errors.push_back({std::string(name), "القيمة true أو false"});
  return std::nullopt;
}

std::optional<std::string> search_query(const http::request& req, domain::field_errors& errors) {
  const auto raw = req.query_value("q");
  if (!raw || raw->empty()) return std::nullopt;
  // Measured in bytes before trimming, so surrounding spaces count. Arabic letters take two bytes
  // each in UTF-8, which makes the limit about 100 of them.
  if (raw->size() > 200) {
    errors.push_back({"q", "نص البحث أطول من المسموح"});
    return std::nullopt;
  }
  // Digits read as number entry reads them, so "٠٠٠٨" finds what "0008" finds.
  std::string query = domain::ascii_digits(text::trim(*raw));
  // A query of nothing but spaces passes the first emptiness test and is caught here, after
  // trimming.
  if (query.empty()) return std::nullopt;
  return query;
}

std::optional<std::string> date_query(const http::request& req, std::string_view name, domain::field_errors& errors) {
  const auto raw = req.query_value(name);
  if (!raw || raw->empty()) return std::nullopt;
  if (!domain::is_iso_date(*raw)) {
    errors.push_back({std::string(name), "تاريخ غير صالح (yyyy-mm-dd)"});
    return std::nullopt;
  }
  return std::string(*raw);
}

std::optional<std::string> id_query(const http::request& req, std::string_view name, domain::field_errors& errors) {
  const auto raw = req.query_value(name);
  if (!raw || raw->empty()) return std::nullopt;
  if (!http::looks_like_uuid(*raw)) {
    errors.push_back({std::string(name), "معرّف غير صالح"});
    return std::nullopt;
  }
  return text::lower_ascii(*raw);
}

}  // namespace qalamor::server::routes
