#pragma once
// A company with its books (default chart, main cash box, main warehouse), a member per role
// signed in, a second company for scoping checks, and short helpers for the book routes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "books/context.hpp"
#include "support/invoice_route.hpp"
#include "support/test_stack.hpp"

namespace qalamor::server::testing {

std::string new_uuid();

class books_test : public ::testing::Test {
 protected:
  void SetUp() override;

  std::string path(const std::string& rel) const { return "/v1/companies/" + company + "/" + rel; }
  reply get(const std::string& rel, const std::string& role = "owner");
  reply post(const std::string& rel, const json& body, const std::string& role = "owner");
  reply patch(const std::string& rel, const json& body, const std::string& role = "owner");
  reply del(const std::string& rel, const std::string& role = "owner");

  // Runs `body` in one write transaction on the company's books, as the service itself.
  void books_write(const std::function<void(books::context&)>& body);

  json account(const std::string& code);  // from GET accounts
  std::string account_id(const std::string& code) { return account(code)["id"]; }
  json cash_box();  // the default cash box of GET treasury-accounts
  std::string main_warehouse();
  std::string add_customer(const std::string& name, double opening = 0);
  std::string add_supplier(const std::string& name);
  std::string add_good(const std::string& name, double price, double cost = 0, int tax_rate = 16);
  std::string add_bank(const std::string& name);
  // An "in" adjustment of opening stock at a unit cost.
  reply opening_stock(const std::string& product, const std::string& warehouse, double quantity, double unit_cost);
  // Money into a treasury account: an opening balance on its ledger account.
  void fund(const std::string& ledger_code, double amount);
  // Sets the date the books are closed through (the fiscal-year close does it in the product).
  void close_books_through(const std::string& date);
  void set_tax(const json& body);
  // The figures kept as documents are written (running balances per account and day and per
  // party, the invoice list's counters) equal what they sum, recounted from the rows.
  void expect_kept_figures_match();
  // Every row of the trial balance as of today, with the totals.
  json trial_balance(const std::string& as_of = "");
  // A sale through the tests' own invoice route (support/invoice_route.hpp).
  reply invoice(const json& lines, const std::string& customer = "", const std::string& warehouse = "",
                const std::string& payment = "credit");

  test_stack t{{}, add_test_document_routes};
  std::string company, other;
  std::map<std::string, std::string> tokens;  // role -> access token
};

}  // namespace qalamor::server::testing
