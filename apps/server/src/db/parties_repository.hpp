/*
 * Holds the plain records, the list filter and the repository through which customers and
 * suppliers are stored and found. The caller fills a record and passes it to insert or update,
 * where the record type picks the table, and gets the same type back from the find and list
 * methods. The repository keeps only a reference to a connection, so its calls take part in
 * whatever transaction is open on it.
 */
#pragma once
// Customers and suppliers: the parties that receivable and payable lines name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

// A default-built record is not ready to store: id, company_id and name start empty and are for
// the caller to set.
struct customer_record {
  std::string id;
  std::string company_id;
  std::string name;
  bool is_company = true;
  std::optional<std::string> tax_number, national_id, phone, email, contact_person, address, city, website, notes;
  std::string country_code = "JO";
  std::optional<std::string> currency;
  std::int64_t payment_terms = 30;
  std::int64_t credit_limit = 0;  // fils; 0 = no limit
  std::string contacts = "[]";    // JSON list
  bool is_active = true;
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
  std::int64_t balance = 0;  // filled on reads: debit minus credit on receivable accounts
};

// The code is meant to be told apart within one company, which supplier_code_taken checks by
// company and code.
struct supplier_record {
  std::string id;
  std::string company_id;
  std::string supplier_type = "company";
  std::string name;
  std::optional<std::string> name_ar;
  std::string supplier_code;
  std::optional<std::string> tax_number, commercial_reg, contact_person, phone, email, website;
  std::string country_code = "JO";
  std::optional<std::string> city, address;
  std::optional<std::int64_t> payment_terms;
  std::int64_t credit_limit = 0;
  std::optional<std::string> currency, notes;
  bool is_active = true;
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
  // The sign is opposite to a customer's, so that a positive figure means an open debt for both
  // kinds. Insert and update ignore it.
  std::int64_t balance = 0;  // filled on reads: credit minus debit on payable accounts
};

// Conditions left none do not narrow the list, so an unset active returns active and inactive
// parties alike. Offset counts rows, not pages: with a limit of 20, the third page starts at
// offset 40.
struct party_filter {
  std::optional<std::string> q;
  std::optional<bool> active;
  std::int64_t offset = 0;
  std::int64_t limit = 20;
};

// The connection must outlive the repository, which neither opens nor closes it.
class parties_repository {
 public:
  explicit parties_repository(connection& c) : c_(c) {}

  result<void> insert(const customer_record& c);
  result<void> update(const customer_record& c);
  result<std::optional<customer_record>> find_customer(std::string_view company_id, std::string_view id);
  // Whether the company has this customer / supplier (without adding up its balance).
  result<bool> customer_exists(std::string_view company_id, std::string_view id);
  result<bool> supplier_exists(std::string_view company_id, std::string_view id);
  result<std::vector<customer_record>> customers(std::string_view company_id, const party_filter& f);
  result<std::int64_t> count_customers(std::string_view company_id, const party_filter& f);

  result<void> insert(const supplier_record& s);
  result<void> update(const supplier_record& s);
  result<void> remove_supplier(std::string_view company_id, std::string_view id);
  result<std::optional<supplier_record>> find_supplier(std::string_view company_id, std::string_view id);
  result<bool> supplier_code_taken(std::string_view company_id, std::string_view code, std::string_view except_id);
  result<std::vector<supplier_record>> suppliers(std::string_view company_id, const party_filter& f);
  result<std::int64_t> count_suppliers(std::string_view company_id, const party_filter& f);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
