// Journal entries (list, one entry, manual entries with edits and their revisions, reversal),
// the period lock check, and opening balances.
#include <algorithm>

#include "books/ledger.hpp"
#include "books/ledger_entries.hpp"
#include "books/period_lock.hpp"
#include "books/posting_rules.hpp"
#include "books/statements.hpp"
#include "common/text.hpp"
#include "common/time_text.hpp"
#include "db/accounts_repository.hpp"
#include "db/journal_repository.hpp"
#include "domain/amount_in_words.hpp"
#include "domain/calendar_date.hpp"
#include "domain/ledger_rules.hpp"
#include "domain/money.hpp"
#include "http/field_reader.hpp"
#include "http/list_query.hpp"
#include "routes/books_common.hpp"
#include "routes/list_endpoint.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Amounts are held in thousandths and go through thousandths_json, as everywhere in these answers.
// The stored line number is answered as sort_order.
json line_json(const db::journal_line_record& l) {
  return {{"id", l.id},
          {"account_id", l.account_id},
          {"account_code", l.account_code},
          {"account_name", l.account_name},
          {"description", or_null(l.description)},
          {"debit", domain::thousandths_json(l.debit)},
          {"credit", domain::thousandths_json(l.credit)},
          {"customer_id", or_null(l.customer_id)},
          {"supplier_id", or_null(l.supplier_id)},
          {"party_name", or_null(l.party_name)},
          {"cost_center", or_null(l.cost_center)},
          {"project_id", or_null(l.project_id)},
          {"sort_order", l.line_no}};
}

// Shared by the list and by entry_json, so a field added here appears in both answers.
json row_json(const db::journal_entry_record& e) {
  return {{"id", e.id},
          {"entry_number", e.entry_number},
          {"entry_date", e.entry_date},
          {"description", e.description},
          {"source_type", e.source_type},
          {"source_label_ar", domain::source_label_ar(e.source_type)},
          {"source_ref", or_null(e.source_ref)},
          {"is_auto", e.is_auto},
          {"status", e.status},
          {"total_debit", domain::thousandths_json(e.total_debit)},
          {"attachments_count", 0},
          {"revision_count", e.revision_count}};
}

json entry_json(const db::journal_entry_record& e, const std::vector<db::journal_line_record>& lines, bool can_edit,
                const std::string& currency) {
  // The full entry is the list row with more keys, so a key set below under a name the row already
  // has would replace the row's value.
  json out = row_json(e);
  out["notes"] = or_null(e.notes);
  const auto kind = domain::source_link_kind(e.source_type);
  // A link needs both a source type that has a link kind and a stored source id; otherwise it is
  // null. The label is the type's label, followed by a space and the source reference when there
  // is one.
  out["source_link"] =
      kind && e.source_id
          ? json{{"kind", *kind},
                 {"id", *e.source_id},
                 {"label_ar", domain::source_label_ar(e.source_type) + (e.source_ref ? " " + *e.source_ref : "")}}
          : json(nullptr);
  out["currency"] = currency;
  json ls = json::array();
  for (const auto& l : lines) ls.push_back(line_json(l));
  out["lines"] = std::move(ls);
  out["total_credit"] = domain::thousandths_json(e.total_credit);
  // The words are made from the debit total, in the currency the caller passes.
  out["amount_in_words"] = domain::amount_in_words(e.total_debit, currency);
  out["can_edit"] = can_edit;
  out["reversal_of"] = or_null(e.reversal_of);
  out["reversed_by"] = or_null(e.reversed_by);
  out["created_at"] = iso_utc(e.created_at);
  out["created_by_name"] = or_null(e.created_by_name);
  out["updated_at"] = iso_utc(e.updated_at);
  return out;
}

// Two different misses are told apart: a failed read becomes a storage problem, while a read that
// finds nothing becomes not found. The lookup takes the request's company along with the id from
// the path, and the record is returned by value.
result<db::journal_entry_record, problem> find_entry(services& s, const request& req) {
  auto found = db::journal_repository(s.db()).find(req.company->company.id, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  return **found;
}

// The order here is the order in which field errors are listed. The source type is taken as plain
// text without a check, and an empty value sets no filter.
const list_shape<db::journal_filter> journal_list{
    {date_param("from", &db::journal_filter::from), date_param("to", &db::journal_filter::to),
     text_param("source_type", &db::journal_filter::source_type), flag_param("is_auto", &db::journal_filter::is_auto),
     search_param(&db::journal_filter::q)}};

// The lambdas capture the repository, company and filter by reference. This works because
// answer_list calls them before this function returns; they must not be kept for later.
handler_result list(const request& req, services& s) {
  auto l = read_list(req, journal_list);
  if (!l) return l.error();
  db::journal_repository journal(s.db());
  const auto& company = req.company->company.id;
  const auto& f = l->filter;
  return answer_list<db::journal_entry_record>(
      *l, {.rows = [&] { return stored(journal.list(company, f)); },
           .count = [&] { return stored(journal.count(company, f)); },
           .row = [](const db::journal_entry_record& e) { return row_json(e); },
           .aggregate = [&](std::string_view block) -> result<json, problem> {
             // Null is the answer for a block this list does not have, rather than an error.
             if (block != "summary") return json(nullptr);
             auto sum = journal.summary(company, f);
             if (!sum) return books::storage(sum.error());
             return json{{"count", sum->count},
                         {"auto", sum->automatic},
                         {"manual", sum->manual},
                         {"total_debit", domain::thousandths_json(sum->total_debit)}};
           }});
}

// Reads the entry, its lines and then the period lock, and returns the first failure. The lines
// are looked up by the found record's own ids.
handler_result get_one(const request& req, services& s) {
  auto e = find_entry(s, req);
  if (!e) return e.error();
  auto lines = db::journal_repository(s.db()).lines(e->company_id, e->id);
  if (!lines) return books::storage(lines.error());
  auto ctx = books_context(req, s);
  // Says whether the interface may offer editing. It is advice to the reader; the edit handler
  // makes its own checks.
  bool can_edit = books::editable(*e) && can_keep_books(*req.company);
  // The lock is read just when the answer could still be yes, which spares the lookup for other
  // entries.
  if (can_edit) {
    auto closed = books::closed_through(ctx);
    if (!closed) return closed.error();
    // The closing date itself is locked: with books closed through 2024-03-31, an entry of that
    // day cannot be edited and one of 2024-04-01 can.
    if (*closed && **closed >= e->entry_date) can_edit = false;
  }
  return response::of_json(entry_json(*e, *lines, can_edit, ctx.currency));
}

// The lines of a manual entry's body.
result<std::vector<books::posting_line>, problem> read_lines(const json& body, domain::field_errors& errors) {
  // Problems with the lines are appended to the caller's error list, and the returned result holds
  // a vector on every path. Callers must therefore test the error list, not the result, before
  // they use the lines. Whether debits equal credits is not checked here.
  std::vector<books::posting_line> out;
  // A body that is not an object is treated as one without lines, which avoids searching a value
  // that has no keys.
  const auto it = body.is_object() ? body.find("lines") : body.end();
  if (it == body.end() || !it->is_array()) {
    errors.push_back({"lines", "سطران على الأقل بحساب ومبلغ"});
    return out;
  }
  // Tested before the loop, so an oversized entry gets one error instead of a list for thousands
  // of lines. An entry of exactly the maximum passes.
  if (it->size() > books::max_entry_lines) {
    errors.push_back({"lines", "الحد الأقصى " + std::to_string(books::max_entry_lines) +
                                   " سطر للقيد الواحد — قسّم القيد إلى أكثر من قيد"});
    return out;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    // The prefix ties an error to its line, counted from zero: a missing account on the second
    // line is reported as lines[1].account_id.
    field_reader f((*it)[i], "lines[" + std::to_string(i) + "].");
    books::posting_line l;
    // The empty text is a placeholder that lets reading go on after an error, so one answer can
    // report the faults of several lines. A line with a bad field is still added to the vector,
    // which the callers drop when there are errors.
    l.account_id = f.id("account_id", true).value_or("");
    // Debit and credit are both optional and default to zero; neither may be negative.
    l.debit = f.thousandths("debit", false, 0, domain::max_amount_fils).value_or(0);
    l.credit = f.thousandths("credit", false, 0, domain::max_amount_fils).value_or(0);
    l.description = f.text("description", 500).value_or("");
    l.customer_id = f.id("customer_id");
    l.supplier_id = f.id("supplier_id");
    l.cost_center = f.text("cost_center", 100);
    l.project_id = f.text("project_id", 100);
    auto e = f.take_errors();
    errors.insert(errors.end(), e.begin(), e.end());
    out.push_back(std::move(l));
  }
  return out;
}

// Checks the right to keep books first, then the header fields and lines together, and builds the
// context and the posting once the body has passed.
handler_result create(const request& req, services& s) {
  if (!can_keep_books(*req.company)) return forbidden_books();
  field_reader f(req.body_json);
  const auto id = f.id("id");
  const auto date = f.date("entry_date", true);
  const auto description = f.text("description", 500);
  // The failed test prevents a second error on the same field when the description was present but
  // refused, for instance for being too long.
  if (!description && !f.failed("description")) f.fail("description", "اكتب بيان القيد");
  // The header's errors are taken first and read_lines appends to them, so the answer lists header
  // faults before line faults.
  auto errors = f.take_errors();
  auto lines = read_lines(req.body_json, errors);
  // The dereferences of date, description and lines below rely on this return: each missing or
  // refused header value has left an error by now.
  if (!errors.empty()) return invalid_fields(std::move(errors));
  auto ctx = books_context(req, s, true);
  books::posting p;
  p.source_type = "manual";
  p.is_auto = false;
  p.entry_date = *date;
  p.description = *description;
  p.lines = std::move(*lines);
  // The id is optional in the body and is passed on as read, empty when the client sent none.
  p.entry_id = id;
  auto posted = books::post(ctx, p);
  if (!posted) return posted.error();
  // The new entry's id is answered under two names, id and entry_id, with the same value.
  return response::of_json(json{{"id", posted->id}, {"entry_id", posted->id}, {"entry_number", posted->entry_number}},
                           201);
}

handler_result edit(const request& req, services& s) {
  if (!can_keep_books(*req.company)) return forbidden_books();
  auto ctx = books_context(req, s, true);
  // The entry is looked up before the body is read, so an entry that cannot be edited is answered
  // as such even when the body has faults as well.
  auto before = books::entry_for_edit(ctx, path_id(req));
  if (!before) return before.error();
  field_reader f(req.body_json);
  books::entry_edit edit;
  const auto date = f.date("entry_date", true);
  const auto description = f.text("description", 500);
  if (!description && !f.failed("description")) f.fail("description", "الرجاء إدخال البيان");
  const auto reason = f.text("reason", 500);
  // The length is counted in characters, not bytes: a single Arabic letter takes two bytes in
  // UTF-8 and is still too short.
  if (!f.failed("reason") && (!reason || text::utf8_length(*reason) < 2))
    f.fail("reason", "اكتب سبب التعديل (حرفان على الأقل)");
  // Required, and handed on as text without parsing the time here. The answer below returns the
  // entry's updated_at after the edit.
  const auto expected = f.text("expected_updated_at", 64, true);
  auto errors = f.take_errors();
  auto lines = read_lines(req.body_json, errors);
  if (!errors.empty()) return invalid_fields(std::move(errors));
  edit.entry_date = *date;
  edit.description = *description;
  edit.reason = *reason;
  edit.expected_updated_at = *expected;
  edit.lines = std::move(*lines);
  // Gets the entry as loaded above along with the new values, so the edit works from the state
  // that passed entry_for_edit.
  auto done = books::edit_entry(ctx, *before, edit);
  if (!done) return done.error();
  return response::of_json(json{{"entry_number", done->entry_number},
                                {"revision_no", done->revision_no},
                                {"updated_at", iso_utc(done->updated_at)}});
}

// Reverses a manual entry with a new one dated today by the context's clock, not on the original
// entry's date. The answer names the new entry, not the one reversed.
handler_result reverse(const request& req, services& s) {
  if (!can_keep_books(*req.company)) return forbidden_books();
  auto found = find_entry(s, req);
  if (!found) return found.error();
  // Refused here because an automatic entry belongs to a document; it is undone by cancelling that
  // document.
  if (found->is_auto) return business_rule("AUTO_ENTRY", "القيد الآلي يُلغى بإلغاء مستنده، لا من هنا.");
  auto ctx = books_context(req, s, true);
  auto done = books::reverse(ctx, found->id, {domain::today_iso(ctx.now), "", ""});
  if (!done) return done.error();
  return response::of_json(json{{"entry_id", done->id}, {"entry_number", done->entry_number}});
}

// The entry is looked up first, so an unknown id answers not found rather than an empty list. An
// entry without revisions gives an empty data array.
handler_result revisions(const request& req, services& s) {
  auto found = find_entry(s, req);
  if (!found) return found.error();
  auto list = db::journal_repository(s.db()).revisions(found->company_id, found->id);
  if (!list) return books::storage(list.error());
  json data = json::array();
  // Headers, lines and changed fields are kept as JSON text; parsing them puts them in the answer
  // as nested values instead of quoted strings.
  for (const auto& r : *list)
    data.push_back({{"id", r.id},
                    {"revision_no", r.revision_no},
                    {"edited_at", iso_utc(r.edited_at)},
                    {"edited_by_label_ar", or_null(r.edited_by_label)},
                    {"reason", r.reason},
                    {"old_header", parse_json(r.old_header)},
                    {"new_header", parse_json(r.new_header)},
                    {"old_lines", parse_json(r.old_lines)},
                    {"new_lines", parse_json(r.new_lines)},
                    {"changed_fields", parse_json(r.changed_fields)}});
  return response::of_json(json{{"data", std::move(data)}});
}

// Splits a comma-separated list of dates and answers the lock for them. The dates are not checked
// for format here, and a missing parameter gives an empty list.
handler_result period_lock(const request& req, services& s) {
  std::vector<std::string> dates;
  std::string_view rest = req.query_value("dates").value_or("");
  // At most 100 dates are kept; the rest of the text is ignored without an error. Blank pieces do
  // not count: "2024-01-05,,2024-02-01" gives two dates.
  while (!rest.empty() && dates.size() < 100) {
    const auto comma = rest.find(',');
    const auto d = text::trim(rest.substr(0, comma));
    if (!d.empty()) dates.emplace_back(d);
    // Without a comma the piece above was already the whole rest. Stopping here matters because
    // npos + 1 wraps to zero, which would remove nothing and read the same piece again.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  auto ctx = books_context(req, s);
  auto closed = books::closed_through(ctx);
  if (!closed) return closed.error();
  return response::of_json(books::period_lock_json(dates, *closed));
}

// Opening balances entered from the opening-balances page (not those of customers and
// suppliers, which their own pages enter).
handler_result opening_balances(const request& req, services& s) {
  // Gathers three things for one page: the accounts with their current balances, the opening
  // entries with their lines, and the closing date. A failure in one of them fails the whole
  // answer.
  auto ctx = books_context(req, s);
  auto accounts = db::accounts_repository(s.db()).list(ctx.company_id);
  if (!accounts) return books::storage(accounts.error());
  auto balances = books::balances(ctx);
  if (!balances) return balances.error();
  json rows = json::array();
  for (const auto& a : *accounts) {
    // Header accounts are left out of the rows.
    if (a.is_header) continue;
    // An account missing from the balances is shown with zero, so it still appears in the list.
    const auto it = balances->find(a.id);
    rows.push_back({{"id", a.id},
                    {"code", a.code},
                    {"name", a.name},
                    {"account_type", a.account_type},
                    {"current_balance", domain::thousandths_json(it == balances->end() ? 0 : it->second)},
                    {"party_kind", or_null(a.party_kind)}});
  }
  db::journal_repository journal(s.db());
  db::journal_filter f;
  f.source_type = "opening_balance";
  // The largest window is asked for because this page has no paging of its own.
  f.limit = list_window;
  auto entries = journal.list(ctx.company_id, f);
  if (!entries) return books::storage(entries.error());
  json out_entries = json::array();
  for (const auto& e : *entries) {
    // Lines are read entry by entry, so the number of reads grows with the number of opening
    // entries.
    auto lines = journal.lines(ctx.company_id, e.id);
    if (!lines) return books::storage(lines.error());
    json ls = json::array();
    for (const auto& l : *lines)
      ls.push_back({{"account_code", l.account_code},
                    {"account_name", l.account_name},
                    {"debit", domain::thousandths_json(l.debit)},
                    {"credit", domain::thousandths_json(l.credit)}});
    // The cancellation date is the date of the reversing entry. It stays null when the entry has
    // not been reversed or the reversing entry is not found.
    json cancelled_on = nullptr;
    if (e.reversed_by) {
      auto r = journal.find(ctx.company_id, *e.reversed_by);
      if (!r) return books::storage(r.error());
      if (*r) cancelled_on = (*r)->entry_date;
    }
    out_entries.push_back({{"id", e.id},
                           {"entry_number", e.entry_number},
                           {"description", e.description},
                           {"entry_date", e.entry_date},
                           {"source_ref", or_null(e.source_ref)},
                           {"total_debit", domain::thousandths_json(e.total_debit)},
                           {"cancelled", e.status == "reversed"},
                           {"cancelled_on", cancelled_on},
                           {"lines", std::move(ls)}});
  }
  auto closed = books::closed_through(ctx);
  if (!closed) return closed.error();
  return response::of_json(
      json{{"accounts", std::move(rows)}, {"entries", std::move(out_entries)}, {"closed_through", or_null(*closed)}});
}

handler_result add_opening_balance(const request& req, services& s) {
  if (!can_keep_books(*req.company)) return forbidden_books();
  field_reader f(req.body_json);
  const auto id = f.id("id");
  const auto code = f.text("account_code", 20, true);
  // The lower bound is one thousandth, so zero and negative amounts are refused; the side field
  // carries the direction instead.
  const auto amount = f.thousandths("amount", true, 1, domain::max_amount_fils);
  const auto side = f.one_of("side", {"debit", "credit"}, true);
  const auto date = f.date("entry_date", true);
  // Optional here, unlike in a manual entry: a missing description adds no error and is passed on
  // empty.
  auto description = f.text("description", 500);
  // Built before the field errors are answered because the date check below needs its clock.
  auto ctx = books_context(req, s, true);
  // Today is allowed and tomorrow is not. The date is tested for presence first, as a refused one
  // already has its error.
  if (date && *date > domain::today_iso(ctx.now)) f.fail("entry_date", "التاريخ بعد اليوم");
  if (!f.ok()) return invalid_fields(f.take_errors());
  auto posted = books::add_opening_balance(ctx, {id, *code, *amount, *side, *date, description});
  if (!posted) return posted.error();
  return response::of_json(json{{"id", posted->entry.id},
                                {"entry_id", posted->entry.id},
                                {"entry_number", posted->entry.entry_number},
                                {"reference", posted->reference}},
                           201);
}

handler_result cancel_opening_balance(const request& req, services& s) {
  if (!can_keep_books(*req.company)) return forbidden_books();
  auto found = find_entry(s, req);
  if (!found) return found.error();
  // A reversal of an opening balance is answered as not found, like an entry of another source
  // type, so a cancellation cannot itself be cancelled here.
  if (found->source_type != "opening_balance" || found->reversal_of) return not_found();
  field_reader f(req.body_json);
  const auto reason = f.text("reason", 300);
  // Five characters at least, against two for an edit, and a refused text is not reported twice.
  if (!f.failed("reason") && (!reason || text::utf8_length(*reason) < 5))
    f.fail("reason", "اكتب السبب (5 أحرف على الأقل)");
  if (!f.ok()) return invalid_fields(f.take_errors());
  auto ctx = books_context(req, s, true);
  auto done = books::cancel_opening_balance(ctx, *found, *reason);
  if (!done) return done.error();
  // The already_saved flag is passed through from the ledger, so the client can tell a repeated
  // request from a new cancellation.
  return response::of_json(
      json{{"entry_id", done->entry_id}, {"entry_number", done->entry_number}, {"already_saved", done->already_saved}});
}

}  // namespace

// Routes that change the books are registered under the same accounting.view as those that read
// them. The right to write is enforced inside the handlers by can_keep_books, so a new writing
// handler must make that check itself.
void add_journal_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "journal-entries", list, access::company, "accounting.view"});
  r.add({"POST", base + "journal-entries", create, access::company, "accounting.view", false, true});
  r.add({"GET", base + "journal-entries/{id}", get_one, access::company, "accounting.view"});
  r.add({"PATCH", base + "journal-entries/{id}", edit, access::company, "accounting.view"});
  r.add({"POST", base + "journal-entries/{id}/reverse", reverse, access::company, "accounting.view"});
  r.add({"GET", base + "journal-entries/{id}/revisions", revisions, access::company, "accounting.view"});
  // Every dated form checks its dates: members only.
  r.add({"GET", base + "period-lock", period_lock, access::company});
  r.add({"GET", base + "opening-balances", opening_balances, access::company, "accounting.view"});
  r.add({"POST", base + "opening-balances/entries", add_opening_balance, access::company, "accounting.view", false,
         true});
  r.add({"POST", base + "opening-balances/entries/{id}/cancel", cancel_opening_balance, access::company,
         "accounting.view"});
}

}  // namespace qalamor::server::routes
