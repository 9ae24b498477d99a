// Quotes: list with status tabs, one quote, create (numbered), change, status steps,
// conversion into a draft invoice, and removal of drafts.
#include "db/quotes_repository.hpp"
#include "domain/calendar_date.hpp"
#include "http/field_reader.hpp"
#include "http/list_query.hpp"
#include "routes/routes.hpp"
#include "routes/sales_common.hpp"
#include "sales/quotes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

handler_result answer(sales::sales_env& env, const books::outcome<db::quote_record>& q, int status) {
  if (!q) return q.error();
  auto body = sales::quote_json(env, *q, true);
  if (!body) return body.error();
  return response::of_json(*body, status);
}

handler_result list_quotes(const request& req, services& s) {
  auto q = parse_list_query(req);
  if (!q) return q.error();
  domain::field_errors errors;
  db::quote_filter f;
  if (auto v = req.query_value("status"); v && !v->empty() && *v != "all") {
    static constexpr std::string_view known[] = {"draft", "sent", "accepted", "rejected", "expired", "converted"};
    if (std::find(std::begin(known), std::end(known), *v) == std::end(known)) errors.push_back({"status", "قيمة غير معروفة"});
    else f.status = std::string(*v);
  }
  f.from = date_query(req, "from", errors);
  f.to = date_query(req, "to", errors);
  f.customer_id = id_query(req, "customer_id", errors);
  f.q = search_query(req, errors);
  if (!errors.empty()) return invalid_fields(std::move(errors));
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    f.today = domain::today_iso(env.ctx.now);
    f.offset = q->offset;
    f.limit = q->fetch();
    db::quotes_repository repo(s.db());
    auto rows = repo.list(env.ctx.company_id, f);
    if (!rows) return books::storage(rows.error());
    auto total = repo.count(env.ctx.company_id, f);
    if (!total) return books::storage(total.error());
    json data = json::array();
    for (const auto& row : *rows) {
      auto one = sales::quote_json(env, row, false);
      if (!one) return one.error();
      data.push_back(std::move(*one));
    }
    std::optional<problem> failed;
    auto out = list_envelope(*q, std::move(data), *total, [&](std::string_view block) -> json {
      if (block != "tab_counts" && block != "status_counts") return json::object();
      auto counts = repo.status_counts(env.ctx.company_id, f);
      if (!counts) {
        failed = books::storage(counts.error());
        return nullptr;
      }
      json tabs{{"all", 0}, {"draft", 0}, {"sent", 0}, {"accepted", 0}, {"rejected", 0}, {"expired", 0}, {"converted", 0}};
      std::int64_t all = 0;
      for (const auto& [status, n] : *counts) {
        tabs[status] = n;
        all += n;
      }
      tabs["all"] = all;
      return tabs;
    });
    if (failed) return *failed;
    return response::of_json(out);
  });
}

handler_result get_quote(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) { return answer(env, sales::load_quote(env, path_id(req)), 200); });
}

handler_result create_quote(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) { return answer(env, sales::create_quote(env, req.body_json), 201); });
}

handler_result change_quote(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) {
    return answer(env, sales::change_quote(env, path_id(req), req.body_json), 200);
  });
}

handler_result set_status(const request& req, services& s) {
  field_reader f(req.body_json);
  const auto status = f.one_of("status", {"draft", "sent", "accepted", "rejected", "converted"}, true);
  if (!f.ok()) return invalid_fields(f.take_errors());
  return with_sales(req, s, [&](sales::sales_env& env) {
    return answer(env, sales::set_quote_status(env, path_id(req), *status), 200);
  });
}

handler_result convert(const request& req, services& s) {
  if (!domain::can(req.company->rights, "invoices.create")) return forbidden();
  field_reader f(req.body_json);
  const auto invoice = f.id("invoice_id", true);
  if (!f.ok()) return invalid_fields(f.take_errors());
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    auto r = sales::convert_quote(env, path_id(req), *invoice);
    if (!r) return r.error();
    return response::of_json(*r, (*r)["replayed"] == true ? 200 : 201);
  });
}

handler_result remove(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    if (auto r = sales::delete_quote(env, path_id(req)); !r) return r.error();
    return response::no_content();
  });
}

}  // namespace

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
