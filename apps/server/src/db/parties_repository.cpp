/*
 * Reads and writes the customers and suppliers tables through two parallel sets of SQL. A record
 * goes out as a positional parameter list, along with a search text worked out from its fields,
 * and comes back through a fixed SELECT list whose column order the row converters rely on.
 * Balances are looked up while reading and are not written here. A page of parties and its total
 * share one WHERE builder, so both apply the same filter. Database errors are passed up, while a
 * missing row is an ordinary empty or false answer.
 */
#include "db/parties_repository.hpp"

#include "db/journal_repository.hpp"
#include "db/search_keys.hpp"
#include "db/sql_params.hpp"

namespace qalamor::server::db {
namespace {

// The column order is the index order in to_customer, so a column added in the middle shifts the
// index of those after it. The subquery takes the customer's net from party_balances as column 21,
// and COALESCE turns a missing balance row into 0. The trailing space lets a WHERE clause be
// appended directly.
constexpr const char* customer_columns =
    "SELECT c.id, c.company_id, c.name, c.is_company, c.tax_number, c.national_id, c.phone, c.email, c.contact_person, "
    "c.address, c.city, c.website, c.notes, c.country_code, c.currency, c.payment_terms, c.credit_limit, c.contacts, "
    "c.is_active, c.created_at, c.updated_at, "
    "COALESCE((SELECT p.net FROM party_balances p WHERE p.company_id = c.company_id AND p.party_kind = 'customer' "
    " AND p.party_id = c.id), 0) "
    "FROM customers c ";

// Indexes follow customer_columns and must change together with it. Columns that may be NULL go
// through opt_text, so that an absent value stays none and does not turn into some text.
customer_record to_customer(const row& r) {
  customer_record c;
  c.id = text(r[0]);
  c.company_id = text(r[1]);
  c.name = text(r[2]);
  c.is_company = integer(r[3]) != 0;
  c.tax_number = opt_text(r[4]);
  c.national_id = opt_text(r[5]);
  c.phone = opt_text(r[6]);
  c.email = opt_text(r[7]);
  c.contact_person = opt_text(r[8]);
  c.address = opt_text(r[9]);
  c.city = opt_text(r[10]);
  c.website = opt_text(r[11]);
  c.notes = opt_text(r[12]);
  c.country_code = text(r[13]);
  c.currency = opt_text(r[14]);
  c.payment_terms = integer(r[15]);
  c.credit_limit = integer(r[16]);
  c.contacts = text(r[17]);
  c.is_active = integer(r[18]) != 0;
  c.created_at = integer(r[19]);
  c.updated_at = integer(r[20]);
  c.balance = integer(r[21]);
  return c;
}

// Built like customer_columns, except that the net is negated: a net of -500 in party_balances is
// read as a balance of 500, so what the company owes a supplier comes out positive.
constexpr const char* supplier_columns =
    "SELECT s.id, s.company_id, s.supplier_type, s.name, s.name_ar, s.supplier_code, s.tax_number, s.commercial_reg, "
    "s.contact_person, s.phone, s.email, s.website, s.country_code, s.city, s.address, s.payment_terms, "
    "s.credit_limit, s.currency, s.notes, s.is_active, s.created_at, s.updated_at, "
    "COALESCE((SELECT -p.net FROM party_balances p WHERE p.company_id = s.company_id AND p.party_kind = 'supplier' "
    " AND p.party_id = s.id), 0) "
    "FROM suppliers s ";

// Indexes follow supplier_columns, with the balance last at 22.
supplier_record to_supplier(const row& r) {
  supplier_record s;
  s.id = text(r[0]);
  s.company_id = text(r[1]);
  s.supplier_type = text(r[2]);
  s.name = text(r[3]);
  s.name_ar = opt_text(r[4]);
  s.supplier_code = text(r[5]);
  s.tax_number = opt_text(r[6]);
  s.commercial_reg = opt_text(r[7]);
  s.contact_person = opt_text(r[8]);
  s.phone = opt_text(r[9]);
  s.email = opt_text(r[10]);
  s.website = opt_text(r[11]);
  s.country_code = text(r[12]);
  s.city = opt_text(r[13]);
  s.address = opt_text(r[14]);
  // A supplier may have no payment terms, so NULL stays none here, whereas a customer record holds
  // a plain number.
  s.payment_terms = opt_integer(r[15]);
  s.credit_limit = integer(r[16]);
  s.currency = opt_text(r[17]);
  s.notes = opt_text(r[18]);
  s.is_active = integer(r[19]) != 0;
  s.created_at = integer(r[20]);
  s.updated_at = integer(r[21]);
  s.balance = integer(r[22]);
  return s;
}

// WHERE clause for a party list; `alias` is the table alias.
std::string where_of(const party_filter& f, std::vector<value>& params, const char* alias) {
  // $1 is fixed in the text, so the caller must put the company id into params before calling.
  // Later conditions take their placeholder number from params.size() right after the push, which
  // keeps text and values in step. With the active flag set and a search of two words, the flag is
  // $2 and the words are $3 and $4.
  std::string w = std::string(" WHERE ") + alias + ".company_id = $1";
  if (f.active) {
    params.push_back(flag(*f.active));
    w += std::string(" AND ") + alias + sql_part(".is_active = ", params.size());
  }
  // An absent or empty query puts no condition on the text. Otherwise search_filter pushes its own
  // parameters, continuing the same numbering.
  if (f.q && !f.q->empty()) w += search_filter(alias, *f.q, params);
  return w;
}

}  // namespace

// Writes the search text in the same statement as the fields it is made from, so the two cannot
// drift apart. Values are matched to columns by position alone, so the list below must keep the
// order of the column list. The record's balance is ignored.
result<void> parties_repository::insert(const customer_record& c) {
  auto r = c_.execute(
      "INSERT INTO customers (id, company_id, name, is_company, tax_number, national_id, phone, email, "
      "contact_person, address, city, website, notes, country_code, currency, payment_terms, credit_limit, contacts, "
      "is_active, created_at, updated_at, search_text) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, "
      "$14, $15, $16, $17, $18, $19, $20, $21, $22)",
      {c.id,
       c.company_id,
       c.name,
       flag(c.is_company),
       optional_text(c.tax_number),
       optional_text(c.national_id),
       optional_text(c.phone),
       optional_text(c.email),
       optional_text(c.contact_person),
       optional_text(c.address),
       optional_text(c.city),
       optional_text(c.website),
       optional_text(c.notes),
       c.country_code,
       optional_text(c.currency),
       c.payment_terms,
       c.credit_limit,
       c.contacts,
       flag(c.is_active),
       c.created_at,
       c.updated_at,
       customer_search_text(c)});
  if (!r) return r.error();
  return ok;
}

// Overwrites the whole row, so the caller must pass a complete record: an optional left none is
// stored as NULL and does not keep the old value. The company and id only select the row, and
// created_at is left out so the creation time stays. Success means that the statement ran, not
// that a row matched.
result<void> parties_repository::update(const customer_record& c) {
  auto r = c_.execute(
      "UPDATE customers SET name = $3, is_company = $4, tax_number = $5, national_id = $6, phone = $7, email = $8, "
      "contact_person = $9, address = $10, city = $11, website = $12, notes = $13, country_code = $14, currency = $15, "
      "payment_terms = $16, credit_limit = $17, contacts = $18, is_active = $19, updated_at = $20, search_text = $21 "
      "WHERE company_id = $1 AND id = $2",
      {c.company_id,
       c.id,
       c.name,
       flag(c.is_company),
       optional_text(c.tax_number),
       optional_text(c.national_id),
       optional_text(c.phone),
       optional_text(c.email),
       optional_text(c.contact_person),
       optional_text(c.address),
       optional_text(c.city),
       optional_text(c.website),
       optional_text(c.notes),
       c.country_code,
       optional_text(c.currency),
       c.payment_terms,
       c.credit_limit,
       c.contacts,
       flag(c.is_active),
       c.updated_at,
       customer_search_text(c)});
  if (!r) return r.error();
  return ok;
}

// There are three outcomes: an error when the query fails, an empty optional when the company has
// no such customer, and the record with its balance. An id that belongs to another company counts
// as not found.
result<std::optional<customer_record>> parties_repository::find_customer(std::string_view company_id,
                                                                         std::string_view id) {
  auto found = c_.query(std::string(customer_columns) + "WHERE c.company_id = $1 AND c.id = $2",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<customer_record>{};
  return std::optional<customer_record>{to_customer(found->front())};
}

// Converts no columns, because the presence of a row is the whole answer. An unknown id and
// another company's id both give false.
result<bool> parties_repository::customer_exists(std::string_view company_id, std::string_view id) {
  auto found =
      c_.query("SELECT 1 FROM customers WHERE company_id = $1 AND id = $2", {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  return !found->empty();
}

result<bool> parties_repository::supplier_exists(std::string_view company_id, std::string_view id) {
  auto found =
      c_.query("SELECT 1 FROM suppliers WHERE company_id = $1 AND id = $2", {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  return !found->empty();
}

// The filter's parameters must be in place before limit and offset get their numbers. Without a
// filter, limit is $2 and offset $3; with the active flag and a search of one word, they become $4
// and $5.
result<std::vector<customer_record>> parties_repository::customers(std::string_view company_id, const party_filter& f) {
  std::vector<value> params{std::string(company_id)};
  std::string sql = std::string(customer_columns) + where_of(f, params, "c");
  params.emplace_back(f.limit);
  // The id breaks ties between equal names. With the name alone their order would not be fixed,
  // and a customer could show up on two pages or on none.
  sql += sql_part(" ORDER BY c.name, c.id LIMIT ", params.size());
  params.emplace_back(f.offset);
  sql += sql_part(" OFFSET ", params.size());
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<customer_record> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_customer(r));
  return out;
}

// Ignores the filter's limit and offset, so the result is the size of the whole filtered list and
// not of one page.
result<std::int64_t> parties_repository::count_customers(std::string_view company_id, const party_filter& f) {
  std::vector<value> params{std::string(company_id)};
  // The text is completed before the span over params is made, because where_of may grow the
  // vector and move its storage.
  const std::string sql = "SELECT COUNT(*) FROM customers c" + where_of(f, params, "c");
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  // COUNT(*) yields one row even when nothing matches; the 0 only covers a result without rows.
  return found->empty() ? 0 : integer(found->front()[0]);
}

// Does not look for a duplicate supplier code itself; supplier_code_taken is the separate question
// to ask beforehand. Absent payment terms are stored as NULL, which to_supplier reads back as
// none.
result<void> parties_repository::insert(const supplier_record& s) {
  auto r = c_.execute(
      "INSERT INTO suppliers (id, company_id, supplier_type, name, name_ar, supplier_code, tax_number, commercial_reg, "
      "contact_person, phone, email, website, country_code, city, address, payment_terms, credit_limit, currency, "
      "notes, is_active, created_at, updated_at, search_text) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, "
      "$12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23)",
      {s.id,
       s.company_id,
       s.supplier_type,
       s.name,
       optional_text(s.name_ar),
       s.supplier_code,
       optional_text(s.tax_number),
       optional_text(s.commercial_reg),
       optional_text(s.contact_person),
       optional_text(s.phone),
       optional_text(s.email),
       optional_text(s.website),
       s.country_code,
       optional_text(s.city),
       optional_text(s.address),
       optional_int(s.payment_terms),
       s.credit_limit,
       optional_text(s.currency),
       optional_text(s.notes),
       flag(s.is_active),
       s.created_at,
       s.updated_at,
       supplier_search_text(s)});
  if (!r) return r.error();
  return ok;
}

// A full overwrite like the customer one, so load the supplier, change it and pass all of it back.
// The search text is rebuilt too, which makes a changed name, code or phone searchable at once.
result<void> parties_repository::update(const supplier_record& s) {
  auto r = c_.execute(
      "UPDATE suppliers SET supplier_type = $3, name = $4, name_ar = $5, supplier_code = $6, tax_number = $7, "
      "commercial_reg = $8, contact_person = $9, phone = $10, email = $11, website = $12, country_code = $13, "
      "city = $14, address = $15, payment_terms = $16, credit_limit = $17, currency = $18, notes = $19, "
      "is_active = $20, updated_at = $21, search_text = $22 WHERE company_id = $1 AND id = $2",
      {s.company_id,
       s.id,
       s.supplier_type,
       s.name,
       optional_text(s.name_ar),
       s.supplier_code,
       optional_text(s.tax_number),
       optional_text(s.commercial_reg),
       optional_text(s.contact_person),
       optional_text(s.phone),
       optional_text(s.email),
       optional_text(s.website),
       s.country_code,
       optional_text(s.city),
       optional_text(s.address),
       optional_int(s.payment_terms),
       s.credit_limit,
       optional_text(s.currency),
       optional_text(s.notes),
       flag(s.is_active),
       s.updated_at,
       supplier_search_text(s)});
  if (!r) return r.error();
  return ok;
}

// Deletes the row itself, whereas setting is_active to false through update keeps the supplier on
// record. A delete that the database refuses comes back as an error.
result<void> parties_repository::remove_supplier(std::string_view company_id, std::string_view id) {
  auto r =
      c_.execute("DELETE FROM suppliers WHERE company_id = $1 AND id = $2", {std::string(company_id), std::string(id)});
  if (!r) return r.error();
  return ok;
}

result<std::optional<supplier_record>> parties_repository::find_supplier(std::string_view company_id,
                                                                         std::string_view id) {
  auto found = c_.query(std::string(supplier_columns) + "WHERE s.company_id = $1 AND s.id = $2",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<supplier_record>{};
  return std::optional<supplier_record>{to_supplier(found->front())};
}

// except_id lets a supplier keep its own code during an edit: its own row is skipped, and any
// other row of the company with that code gives true. For a new supplier, pass an id that no
// stored row has.
result<bool> parties_repository::supplier_code_taken(std::string_view company_id, std::string_view code,
                                                     std::string_view except_id) {
  auto found = c_.query("SELECT 1 FROM suppliers WHERE company_id = $1 AND supplier_code = $2 AND id <> $3 LIMIT 1",
                        {std::string(company_id), std::string(code), std::string(except_id)});
  if (!found) return found.error();
  return !found->empty();
}

// Numbers its parameters as customers does: the filter first, then limit, then offset, each pushed
// just before its placeholder is written.
result<std::vector<supplier_record>> parties_repository::suppliers(std::string_view company_id, const party_filter& f) {
  std::vector<value> params{std::string(company_id)};
  std::string sql = std::string(supplier_columns) + where_of(f, params, "s");
  params.emplace_back(f.limit);
  sql += sql_part(" ORDER BY s.name, s.id LIMIT ", params.size());
  params.emplace_back(f.offset);
  sql += sql_part(" OFFSET ", params.size());
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<supplier_record> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_supplier(r));
  return out;
}

// Uses the same alias and filter as suppliers, so the total fits the pages, but skips the balance
// lookup.
result<std::int64_t> parties_repository::count_suppliers(std::string_view company_id, const party_filter& f) {
  std::vector<value> params{std::string(company_id)};
  const std::string sql = "SELECT COUNT(*) FROM suppliers s" + where_of(f, params, "s");
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

}  // namespace qalamor::server::db
