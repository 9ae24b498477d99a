#pragma once
// What the routes of the sales documents share: the engine's environment for a request.
#include <functional>
#include <set>
#include <string>

#include "http/router.hpp"
#include "routes/books_common.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::routes {

// Runs `body` with the sales environment of the request (its books, company, caller and
// e-invoicing pieces).
http::handler_result with_sales(const http::request& req, http::services& s,
                                const std::function<http::handler_result(sales::sales_env&)>& body);

// A refusal answered after the handler's writes: the transaction commits (an e-invoicing
// attempt turned down keeps its numbered draft and the record of the attempt).
http::response answered_refusal(const http::request& req, const domain::refusal& r);

// The include list of a query (?include=a,b).
std::set<std::string, std::less<>> include_of(const http::request& req);

}  // namespace qalamor::server::routes
