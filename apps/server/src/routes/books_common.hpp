#pragma once
// What the routes of the books share: the books context of a request, the rights that the
// role table does not name by key, and small JSON helpers.
#include <optional>
#include <string>
#include <string_view>

#include "books/context.hpp"
#include "common/json.hpp"
#include "http/router.hpp"

namespace qalamor::server::routes {

// The request's company, transaction and time; `with_user` also looks up the caller's name
// for the entries and revisions a write records.
books::context books_context(const http::request& req, http::services& s, bool with_user = false);

// Keeping the books (chart, manual entries, reversals, opening balances): owner, admin and
// accountant, or any role holding accounting.post. The role table gives accountants only
// accounting.view, yet they are the ones who keep the books.
bool can_keep_books(const http::company_scope& scope);
http::handler_result forbidden_books();
// Cash boxes and bank accounts: banks.manage, or the book keepers.
bool can_manage_treasury(const http::company_scope& scope);
// Reading the treasury list: anyone who records or sees money coming in or going out.
bool can_read_treasury(const http::company_scope& scope);

// What a reader without the right gets left out of an answer: a cash box's or bank
// account's IBAN and account number (names, codes and balances stay, for the pickers) unless
// the role sees the books or manages the banks; a product's cost unless it sees the books,
// keeps stock, or buys or edits products.
bool can_see_bank_details(const http::company_scope& scope);
bool can_see_cost(const http::company_scope& scope);
json visible_treasury_account(json account, const http::company_scope& scope);
json visible_product(json product, const http::company_scope& scope);

// Reading stock levels: inventory.view, or anyone who sells or buys goods (the line picker
// shows what the chosen warehouse holds).
bool can_read_stock(const http::company_scope& scope);

// A path parameter in lower case (ids are lower-case UUIDs).
std::string path_id(const http::request& req, std::string_view name = "id");
// The confirm_negative flag of a write.
bool confirmed_negative(const http::request& req);

inline json or_null(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }
json or_null_money(const std::optional<std::int64_t>& v);

// An optional true/false query parameter ("all" or absent: nothing); a field error for
// other values.
std::optional<bool> flag_query(const http::request& req, std::string_view name, domain::field_errors& errors);
// The search text of a list (`q`), trimmed, Arabic-Indic digits as ASCII: absent when empty; a
// field error beyond 200 bytes.
std::optional<std::string> search_query(const http::request& req, domain::field_errors& errors);
// An optional yyyy-mm-dd query parameter.
std::optional<std::string> date_query(const http::request& req, std::string_view name, domain::field_errors& errors);
// An optional id query parameter (a UUID), lower-cased.
std::optional<std::string> id_query(const http::request& req, std::string_view name, domain::field_errors& errors);

}  // namespace qalamor::server::routes
