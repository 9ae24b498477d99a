/*
 * Builds the normalised text that lists are searched by, and the SQL condition that searches it.
 * Customer and supplier writes store that text next to the record, and search_filter later matches
 * the words of a query against it. Rows that have no text yet are filled in by one pass over
 * customers, suppliers and products.
 */
#include "db/search_keys.hpp"

#include "db/catalog_repository.hpp"
#include "db/journal_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/sql_params.hpp"
#include "domain/arabic_text.hpp"

namespace qalamor::server::db {
namespace {

// Values that are absent or empty after normalising add nothing, so the text has no leading or
// doubled separators from them.
void add(std::string& out, const std::optional<std::string>& text) {
  if (!text) return;
  const std::string words = domain::picker_text(*text);
  if (words.empty()) return;
  if (!out.empty()) out += ' ';
  out += words;
}

// A phone is also found by its digits, and a Jordanian one by its local form (079...).
void add_phone(std::string& out, const std::optional<std::string>& phone) {
  if (!phone) return;
  add(out, phone);
  std::string digits;
  // Keeps the digits alone, so that "+962 79-1" becomes 962791.
  for (char c : domain::ascii_digits(*phone))
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty()) return;
  out += ' ' + digits;
  // rfind from position 0 tests the start only. 962791 also adds 0791, while a bare 962 adds
  // nothing more because of the length check.
  if (digits.rfind("962", 0) == 0 && digits.size() > 3) out += " 0" + digits.substr(3);
}

}  // namespace

// A change to these fields reaches a stored row when it is next written; fill_search_keys skips
// rows that already have a text.
std::string customer_search_text(const customer_record& c) {
  std::string out;
  add(out, c.name);
  add_phone(out, c.phone);
  add(out, c.tax_number);
  add(out, c.city);
  add(out, c.email);
  return out;
}

std::string supplier_search_text(const supplier_record& s) {
  std::string out;
  add(out, s.name);
  add(out, s.name_ar);
  add(out, s.supplier_code);
  add_phone(out, s.phone);
  add(out, s.tax_number);
  return out;
}

std::string product_search_text(const product_record& p) {
  std::string out;
  add(out, p.name_ar);
  add(out, p.name);
  add(out, p.code);
  add(out, p.barcode);
  return out;
}

// A code with nothing left after normalising gives none, so such codes do not all share one empty
// key.
std::optional<std::string> code_key(const std::optional<std::string>& code) {
  if (!code) return std::nullopt;
  std::string key = domain::code_text(*code);
  if (key.empty()) return std::nullopt;
  return key;
}

// Every word must occur, in any order. With alias c and one parameter already present, two words
// become conditions on c.search_text with $2 and $3. The result starts with AND, so it must follow
// an existing condition. Rows whose search_text is NULL match no word.
std::string search_filter(std::string_view alias, std::string_view query, std::vector<value>& params) {
  const auto words = domain::search_words(query);
  // Something was typed but none of it can be in a name or code (only signs): nothing matches.
  if (words.empty()) return domain::normalize_arabic(query).empty() ? "" : " AND 1 = 0";
  std::string out;
  for (const auto& word : words) {
    params.emplace_back(like_anywhere(word));
    out += " AND " + std::string(alias) + sql_part(".search_text LIKE ", params.size()) + " ESCAPE '\\'";
  }
  return out;
}

// Runs as one write transaction and returns the number of rows filled across the three tables. It
// selects rows by their NULL search_text, so a later run takes up only those still without one.
result<int> fill_search_keys(database& db) {
  int filled = 0;
  auto done = db.transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
    auto customers = c.query("SELECT id, company_id FROM customers WHERE search_text IS NULL");
    if (!customers) return customers.error();
    parties_repository parties(c);
    for (const auto& r : *customers) {
      // Loads the full record so that the text comes from the same function that insert and update
      // use.
      auto found = parties.find_customer(text(r[1]), text(r[0]));
      if (!found) return found.error();
      if (!*found) continue;
      if (auto w = c.execute("UPDATE customers SET search_text = $2 WHERE id = $1",
                             {text(r[0]), customer_search_text(**found)});
          !w)
        return w.error();
      ++filled;
    }
    auto suppliers = c.query("SELECT id, company_id FROM suppliers WHERE search_text IS NULL");
    if (!suppliers) return suppliers.error();
    for (const auto& r : *suppliers) {
      auto found = parties.find_supplier(text(r[1]), text(r[0]));
      if (!found) return found.error();
      if (!*found) continue;
      if (auto w = c.execute("UPDATE suppliers SET search_text = $2 WHERE id = $1",
                             {text(r[0]), supplier_search_text(**found)});
          !w)
        return w.error();
      ++filled;
    }
    auto products = c.query("SELECT id, company_id FROM products WHERE search_text IS NULL");
    if (!products) return products.error();
    catalog_repository catalog(c);
    for (const auto& r : *products) {
      auto found = catalog.find_product(text(r[1]), text(r[0]));
      if (!found) return found.error();
      if (!*found) continue;
      // Products also get their code and barcode keys here, with NULL where code_key gives none.
      const auto& p = **found;
      if (auto w = c.execute(
              "UPDATE products SET search_text = $2, code_key = $3, barcode_key = $4 WHERE id = $1",
              {p.id, product_search_text(p), optional_text(code_key(p.code)), optional_text(code_key(p.barcode))});
          !w)
        return w.error();
      ++filled;
    }
    return tx_end::commit;
  });
  if (!done) return done.error();
  return filled;
}

}  // namespace qalamor::server::db
