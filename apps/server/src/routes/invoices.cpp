// Invoices, debit notes and credit notes (the sales engine in sales/invoices.hpp), their list
// with filters and aggregates, the credit room, the outside credit note of JoFotara, and the
// seed of the invoice form. Bodies are read into commands (routes/invoice_commands.hpp) and
// records written as JSON in routes/invoice_json.hpp.
#include <charconv>

#include "books/numbering.hpp"
#include "books/period_lock.hpp"
#include "db/books_settings_repository.hpp"
#include "db/branding_repository.hpp"
#include "db/catalog_repository.hpp"
#include "db/parties_repository.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "domain/print_settings.hpp"
#include "routes/invoice_commands.hpp"
#include "routes/invoice_json.hpp"
#include "routes/list_endpoint.hpp"
#include "routes/routes.hpp"
#include "routes/sales_common.hpp"
#include "routes/subscription_commands.hpp"
#include "routes/subscription_json.hpp"
#include "sales/jofotara_link.hpp"
#include "sales/subscriptions.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// The record as answered: its JSON with the actions the policy allows now.
handler_result answer(sales::sales_env& env, const books::outcome<db::invoice_record>& r, int status,
                      const sales::invoice_includes& include = {}, std::optional<bool> replayed = {}) {
  // The command has already run, since its outcome is the argument. Facts and details are read
  // after it, so the actions in the answer follow from the record as the command left it.
  if (!r) return r.error();
  auto facts = sales::facts_of(env);
  if (!facts) return facts.error();
  auto details = sales::details_of(env, *r, include);
  if (!details) return details.error();
  json body = invoice_json(env, *facts, *details);
  // The key appears only when the caller passes a value; an answer without it means the route does
  // not report replays, not that the value was false.
  if (replayed) body["replayed"] = *replayed;
  return response::of_json(body, status);
}

// An issue or a send: a send JoFotara turned down is answered once its record is written.
handler_result answer_issue(const request& req, sales::sales_env& env, const books::outcome<sales::issue_result>& r,
                            int status, bool with_replayed) {
  if (!r) return r.error();
  // A refused send arrives as a successful outcome, so the error test above does not catch it.
  // Without this check the record would be answered with a success status.
  if (r->attempt_refused) return answered_refusal(req, *r->attempt_refused);
  return answer(env, r->record, status, {}, with_replayed ? std::optional<bool>(r->replayed) : std::nullopt);
}

// The invoice list's keyset cursor names a row by its date, its creation and its id.
std::string list_key_text(const db::invoice_record& r) {
  // Joined with dots, as in 2025-03-01.1700.ab1. Neither the date nor the number contains a dot,
  // which is what lets list_key_of split the text again; keep the order of the parts the same in
  // both.
  return r.issue_date + "." + std::to_string(r.created_at) + "." + r.id;
}

// Reverses list_key_text. Only the first two dots separate, so 2025-03-01.1700.a.b gives the date,
// 1700 and the id a.b. Text that does not fit gives nullopt, not a partly filled key.
std::optional<db::invoice_list_key> list_key_of(std::string_view text) {
  const auto first = text.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = text.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  db::invoice_list_key k;
  k.issue_date = std::string(text.substr(0, first));
  // The cursor comes back from the client, so each part is checked before it can reach the query.
  if (!domain::is_iso_date(k.issue_date)) return std::nullopt;
  const auto made = text.substr(first + 1, second - first - 1);
  const auto r = std::from_chars(made.data(), made.data() + made.size(), k.created_at);
  // from_chars stops at the first character it cannot read: 17x would give 17 with no error.
  // Comparing ptr with the end rejects such a tail, and ec catches a number too large for the
  // field.
  if (made.empty() || r.ec != std::errc{} || r.ptr != made.data() + made.size()) return std::nullopt;
  k.id = std::string(text.substr(second + 1));
  // The id must have 1 to 64 characters; its form is not checked further.
  if (k.id.empty() || k.id.size() > 64) return std::nullopt;
  return k;
}

// Ties each query name to the filter field it fills. `view` and `status` share some words, such as
// draft and overdue, but fill separate fields, so one request may carry both.
const list_shape<db::invoice_filter> invoice_list{
    .params = {choice_param("view", &db::invoice_filter::view,
                            {.values = {"unpaid", "overdue", "draft", "paid_by_cheque"}, .all_is_none = true}),
               choice_param("status", &db::invoice_filter::status,
                            {.values = {"draft", "issued", "sent", "partially_paid", "paid", "overdue", "credited",
                                        "cancelled"}}),
               choice_param("type", &db::invoice_filter::type, {.values = {"standard", "credit_note", "debit_note"}}),
               date_param("from", &db::invoice_filter::from), date_param("to", &db::invoice_filter::to),
               id_param("customer_id", &db::invoice_filter::customer_id), search_param(&db::invoice_filter::q)},
    .keyset = [](std::string_view key, db::invoice_filter& f) {
      // A cursor that cannot be read leaves `after` empty and reports false, so the caller can
      // tell a bad cursor from a first page.
      f.after = list_key_of(key);
      return f.after.has_value();
    }};

handler_result list_invoices(const request& req, services& s) {
  // The query is read before the sales environment is asked for, so a bad parameter is answered
  // without it.
  auto l = read_list(req, invoice_list);
  if (!l) return l.error();
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    auto& f = l->filter;
    // Set before either read, because the rows and the aggregates are both fetched with this same
    // filter and have to agree on the day.
    f.today = domain::today_iso(env.ctx.now);
    db::invoices_repository repo(s.db());
    // Counts and sums are read only for a numbered page (its pager) or when asked for.
    std::optional<db::invoice_aggregates> figures;
    // Shared between the callbacks below: prepare fills `facts` for row, and count fills `figures`
    // for aggregate. Both readers dereference without a test, so the filling callback has to run
    // first.
    std::optional<sales::company_facts> facts;
    return answer_list<db::invoice_record>(
        *l, {.rows = [&] { return stored(repo.list(env.ctx.company_id, f)); },
             .count = [&]() -> result<std::int64_t, problem> {
               // One read serves the pager and both aggregate blocks: the listed count is returned
               // and the rest is kept in `figures`.
               auto a = repo.aggregates(env.ctx.company_id, f);
               if (!a) return books::storage(a.error());
               figures = *a;
               return figures->listed;
             },
             .counted = [](const list_query& q) { return !q.by_cursor || q.wants("summary") || q.wants("tab_counts"); },
             .prepare = [&](const std::vector<db::invoice_record>&) -> result<void, problem> {
               // Done once ahead of the rows, so that building each row needs no facts read of its
               // own.
               auto got = sales::facts_of(env);
               if (!got) return got.error();
               facts = *got;
               return {};
             },
             .row = [&](const db::invoice_record& r) { return invoice_row_json(env, *facts, r); },
             .aggregate = [&](std::string_view block) -> json {
               // Relies on count having run, which is why `counted` also holds for a cursor page
               // that wants summary or tab_counts. A new block that reads `figures` must be added
               // to that condition too, or it would dereference an empty optional.
               if (block == "summary") {
                 const auto& sum = figures->summary;
                 return {{"remaining", domain::thousandths_json(sum.remaining)},
                         {"overdue_amount", domain::thousandths_json(sum.overdue_amount)},
                         {"overdue_count", sum.overdue_count},
                         {"cheques_pending_amount", 0},
                         {"needs_fix_count", sum.needs_fix_count},
                         {"subtotal", domain::thousandths_json(sum.subtotal)},
                         {"tax", domain::thousandths_json(sum.tax)},
                         {"total", domain::thousandths_json(sum.total)}};
               }
               if (block == "tab_counts")
                 return {{"all", figures->all},
                         {"unpaid", figures->unpaid},
                         {"overdue", figures->overdue},
                         {"draft", figures->draft},
                         {"paid_by_cheque", 0}};
               // A block name not handled above gives an empty object rather than an error.
               return json::object();
             },
             .key = list_key_text});
  });
}

handler_result get_invoice(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) {
    // A failed load needs no test here: `answer` takes the outcome and returns its error. The
    // include names from the query decide which blocks are loaded and written.
    return answer(env, sales::load_invoice(env, path_id(req)), 200, includes_of(include_of(req)));
  });
}

handler_result create_invoice(const request& req, services& s) {
  // This reader returns a plain command, unlike those for issue, cancel and link, so there is no
  // outcome to test before with_sales.
  const auto cmd = read_create_invoice(req.body_json);
  return with_sales(req, s, [&](sales::sales_env& env) {
    // Goes through answer_issue because creating yields an issue result, which may carry a refused
    // send. The false leaves `replayed` out of the body.
    return answer_issue(req, env, sales::create_invoice(env, cmd), 201, false);
  });
}

handler_result change_invoice(const request& req, services& s) {
  const auto cmd = read_change_invoice(req.body_json);
  // Changing yields a bare record with no send attempt in it, so it is answered directly and not
  // through answer_issue.
  return with_sales(
      req, s, [&](sales::sales_env& env) { return answer(env, sales::change_invoice(env, path_id(req), cmd), 200); });
}

// Serves two routes that differ only in the engine call; the lambdas in add_invoice_routes supply
// `resend`.
handler_result issue(const request& req, services& s, bool resend) {
  auto submit = read_submit_request(req.body_json);
  if (!submit) return submit.error();
  return with_sales(req, s, [&](sales::sales_env& env) {
    auto r =
        resend ? sales::resend_invoice(env, path_id(req), *submit) : sales::issue_invoice(env, path_id(req), *submit);
    // Both calls can report a repeated request, so the answer carries `replayed`; the status is
    // 200 whether or not it was one.
    return answer_issue(req, env, r, 200, true);
  });
}

handler_result mark_sent(const request& req, services& s) {
  return with_sales(req, s,
                    [&](sales::sales_env& env) { return answer(env, sales::mark_sent(env, path_id(req)), 200); });
}

handler_result cancel(const request& req, services& s) {
  // An unreadable body is answered here, before the invoice is touched.
  auto cmd = read_cancel(req.body_json);
  if (!cmd) return cmd.error();
  return with_sales(
      req, s, [&](sales::sales_env& env) { return answer(env, sales::cancel_invoice(env, path_id(req), *cmd), 200); });
}

handler_result remove(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    // There is no record left to answer, so success is an empty response and only the error is
    // passed on.
    if (auto r = sales::delete_invoice(env, path_id(req)); !r) return r.error();
    return response::no_content();
  });
}

handler_result room(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    auto r = sales::credit_room_of(env, path_id(req));
    if (!r) return r.error();
    return response::of_json(credit_room_json(*r));
  });
}

handler_result credit_note(const request& req, services& s) {
  const auto cmd = read_credit_note(req.body_json);
  return with_sales(req, s, [&](sales::sales_env& env) {
    // The id in the path is the invoice being credited; the record answered is the new credit
    // note.
    return answer_issue(req, env, sales::create_credit_note(env, path_id(req), cmd), 201, false);
  });
}

handler_result link_original(const request& req, services& s) {
  auto cmd = read_link_original(req.body_json);
  if (!cmd) return cmd.error();
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    auto r = sales::link_original(env, path_id(req), *cmd);
    if (!r) return r.error();
    // Follows the same steps as `answer`, written out because one more key has to go into the body
    // before it becomes a response.
    auto facts = sales::facts_of(env);
    if (!facts) return facts.error();
    auto details = sales::details_of(env, *r, {});
    if (!details) return details.error();
    json body = invoice_json(env, *facts, *details);
    // Repeats the reference that the row writes as `original_invoice_reference`, under the name
    // this route answers with.
    body["original_ref"] = r->original_reference ? json(*r->original_reference) : json(nullptr);
    return response::of_json(body);
  });
}

handler_result outside_credit_note(const request& req, services& s) {
  // The company comes from the request's scope because the reader runs before the sales
  // environment exists. The pointer is dereferenced untested, so the route has to stay registered
  // with company access.
  const auto cmd = read_outside_credit_note(req.body_json, req.company->company);
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    auto r = sales::outside_credit_note(env, cmd);
    if (!r) return r.error();
    // Tested before the status is chosen: a refused attempt also has a record and would otherwise
    // be answered as 200 or 201.
    if (r->attempt_refused) return answered_refusal(req, *r->attempt_refused);
    // 201 for a note recorded now, 200 when the request repeats an earlier one and returns its
    // record.
    return response::of_json(outside_credit_note_json(r->record, r->replayed), r->replayed ? 200 : 201);
  });
}

handler_result service_subscriptions(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    auto r = sales::subscriptions_from_invoice(env, path_id(req), read_subscriptions(req.body_json));
    if (!r) return r.error();
    // 201 only if at least one subscription was created; when the list is empty, the call still
    // succeeds with 200.
    return response::of_json(subscriptions_made_json(*r), r->created.empty() ? 200 : 201);
  });
}

handler_result service_periods(const request& req, services& s) {
  // Works on a product, not an invoice: the id in this path is the product's. It therefore needs
  // only the books context and does not go through with_sales.
  auto ctx = books_context(req, s);
  auto r = sales::set_service_periods(ctx, path_id(req), read_service_periods(req.body_json));
  if (!r) return r.error();
  return response::of_json(service_periods_json(path_id(req), *r));
}

// Writes the whole product, cost and stock included, without looking at rights. invoice_form
// passes each result through visible_product with the caller's scope; another use should do the
// same before answering.
json seed_product(const db::product_record& p) {
  const auto opt = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
  return {{"id", p.id},
          {"type", p.type},
          {"name_ar", p.name_ar},
          {"name", p.name},
          {"code", opt(p.code)},
          {"barcode", opt(p.barcode)},
          {"unit", p.unit},
          {"price", domain::thousandths_json(p.price)},
          {"price_gross", p.price_gross ? domain::thousandths_json(*p.price_gross) : json(nullptr)},
          {"tax_rate", p.tax_rate},
          {"tax_category", opt(p.tax_category)},
          {"cost", domain::thousandths_json(p.cost)},
          {"track_stock", p.track_stock},
          {"stock_qty", domain::thousandths_json(p.stock_qty)},
          {"is_active", p.is_active}};
}

// GET screens/invoice-form: what the invoice, credit-note and quote forms open with.
handler_result invoice_form(const request& req, services& s) {
  const auto& scope = *req.company;
  // Either right is enough. The route is registered without a right of its own, so this line is
  // the only place where these two are checked.
  if (!domain::can(scope.rights, "invoices.create") && !domain::can(scope.rights, "quotes.create")) return forbidden();
  domain::field_errors errors;
  // Stays 50 when the parameter is absent or empty.
  std::int64_t limit = 50;
  if (auto l = req.query_value("limit"); l && !l->empty()) {
    const auto r = std::from_chars(l->data(), l->data() + l->size(), limit);
    // 20x fails on the pointer test, 0 and 101 on the range; 1 and 100 are accepted.
    if (r.ec != std::errc{} || r.ptr != l->data() + l->size() || limit < 1 || limit > 100)
      errors.push_back({"limit", "رقم غير صالح (من 1 إلى 100)"});
  }
  if (!errors.empty()) return invalid_fields(std::move(errors));
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    auto& ctx = env.ctx;
    const auto& c = env.company;
    // Read only to learn whether the company is linked. Nothing but `linked` goes into the answer;
    // keep the credentials themselves out of it.
    auto creds = sales::link_credentials_of(ctx, env.secrets);
    if (!creds) return creds.error();
    auto settings = db::books_settings_repository(s.db()).get(ctx.company_id);
    if (!settings) return books::storage(settings.error());
    auto stored_print = db::branding_repository(s.db()).print_settings(ctx.company_id);
    if (!stored_print) return books::storage(stored_print.error());
    // Being const, this object can only be looked up below, not extended: print["invoice"]
    // requires that key to be present.
    const json print = domain::print_settings_json(*stored_print);
    // Taken once, so the three number previews are made for the same day even if midnight passes
    // meanwhile.
    const std::string day = domain::today_iso(ctx.now);
    json numbering = json::object();
    // Each type gets its own preview under its own key. One failed preview ends the whole request,
    // so the form does not open with part of its numbering.
    for (const char* type : {"invoice", "credit_note", "quote"}) {
      auto preview = books::preview_number(ctx, type, day);
      if (!preview) return preview.error();
      numbering[type] = {{"preview", preview->reference}, {"next", preview->sequence}};
    }
    db::product_filter pf;
    pf.active = true;
    // The limit is set on products and again on customers, so a limit of 20 allows up to 20 of
    // each. Warehouses take no limit.
    pf.limit = limit;
    auto products = db::catalog_repository(s.db()).products(ctx.company_id, pf);
    if (!products) return books::storage(products.error());
    json product_rows = json::array();
    for (const auto& p : *products) product_rows.push_back(visible_product(seed_product(p), scope));
    db::party_filter cf;
    cf.active = true;
    cf.limit = limit;
    auto customers = db::parties_repository(s.db()).customers(ctx.company_id, cf);
    if (!customers) return books::storage(customers.error());
    json customer_rows = json::array();
    // A negative balance is credit the customer has not used: -5000 gives an `unapplied_credit` of
    // 5000, while 5000 or 0 gives 0. The signed balance is written as well.
    for (const auto& cu : *customers)
      customer_rows.push_back({{"id", cu.id},
                               {"name", cu.name},
                               {"phone", cu.phone ? json(*cu.phone) : json(nullptr)},
                               {"tax_number", cu.tax_number ? json(*cu.tax_number) : json(nullptr)},
                               {"city", cu.city ? json(*cu.city) : json(nullptr)},
                               {"payment_terms", cu.payment_terms},
                               {"credit_limit", domain::thousandths_json(cu.credit_limit)},
                               {"balance", domain::thousandths_json(cu.balance)},
                               {"unapplied_credit", domain::thousandths_json(cu.balance < 0 ? -cu.balance : 0)}});
    auto warehouses = db::catalog_repository(s.db()).warehouses(ctx.company_id);
    if (!warehouses) return books::storage(warehouses.error());
    json warehouse_rows = json::array();
    // Inactive warehouses are dropped here because the query is given no filter, unlike products
    // and customers; `is_active` is therefore true in each row sent.
    for (const auto& w : *warehouses)
      if (w.is_active)
        warehouse_rows.push_back({{"id", w.id},
                                  {"name", w.name_ar},
                                  {"code", w.code ? json(*w.code) : json(nullptr)},
                                  {"is_default", w.is_default},
                                  {"is_active", w.is_active}});
    // The two default_tax_rate values are not interchangeable. Under `company` it is the stored
    // rate; under `tax` it is 0 unless the company is registered, so a stored 16 on an
    // unregistered company reads 16 in one and 0 in the other.
    return response::of_json(
        json{{"company",
              {{"company_incomplete", sales::company_incomplete(c).has_value()},
               {"use_warehouse_in_sales", c.use_warehouse_in_sales},
               {"jofotara_linked", creds->linked},
               {"is_sales_tax_registered", c.is_sales_tax_registered},
               {"default_tax_rate", c.default_tax_rate},
               {"gross_pricing", c.gross_pricing},
               {"currency", c.profile.currency.empty() ? "JOD" : c.profile.currency}}},
             {"numbering", std::move(numbering)},
             {"default_terms", {{"footer_note", print["invoice"].value("footer_note", std::string())}}},
             {"print", {{"show_unit", print["invoice"].value("show_unit", false) == true}}},
             {"tax",
              {{"is_sales_tax_registered", c.is_sales_tax_registered},
               {"default_tax_rate", c.is_sales_tax_registered ? c.default_tax_rate : 0},
               {"vat_period_group", settings->vat_period_group}}},
             {"period_lock",
              {{"closed_through", settings->closed_through ? json(*settings->closed_through) : json(nullptr)}}},
             {"products", std::move(product_rows)},
             {"customers", std::move(customer_rows)},
             {"warehouses", std::move(warehouse_rows)}});
  });
}

}  // namespace

void add_invoice_routes(router& r) {
  // Each path starts with the company id, which goes with the company access that each route here
  // asks for.
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "invoices", list_invoices, access::company, "invoices.view"});
  r.add({"POST", base + "invoices", create_invoice, access::company, "invoices.create", false, true});
  r.add({"GET", base + "invoices/{id}", get_invoice, access::company, "invoices.view"});
  r.add({"PATCH", base + "invoices/{id}", change_invoice, access::company, "invoices.create"});
  r.add({"DELETE", base + "invoices/{id}", remove, access::company, "invoices.delete"});
  // Wrapped in a lambda because the handler takes a third argument: false here for a first issue,
  // true in the resend route below.
  r.add({"POST", base + "invoices/{id}/issue", [](const request& q, services& s) { return issue(q, s, false); },
         access::company, "invoices.create"});
  r.add({"POST", base + "invoices/{id}/jofotara/resend",
         [](const request& q, services& s) { return issue(q, s, true); }, access::company, "invoices.create"});
  r.add({"POST", base + "invoices/{id}/sent", mark_sent, access::company, "invoices.create"});
  r.add({"POST", base + "invoices/{id}/cancel", cancel, access::company, "invoices.create"});
  r.add({"GET", base + "invoices/{id}/credit-note-room", room, access::company, "invoices.view"});
  r.add({"POST", base + "invoices/{id}/credit-notes", credit_note, access::company, "invoices.create", false, true});
  r.add({"POST", base + "invoices/{id}/link-original", link_original, access::company, "invoices.edit"});
  // Has no invoice id in its path: the whole credit note is described by the body.
  r.add({"POST", base + "credit-notes/jofotara", outside_credit_note, access::company, "invoices.edit"});
  // No right is named because either of two would do; the handler tests them itself.
  r.add({"GET", base + "screens/invoice-form", invoice_form, access::company});
  r.add({"POST", base + "invoices/{id}/service-subscriptions", service_subscriptions, access::company,
         "invoices.create"});
  // {id} is a product here, and the right asked for is the products one.
  r.add({"PUT", base + "products/{id}/service-periods", service_periods, access::company, "products.edit"});
}

}  // namespace qalamor::server::routes
