// Quotes: list with status tabs, one quote, create (numbered), change, status steps,
// conversion into a draft invoice, and removal of drafts. Bodies are read in quote_commands,
// answers written in quote_json.
#include "sales/quotes.hpp"
#include "db/quotes_repository.hpp"
#include "domain/calendar_date.hpp"
#include "routes/list_endpoint.hpp"
#include "routes/quote_commands.hpp"
#include "routes/quote_json.hpp"
#include "routes/routes.hpp"
#include "routes/sales_common.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Shared end of the handlers that return one quote. An engine error passes through unchanged, and
// status is used only on success. Writing the quote can fail as well, since its details are loaded
// at this point.
handler_result answer(sales::sales_env& env, const books::outcome<db::quote_record>& q, int status) {
  if (!q) return q.error();
  auto body = quote_json(env, *q, true);
  if (!body) return body.error();
  return response::of_json(*body, status);
}

// expired can be filtered on here but not set through the status route, whose reader does not
// accept it.
const list_shape<db::quote_filter> quote_list{
    {choice_param("status", &db::quote_filter::status,
                  {.values = {"draft", "sent", "accepted", "rejected", "expired", "converted"}, .all_is_none = true}),
     date_param("from", &db::quote_filter::from), date_param("to", &db::quote_filter::to),
     id_param("customer_id", &db::quote_filter::customer_id), search_param(&db::quote_filter::q)}};

handler_result list_quotes(const request& req, services& s) {
  // The query is checked first, so a bad filter is answered before the sales environment is set
  // up.
  auto l = read_list(req, quote_list);
  if (!l) return l.error();
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    auto& f = l->filter;
    // Must be set before the repository is asked: the rows, the count and the tab counts all
    // receive this same filter, and so the same day.
    f.today = domain::today_iso(env.ctx.now);
    db::quotes_repository repo(s.db());
    // The callbacks hold references to the filter, the repository and the environment, all of
    // which live only until this handler returns, so they must not be kept for later.
    return answer_list<db::quote_record>(*l, {.rows = [&] { return stored(repo.list(env.ctx.company_id, f)); },
                                              .count = [&] { return stored(repo.count(env.ctx.company_id, f)); },
                                              .row = [&](const db::quote_record& q) -> result<json, problem> {
                                                // Each row goes through the loading overload, so one
                                                // row whose details cannot be read fails with its
                                                // error instead of being skipped.
                                                auto row = quote_json(env, q, false);
                                                if (!row) return row.error();
                                                return std::move(*row);
                                              },
                                              .aggregate = [&](std::string_view block) -> result<json, problem> {
                                                // Both names give the same block; any other name
                                                // gets an empty object, not an error.
                                                if (block != "tab_counts" && block != "status_counts")
                                                  return json::object();
                                                auto counts = repo.status_counts(env.ctx.company_id, f);
                                                if (!counts) return problem(books::storage(counts.error()));
                                                // Each tab starts at zero because a status missing
                                                // from the counts is not visited by the loop below.
                                                json tabs{{"all", 0},      {"draft", 0},    {"sent", 0},
                                                          {"accepted", 0}, {"rejected", 0}, {"expired", 0},
                                                          {"converted", 0}};
                                                std::int64_t all = 0;
                                                for (const auto& [status, n] : *counts) {
                                                  tabs[status] = n;
                                                  all += n;
                                                }
                                                // all is the sum of the returned counts: 2 drafts, 3
                                                // sent and 1 expired give 6. It is written last,
                                                // over the zero set above.
                                                tabs["all"] = all;
                                                return tabs;
                                              }});
  });
}

handler_result get_quote(const request& req, services& s) {
  return with_sales(req, s,
                    [&](sales::sales_env& env) { return answer(env, sales::load_quote(env, path_id(req)), 200); });
}

handler_result create_quote(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) {
    // Field errors do not stop the request here: they travel inside the command, and what the
    // engine returns goes through answer.
    return answer(env, sales::create_quote(env, read_create_quote(req.body_json)), 201);
  });
}

handler_result change_quote(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) {
    return answer(env, sales::change_quote(env, path_id(req), read_change_quote(req.body_json)), 200);
  });
}

handler_result set_status(const request& req, services& s) {
  // Read outside with_sales, so a wrong status is refused before any sales work begins.
  const auto status = read_quote_status(req.body_json);
  if (!status) return status.error();
  return with_sales(req, s, [&](sales::sales_env& env) {
    return answer(env, sales::set_quote_status(env, path_id(req), *status), 200);
  });
}

handler_result convert(const request& req, services& s) {
  // The route itself asks only for quotes.create, but a conversion makes an invoice, so the right
  // to create invoices is needed too. It is tested before the body, so a caller without it gets
  // forbidden rather than field errors.
  if (!domain::can(req.company->rights, "invoices.create")) return forbidden();
  const auto cmd = read_convert_quote(req.body_json);
  if (!cmd) return cmd.error();
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    auto r = sales::convert_quote(env, path_id(req), *cmd);
    if (!r) return r.error();
    // 201 tells of an invoice made by this request, 200 of a replayed conversion.
    return response::of_json(quote_conversion_json(*r), r->replayed ? 200 : 201);
  });
}

handler_result remove(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    // The engine decides whether the quote may be removed; its refusal is returned as it is, and
    // success has no body.
    if (auto r = sales::delete_quote(env, path_id(req)); !r) return r.error();
    return response::no_content();
  });
}

}  // namespace

// Changing a quote, its status steps and its conversion all use the right to create quotes; only
// removal has a right of its own. The company in the path is what access::company works on.
void add_quote_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "quotes", list_quotes, access::company, "quotes.view"});
  r.add({"POST", base + "quotes", create_quote, access::company, "quotes.create", false, true});
  r.add({"GET", base + "quotes/{id}", get_quote, access::company, "quotes.view"});
  r.add({"PATCH", base + "quotes/{id}", change_quote, access::company, "quotes.create"});
  r.add({"POST", base + "quotes/{id}/status", set_status, access::company, "quotes.create"});
  r.add({"POST", base + "quotes/{id}/convert", convert, access::company, "quotes.create"});
  r.add({"DELETE", base + "quotes/{id}", remove, access::company, "quotes.delete"});
}

}  // namespace qalamor::server::routes
