// Customers and suppliers: create (with an opening balance posted against 3200), one record,
// change, plain lists with their ledger balances; a supplier's opening balances and removal
// of an unused supplier.
#include <cctype>

#include "books/ledger.hpp"
#include "books/ledger_entries.hpp"
#include "books/numbering.hpp"
#include "common/crypto.hpp"
#include "common/text.hpp"
#include "common/time_text.hpp"
#include "db/invoices_repository.hpp"
#include "db/journal_repository.hpp"
#include "db/parties_repository.hpp"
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

// Serves a company's customers and suppliers: a JSON body is read into a record, the record is
// stored, and the answer is built from the row read back. The reading functions collect their
// errors in the field_reader, so a handler must test f.ok() after reading and before it writes.
// Their `patch` flag lets create and change share them: a create fills absent fields with
// defaults, a change leaves them as stored. Opening balances are not written into the record but
// posted through the books, and a supplier's single view adds a breakdown taken from the journal.
bool digits_only(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "+" then digits, spaces and dashes, with 7 to 15 digits.
bool valid_phone(std::string_view s) {
  // Only digits count toward the length: "+962 6 123-4567" has 11 and passes. A plus sign anywhere
  // but at index 0 fails, even after a leading space.
  std::size_t digits = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') ++digits;
    else if (!(c == ' ' || c == '-' || (c == '+' && i == 0))) return false;
  }
  return digits >= 7 && digits <= 15;
}

// An absent field in a PATCH leaves `into` alone. A field that is sent overwrites it with whatever
// the reader returns, so an empty result clears the old value.
void optional_text(field_reader& f, const char* name, std::size_t max, std::optional<std::string>& into, bool patch) {
  if (!patch || f.has(name)) into = f.text(name, max);
}

// No number at all is accepted. The fault goes into the reader rather than being returned, so
// callers learn of it through f.ok().
void check_tax_number(field_reader& f, const std::optional<std::string>& v) {
  if (v && (!digits_only(*v) || v->size() < 6 || v->size() > 15))
    f.fail("tax_number", "الرقم الضريبي أرقام فقط (6–15 خانة)");
}
void check_phone(field_reader& f, const std::optional<std::string>& v) {
  if (v && !valid_phone(*v))
    f.fail("phone", "رقم الهاتف غير صحيح (7–15 رقماً، ويُسمح بـ + في البداية وبالمسافات والشرطات)");
}
void check_email(field_reader& f, const std::optional<std::string>& v) {
  if (v && !text::looks_like_email(*v)) f.fail("email", "بريد غير صحيح");
}

// Returns nullopt both for no code and for a bad one; only the bad one leaves an error in the
// reader. Callers may therefore apply a default to the result, since f.ok() still stops the write.
std::optional<std::string> read_country(field_reader& f) {
  auto v = f.text("country_code", 2);
  // The size test comes first, so indexes 0 and 1 are read only when they exist. The casts are
  // needed because isalpha is undefined for negative char values, which the bytes of Arabic text
  // can be.
  if (v && (v->size() != 2 || !std::isalpha(static_cast<unsigned char>((*v)[0])) ||
            !std::isalpha(static_cast<unsigned char>((*v)[1])))) {
    f.fail("country_code", "رمز الدولة حرفان");
    return std::nullopt;
  }
  if (v)
    for (char& c : *v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return v;
}

// Gives three letters in upper case, so "jod" becomes "JOD". Unlike the country code, callers
// apply no default here, and the field stays empty when nothing is given.
std::optional<std::string> read_currency(field_reader& f) {
  auto v = f.text("currency", 3);
  if (v && (v->size() != 3 || !std::all_of(v->begin(), v->end(), [](unsigned char c) { return std::isalpha(c); }))) {
    f.fail("currency", "رمز العملة ثلاثة أحرف");
    return std::nullopt;
  }
  if (v)
    for (char& c : *v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return v;
}

// Extra contacts: rows with all four fields empty are dropped.
std::optional<std::string> read_contacts(field_reader& f) {
  // Absent or null means an empty list, so a PATCH that sends null clears the contacts. Nullopt is
  // kept for a value of the wrong shape or with more than 50 rows.
  const json* raw = f.raw("contacts");
  if (!raw || raw->is_null()) return std::string("[]");
  if (!raw->is_array() || raw->size() > 50) {
    f.fail("contacts", "قائمة جهات الاتصال غير صالحة");
    return std::nullopt;
  }
  json out = json::array();
  for (std::size_t i = 0; i < raw->size(); ++i) {
    // Each row has its own reader with its position as prefix, so a fault in the second row falls
    // under "contacts[1].".
    field_reader c((*raw)[i], "contacts[" + std::to_string(i) + "].");
    json row = json::object();
    bool any = false;
    // Each of the four keys is written, with null where there is no text, so stored rows share one
    // shape.
    for (const char* k : {"name", "role", "phone", "email"}) {
      auto v = c.text(k, 200);
      row[k] = v ? json(*v) : json(nullptr);
      any = any || v.has_value();
    }
    if (row["email"].is_string() && !text::looks_like_email(row["email"].get<std::string>()))
      c.fail("email", "بريد غير صحيح");
    // The row's reader ends with this pass of the loop; without moving its errors to the outer
    // reader, f.ok() would not see them.
    for (auto& e : c.take_errors()) f.errors().push_back(std::move(e));
    if (any) out.push_back(std::move(row));
  }
  return dump(out);
}

// Contacts are kept as JSON text and parsed back into an array here. A negative balance also
// appears as unapplied_credit with its sign turned: -5000 gives 5000, while 5000 gives 0.
json customer_json(const db::customer_record& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"is_company", c.is_company},
          {"tax_number", or_null(c.tax_number)},
          {"national_id", or_null(c.national_id)},
          {"phone", or_null(c.phone)},
          {"email", or_null(c.email)},
          {"contact_person", or_null(c.contact_person)},
          {"address", or_null(c.address)},
          {"city", or_null(c.city)},
          {"website", or_null(c.website)},
          {"notes", or_null(c.notes)},
          {"country_code", c.country_code},
          {"currency", or_null(c.currency)},
          {"payment_terms", c.payment_terms},
          {"credit_limit", domain::thousandths_json(c.credit_limit)},
          {"contacts", parse_json(c.contacts)},
          {"is_active", c.is_active},
          {"balance", domain::thousandths_json(c.balance)},
          {"unapplied_credit", domain::thousandths_json(c.balance < 0 ? -c.balance : 0)},
          {"created_at", iso_utc(c.created_at)},
          {"updated_at", iso_utc(c.updated_at)}};
}

// The fields of a customer body onto `c`; a PATCH reads only the fields it sends.
void read_customer(field_reader& f, db::customer_record& c, bool patch) {
  // The failed() test keeps a second error off a name the reader has already refused. A PATCH may
  // leave the name out but cannot empty it.
  if (!patch || f.has("name")) {
    auto name = f.text("name", 200);
    if (!name && !f.failed("name")) f.fail("name", "اكتب اسم العميل");
    if (name) c.name = *name;
  }
  // When the field is sent but yields no value, a PATCH keeps the stored flag and a create takes
  // true.
  if (!patch || f.has("is_company")) c.is_company = f.boolean("is_company").value_or(patch ? c.is_company : true);
  if (!patch || f.has("tax_number")) {
    c.tax_number = f.text("tax_number", 15);
    check_tax_number(f, c.tax_number);
  }
  optional_text(f, "national_id", 20, c.national_id, patch);
  if (!patch || f.has("phone")) {
    c.phone = f.text("phone", 30);
    check_phone(f, c.phone);
  }
  if (!patch || f.has("email")) {
    c.email = f.text("email", 200);
    check_email(f, c.email);
  }
  optional_text(f, "contact_person", 200, c.contact_person, patch);
  optional_text(f, "address", 500, c.address, patch);
  optional_text(f, "city", 100, c.city, patch);
  optional_text(f, "website", 200, c.website, patch);
  optional_text(f, "notes", 2000, c.notes, patch);
  // The default also applies to a PATCH that sends the field without a usable value: the result is
  // "JO", not the stored country. Payment terms (30) and the credit limit (0) below work the same
  // way.
  if (!patch || f.has("country_code")) c.country_code = read_country(f).value_or("JO");
  if (!patch || f.has("currency")) c.currency = read_currency(f);
  if (!patch || f.has("payment_terms")) c.payment_terms = f.integer("payment_terms", 0, 3650).value_or(30);
  if (!patch || f.has("credit_limit"))
    c.credit_limit = f.thousandths("credit_limit", false, 0, domain::max_thousandths).value_or(0);
  // Nullopt means the reader already holds an error, so the old contacts are left alone and the
  // request fails at f.ok().
  if (!patch || f.has("contacts"))
    if (auto contacts = read_contacts(f)) c.contacts = *contacts;
  // Read only on a change; a create ignores the field and keeps the record's initial value.
  if (patch && f.has("is_active"))
    if (auto v = f.boolean("is_active", true)) c.is_active = *v;
}

// The figures of a customer's card beside the balance: overdue, invoices and sales, the last
// invoice and payment, cheques not yet collected (this service keeps none yet).
result<void, problem> add_stats(services& s, const std::string& company, json& row) {
  // `row` must already hold "id", which customer_json puts there. Today's date is passed in as the
  // day for the figures. The row is filled only after the query succeeds, so a failure leaves it
  // untouched.
  auto figures = db::invoices_repository(s.db()).customer_figures_of(company, row["id"].get<std::string>(),
                                                                     domain::today_iso(s.now()));
  if (!figures) return books::storage(figures.error());
  row["overdue_amount"] = domain::thousandths_json(figures->overdue_amount);
  // The same figure is sent under two names; change them together.
  row["overdue"] = row["overdue_amount"];
  row["invoice_count"] = figures->invoice_count;
  row["sales_total"] = domain::thousandths_json(figures->sales_total);
  row["last_invoice_date"] = figures->last_invoice_date ? json(*figures->last_invoice_date) : json(nullptr);
  row["last_payment_date"] = figures->last_payment_date ? json(*figures->last_payment_date) : json(nullptr);
  row["cheques_pending_amount"] = 0;
  return ok;
}

// One shape serves both the customer and the supplier list, so a parameter added here reaches
// both, and both repository queries must then honour it.
const list_shape<db::party_filter> party_list{
    {flag_param("active", &db::party_filter::active), search_param(&db::party_filter::q)}};

handler_result list_customers(const request& req, services& s) {
  auto l = read_list(req, party_list);
  if (!l) return l.error();
  const auto& company = req.company->company.id;
  db::parties_repository repo(s.db());
  return answer_list<db::customer_record>(*l,
                                          {.rows = [&] { return stored(repo.customers(company, l->filter)); },
                                           .count = [&] { return stored(repo.count_customers(company, l->filter)); },
                                           .row = [&](const db::customer_record& c) -> result<json, problem> {
                                             json row = customer_json(c);
                                             // The figures take a query of their own for each
                                             // customer, so the list adds them only when the
                                             // request asks for "stats". A failed query becomes
                                             // the row's error.
                                             if (l->query.wants("stats"))
                                               if (auto st = add_stats(s, company, row); !st) return st.error();
                                             return row;
                                           }});
}

handler_result get_customer(const request& req, services& s) {
  auto found = db::parties_repository(s.db()).find_customer(req.company->company.id, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  json row = customer_json(**found);
  if (auto st = add_stats(s, req.company->company.id, row); !st) return st.error();
  return response::of_json(row);
}

handler_result create_customer(const request& req, services& s) {
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  db::customer_record c;
  const auto id = f.id("id");
  read_customer(f, c, false);
  // The range is symmetrical because an opening balance may be negative. An absent one is allowed
  // and posts nothing.
  const auto opening = f.thousandths("opening_balance", false, -domain::max_amount_fils, domain::max_amount_fils);
  // Taken before the date checks, since ctx.now gives the default date, the limit of "today" and,
  // further down, the record's own times: one clock reading serves them all.
  auto ctx = books_context(req, s, true);
  const auto opening_date = f.date("opening_balance_date").value_or(domain::today_iso(ctx.now));
  // ISO dates put the year first and have fixed widths, so comparing them as text follows the
  // calendar. Today itself is accepted.
  if (opening_date > domain::today_iso(ctx.now)) f.fail("opening_balance_date", "التاريخ بعد اليوم");
  if (!f.ok()) return invalid_fields(f.take_errors());
  // An id sent by the client is used as it is; otherwise a random one is made. The id is needed
  // before the insert because the opening entry names the customer by it.
  if (id) c.id = *id;
  else if (auto made = crypto::random_uuid()) c.id = *made;
  else return internal_error();
  c.company_id = ctx.company_id;
  c.created_at = c.updated_at = ctx.now;
  db::parties_repository repo(s.db());
  if (auto w = repo.insert(c); !w) return books::storage(w.error());
  // Zero is treated like an absent balance. The customer's id is both the source and the party of
  // the entry, whereas a supplier's opening has a source id of its own. The flag `true` marks the
  // party as a customer; the supplier handler passes false.
  if (opening && *opening != 0) {
    auto posted = books::post_party_opening(
        ctx, {"customer_opening", c.id, true, c.id, *opening, opening_date, "رصيد افتتاحي — " + c.name});
    if (!posted) return posted.error();
  }
  // The posting does not touch `c`, so the row is read again to answer with its stored balance.
  auto stored = repo.find_customer(ctx.company_id, c.id);
  if (!stored || !*stored) return internal_error();
  return response::of_json(customer_json(**stored), 201);
}

handler_result change_customer(const request& req, services& s) {
  db::parties_repository repo(s.db());
  // The customer is looked up before the body is read, so an unknown id answers not found whatever
  // the body holds.
  auto found = repo.find_customer(req.company->company.id, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  // Refused outright rather than ignored, so that a client does not take the balance for changed.
  if (f.has("opening_balance")) f.fail("opening_balance", "يُسجَّل الرصيد الافتتاحي عند إنشاء العميل فقط");
  // Starting from a copy of the stored record is what makes a PATCH partial: read_customer
  // overwrites only the fields sent, and update then gets the whole record.
  db::customer_record c = **found;
  read_customer(f, c, true);
  if (!f.ok()) return invalid_fields(f.take_errors());
  c.updated_at = s.now();
  if (auto w = repo.update(c); !w) return books::storage(w.error());
  auto stored = repo.find_customer(c.company_id, c.id);
  if (!stored || !*stored) return internal_error();
  return response::of_json(customer_json(**stored));
}

// `by_source` is a list of signed sums by entry type. The list of suppliers passes null, and
// "account" is then left out.
json supplier_json(const db::supplier_record& s, const std::vector<std::pair<std::string, std::int64_t>>* by_source) {
  json out = {{"id", s.id},
              {"supplier_type", s.supplier_type},
              {"name", s.name},
              {"name_ar", or_null(s.name_ar)},
              {"supplier_code", s.supplier_code},
              {"tax_number", or_null(s.tax_number)},
              {"commercial_reg", or_null(s.commercial_reg)},
              {"contact_person", or_null(s.contact_person)},
              {"phone", or_null(s.phone)},
              {"email", or_null(s.email)},
              {"website", or_null(s.website)},
              {"country_code", s.country_code},
              {"city", or_null(s.city)},
              {"address", or_null(s.address)},
              {"payment_terms", s.payment_terms ? json(*s.payment_terms) : json(nullptr)},
              {"credit_limit", domain::thousandths_json(s.credit_limit)},
              {"currency", or_null(s.currency)},
              {"notes", or_null(s.notes)},
              {"is_active", s.is_active},
              {"balance", domain::thousandths_json(s.balance)},
              {"created_at", iso_utc(s.created_at)},
              {"updated_at", iso_utc(s.updated_at)}};
  if (by_source) {
    // Sums of 100 for openings, 500 for purchases, 50 for expenses and -200 for payments give paid
    // = 200, and 100 + 500 + 50 - 200 = 450. Openings plus purchases plus expenses minus paid thus
    // equals the total of the sums. A type not named here counts in `paid`, so a positive one
    // lowers it: a manual +30 would make it 170.
    std::int64_t openings = 0, purchases = 0, expenses = 0, paid = 0;
    for (const auto& [type, amount] : *by_source) {
      if (type == "supplier_opening" || type == "opening_balance") openings += amount;
      else if (type == "purchase") purchases += amount;
      else if (type == "expense") expenses += amount;
      else paid -= amount;  // payments, cheques, manual entries: what lowered the claim
    }
    out["account"] = {{"balance", domain::thousandths_json(s.balance)},
                      {"openings", domain::thousandths_json(openings)},
                      {"purchases", domain::thousandths_json(purchases)},
                      {"expenses", domain::thousandths_json(expenses)},
                      {"paid", domain::thousandths_json(paid)}};
  }
  return out;
}

// Works like read_customer, with two differences: payment terms have no default and may stay
// empty, and is_active is accepted on a create too. It leaves supplier_code alone, because each
// handler has its own rule for that field.
void read_supplier(field_reader& f, db::supplier_record& s, bool patch) {
  if (!patch || f.has("supplier_type"))
    s.supplier_type =
        f.one_of("supplier_type", {"company", "individual"}).value_or(patch ? s.supplier_type : "company");
  if (!patch || f.has("name")) {
    auto name = f.text("name", 200);
    if (!name && !f.failed("name")) f.fail("name", "اكتب اسم المورد");
    if (name) s.name = *name;
  }
  optional_text(f, "name_ar", 200, s.name_ar, patch);
  if (!patch || f.has("tax_number")) {
    s.tax_number = f.text("tax_number", 15);
    check_tax_number(f, s.tax_number);
  }
  optional_text(f, "commercial_reg", 50, s.commercial_reg, patch);
  optional_text(f, "contact_person", 200, s.contact_person, patch);
  if (!patch || f.has("phone")) {
    s.phone = f.text("phone", 30);
    check_phone(f, s.phone);
  }
  if (!patch || f.has("email")) {
    s.email = f.text("email", 200);
    check_email(f, s.email);
  }
  optional_text(f, "website", 200, s.website, patch);
  if (!patch || f.has("country_code")) s.country_code = read_country(f).value_or("JO");
  optional_text(f, "city", 100, s.city, patch);
  optional_text(f, "address", 500, s.address, patch);
  if (!patch || f.has("payment_terms")) s.payment_terms = f.integer("payment_terms", 0, 3650);
  if (!patch || f.has("credit_limit"))
    s.credit_limit = f.thousandths("credit_limit", false, 0, domain::max_thousandths).value_or(0);
  if (!patch || f.has("currency")) s.currency = read_currency(f);
  optional_text(f, "notes", 2000, s.notes, patch);
  if (!patch || f.has("is_active")) s.is_active = f.boolean("is_active").value_or(patch ? s.is_active : true);
}

// Fills in a missing code or checks a given one. A code in use is reported through `f` while the
// function still returns ok, so callers must test f.ok() again afterwards. The record's company_id
// and id must be set before the call, as the lookups use both.
result<void, problem> check_supplier_code(services& s, field_reader& f, db::supplier_record& sup, bool generate) {
  db::parties_repository repo(s.db());
  if (sup.supplier_code.empty() && generate) {
    books::context ctx{s.db(), sup.company_id, s.now()};
    // Skip codes a user already typed by hand.
    for (int attempt = 0; attempt < 1000; ++attempt) {
      auto number = books::take_number(ctx, "supplier_code", domain::today_iso(s.now()));
      if (!number) return number.error();
      auto taken = repo.supplier_code_taken(sup.company_id, number->reference, sup.id);
      if (!taken) return books::storage(taken.error());
      if (!*taken) {
        sup.supplier_code = number->reference;
        return ok;
      }
    }
    return internal_error();
  }
  // Reached with a typed code, or with an empty one when `generate` is false; change_supplier
  // prevents the latter by refusing an empty code first.
  auto taken = repo.supplier_code_taken(sup.company_id, sup.supplier_code, sup.id);
  if (!taken) return books::storage(taken.error());
  if (*taken) f.fail("supplier_code", "الرمز مستخدم لمورد آخر");
  return ok;
}

handler_result list_suppliers(const request& req, services& s) {
  auto l = read_list(req, party_list);
  if (!l) return l.error();
  const auto& company = req.company->company.id;
  db::parties_repository repo(s.db());
  // Passing null for the breakdown spares a journal query for each row.
  return answer_list<db::supplier_record>(
      *l, {.rows = [&] { return stored(repo.suppliers(company, l->filter)); },
           .count = [&] { return stored(repo.count_suppliers(company, l->filter)); },
           .row = [](const db::supplier_record& row) { return supplier_json(row, nullptr); }});
}

// The get, create and change handlers all end here, so they answer in one shape, with the
// breakdown. Reading the row back also picks up the stored balance, which the record built from a
// request does not have.
handler_result supplier_answer(services& s, const std::string& company, const std::string& id, int status) {
  auto stored = db::parties_repository(s.db()).find_supplier(company, id);
  if (!stored) return books::storage(stored.error());
  if (!*stored) return not_found();
  auto by_source = db::journal_repository(s.db()).supplier_balance_by_source(company, id);
  if (!by_source) return books::storage(by_source.error());
  return response::of_json(supplier_json(**stored, &*by_source), status);
}

handler_result get_supplier(const request& req, services& s) {
  return supplier_answer(s, req.company->company.id, path_id(req), 200);
}

handler_result create_supplier(const request& req, services& s) {
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  db::supplier_record sup;
  const auto id = f.id("id");
  read_supplier(f, sup, false);
  // No code becomes an empty string, which asks check_supplier_code to generate one. The first
  // f.ok() test comes before that call, so a request that is refused for its fields uses up no
  // number.
  sup.supplier_code = f.text("supplier_code", 40).value_or("");
  if (!f.ok()) return invalid_fields(f.take_errors());
  if (id) sup.id = *id;
  else if (auto made = crypto::random_uuid()) sup.id = *made;
  else return internal_error();
  sup.company_id = req.company->company.id;
  sup.created_at = sup.updated_at = s.now();
  // Must follow the id and company assignments above, since the check reads both from the record.
  // The f.ok() after it catches a code that is in use.
  if (auto r = check_supplier_code(s, f, sup, true); !r) return r.error();
  if (!f.ok()) return invalid_fields(f.take_errors());
  if (auto w = db::parties_repository(s.db()).insert(sup); !w) return books::storage(w.error());
  return supplier_answer(s, sup.company_id, sup.id, 201);
}

handler_result change_supplier(const request& req, services& s) {
  db::parties_repository repo(s.db());
  auto found = repo.find_supplier(req.company->company.id, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  db::supplier_record sup = **found;
  read_supplier(f, sup, true);
  // Set only when the code differs from the stored one, so a client that sends back the whole
  // record unchanged causes no lookup.
  bool code_changed = false;
  if (f.has("supplier_code")) {
    const auto code = f.text("supplier_code", 40);
    // A supplier's code can be changed but not emptied; failed() avoids a second error where the
    // reader has already given one.
    if (!code && !f.failed("supplier_code")) f.fail("supplier_code", "مطلوب");
    if (code && *code != sup.supplier_code) {
      sup.supplier_code = *code;
      code_changed = true;
    }
  }
  if (!f.ok()) return invalid_fields(f.take_errors());
  // `generate` is false because by now the code is known not to be empty: a change never draws a
  // new number.
  if (code_changed)
    if (auto r = check_supplier_code(s, f, sup, false); !r) return r.error();
  if (!f.ok()) return invalid_fields(f.take_errors());
  sup.updated_at = s.now();
  if (auto w = repo.update(sup); !w) return books::storage(w.error());
  return supplier_answer(s, sup.company_id, sup.id, 200);
}

handler_result delete_supplier(const request& req, services& s) {
  db::parties_repository repo(s.db());
  const auto& company = req.company->company.id;
  auto found = repo.find_supplier(company, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  // Journal lines name their party, so a supplier that has any is kept and the caller is told to
  // deactivate it instead. The check has to come before the removal.
  auto used = db::journal_repository(s.db()).party_has_lines(company, (*found)->id, true);
  if (!used) return books::storage(used.error());
  if (*used) return business_rule("SUPPLIER_IN_USE", "على هذا المورد حركات في الدفاتر — أوقفه بدلاً من حذفه.");
  if (auto w = repo.remove_supplier(company, (*found)->id); !w) return books::storage(w.error());
  return response::no_content();
}

handler_result supplier_opening(const request& req, services& s) {
  db::parties_repository repo(s.db());
  auto found = repo.find_supplier(req.company->company.id, path_id(req));
  if (!found) return books::storage(found.error());
  if (!*found) return not_found();
  field_reader f(req.body_json);
  const auto id = f.id("id");
  // Here the amount is asked for with `true`, unlike the optional opening balance of a customer.
  // The `*amount` in the posting below relies on f.ok() having stopped a body without one.
  const auto amount = f.thousandths("amount", true, -domain::max_amount_fils, domain::max_amount_fils);
  // Zero gets its own error because it lies inside the allowed range, which runs from negative to
  // positive.
  if (amount && *amount == 0) f.fail("amount", "أدخل المبلغ");
  const auto description = f.text("description", 500);
  auto ctx = books_context(req, s, true);
  const auto date = f.date("entry_date").value_or(domain::today_iso(ctx.now));
  if (date > domain::today_iso(ctx.now)) f.fail("entry_date", "التاريخ بعد اليوم");
  if (!f.ok()) return invalid_fields(f.take_errors());
  std::string source_id;
  // The source id belongs to this entry and not to the supplier, which leaves room for several
  // openings on one supplier. A client may choose it by sending `id`.
  if (id) source_id = *id;
  else if (auto made = crypto::random_uuid()) source_id = *made;
  else return internal_error();
  auto posted = books::post_party_opening(ctx, {"supplier_opening", source_id, false, (*found)->id, *amount, date,
                                                description.value_or("رصيد افتتاحي — " + (*found)->name)});
  if (!posted) return posted.error();
  return response::of_json(json{{"entry_id", posted->id}, {"entry_number", posted->entry_number}}, 201);
}

}  // namespace

// Opening balances need the permission to create suppliers, not the one to edit them. Each of the
// other routes asks for the permission of its own action.
void add_party_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "customers", list_customers, access::company, "customers.view"});
  r.add({"POST", base + "customers", create_customer, access::company, "customers.create", false, true});
  r.add({"GET", base + "customers/{id}", get_customer, access::company, "customers.view"});
  r.add({"PATCH", base + "customers/{id}", change_customer, access::company, "customers.edit"});
  r.add({"GET", base + "suppliers", list_suppliers, access::company, "suppliers.view"});
  r.add({"POST", base + "suppliers", create_supplier, access::company, "suppliers.create", false, true});
  r.add({"GET", base + "suppliers/{id}", get_supplier, access::company, "suppliers.view"});
  r.add({"PATCH", base + "suppliers/{id}", change_supplier, access::company, "suppliers.edit"});
  r.add({"DELETE", base + "suppliers/{id}", delete_supplier, access::company, "suppliers.delete"});
  r.add({"POST", base + "suppliers/{id}/opening-balances", supplier_opening, access::company, "suppliers.create", false,
         true});
}

}  // namespace qalamor::server::routes
