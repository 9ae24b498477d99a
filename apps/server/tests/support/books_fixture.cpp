/*
 * Builds the company that the book tests run against and wraps its HTTP routes and its store.
 * SetUp has to run first, since it fills `company` and the role-to-token map that the request
 * helpers read. Helpers that hand back an id or a JSON body check the status themselves, while
 * those that return a reply leave that check to the test. A few helpers skip HTTP and open a
 * transaction on the store directly, for state or checks that the routes are not used for here.
 */
#include "support/books_fixture.hpp"

#include "common/crypto.hpp"
#include "db/books_settings_repository.hpp"

namespace qalamor::server::testing {

std::string new_uuid() { return *crypto::random_uuid(); }

void books_test::SetUp() {
  company = t.add_company("شركة الدفاتر");
  other = t.add_company("شركة أخرى");
  for (const char* role : {"owner", "admin", "accountant", "sales", "cashier", "storekeeper", "viewer", "auditor"}) {
    const std::string email = std::string(role) + "@books.example";
    t.add_member(company, t.add_user(email), role);
    tokens[role] = t.sign_in(email).access;
  }
  // The outsider owns the second company only, while path() is built on the first, so
  // get("accounts", "outsider") asks for books its caller is not a member of.
  t.add_member(other, t.add_user("owner@other.example"), "owner");
  tokens["outsider"] = t.sign_in("owner@other.example").access;
}

reply books_test::get(const std::string& rel, const std::string& role) {
  // The role must be a key that SetUp filled: operator[] would add an empty token for another name
  // and send the request with it.
  return t.call("GET", path(rel), nullptr, bearer(tokens[role]));
}
reply books_test::post(const std::string& rel, const json& body, const std::string& role) {
  return t.call("POST", path(rel), body, bearer(tokens[role]));
}
reply books_test::patch(const std::string& rel, const json& body, const std::string& role) {
  return t.call("PATCH", path(rel), body, bearer(tokens[role]));
}
reply books_test::del(const std::string& rel, const std::string& role) {
  return t.call("DELETE", path(rel), nullptr, bearer(tokens[role]));
}

void books_test::books_write(const std::function<void(books::context&)>& body) {
  // `body` returns nothing, so the transaction goes on to commit whenever it returns normally. An
  // ASSERT inside `body` leaves only `body`, and the commit still follows.
  auto r = t.stack().store().transact(db::tx_mode::write, [&](db::connection& c) -> result<db::tx_end> {
    books::context ctx{c, company, t.now()};
    body(ctx);
    return db::tx_end::commit;
  });
  // ASSERT leaves this helper, not the test that called it; the test carries on unless it checks
  // for fatal failures.
  ASSERT_TRUE(r) << r.error().detail;
}

json books_test::account(const std::string& code) {
  auto res = get("accounts");
  EXPECT_EQ(res.status, 200) << res.raw.body;
  for (const auto& a : res.body["data"])
    if (a["code"] == code) return a;
  ADD_FAILURE() << "no account " << code;
  return nullptr;
}

json books_test::cash_box() {
  auto res = get("treasury-accounts");
  EXPECT_EQ(res.status, 200) << res.raw.body;
  // Both conditions matter, because add_bank puts bank accounts in the same list.
  for (const auto& a : res.body["data"])
    if (a["kind"] == "cash" && a["is_default"] == true) return a;
  ADD_FAILURE() << "no default cash box";
  return nullptr;
}

std::string books_test::main_warehouse() {
  auto res = get("warehouses");
  EXPECT_EQ(res.status, 200) << res.raw.body;
  for (const auto& w : res.body["data"])
    if (w["is_default"] == true) return w["id"];
  ADD_FAILURE() << "no default warehouse";
  return "";
}

std::string books_test::add_customer(const std::string& name, double opening) {
  json body{{"id", new_uuid()}, {"name", name}};
  // A zero opening balance is left out of the request altogether, so the customer is created
  // without that field.
  if (opening != 0) body["opening_balance"] = opening;
  auto res = post("customers", body);
  EXPECT_EQ(res.status, 201) << res.raw.body;
  return res.body.value("id", "");
}

std::string books_test::add_supplier(const std::string& name) {
  auto res = post("suppliers", {{"id", new_uuid()}, {"name", name}});
  EXPECT_EQ(res.status, 201) << res.raw.body;
  return res.body.value("id", "");
}

std::string books_test::add_good(const std::string& name, double price, double cost, int tax_rate) {
  auto res = post("products", {{"id", new_uuid()},
                               {"name_ar", name},
                               {"name", name + " EN"},
                               {"price", price},
                               {"tax_rate", tax_rate},
                               {"type", "product"}});
  EXPECT_EQ(res.status, 201) << res.raw.body;
  std::string id = res.body.value("id", "");
  // The cost goes in through a second request after the product exists, and only when positive;
  // the default of 0 leaves the product's cost as the create route set it.
  if (cost > 0) {
    auto set = patch("products/" + id, {{"cost", cost}});
    EXPECT_EQ(set.status, 200) << set.raw.body;
  }
  return id;
}

std::string books_test::add_bank(const std::string& name) {
  auto res = post("treasury-accounts", {{"id", new_uuid()}, {"kind", "bank"}, {"name", name}});
  EXPECT_EQ(res.status, 201) << res.raw.body;
  return res.body.value("id", "");
}

reply books_test::opening_stock(const std::string& product, const std::string& warehouse, double quantity,
                                double unit_cost) {
  return post("inventory/adjustments", {{"id", new_uuid()},
                                        {"warehouse_id", warehouse},
                                        {"product_id", product},
                                        {"direction", "in"},
                                        {"quantity", quantity},
                                        {"opening", true},
                                        {"unit_cost", unit_cost}});
}

// Takes the ledger account's code, not the id of the treasury account. The debit side is what
// raises the balance of an asset account such as cash or bank.
void books_test::fund(const std::string& ledger_code, double amount) {
  auto res = post("opening-balances/entries", {{"id", new_uuid()},
                                               {"account_code", ledger_code},
                                               {"amount", amount},
                                               {"side", "debit"},
                                               {"entry_date", "2026-01-01"}});
  ASSERT_EQ(res.status, 201) << res.raw.body;
}

void books_test::close_books_through(const std::string& date) {
  auto r = t.stack().store().transact(db::tx_mode::write, [&](db::connection& c) -> result<db::tx_end> {
    db::books_settings_repository repo(c);
    // Loads the settings, changes one field and saves them whole, so the company's other settings
    // keep their values. A failed read or save leaves before the commit is returned.
    auto s = repo.get(company);
    if (!s) return s.error();
    s->closed_through = date;
    if (auto w = repo.save(company, *s, t.now()); !w) return w.error();
    return db::tx_end::commit;
  });
  ASSERT_TRUE(r) << r.error().detail;
}

void books_test::set_tax(const json& body) {
  auto res = patch("settings/tax", body);
  ASSERT_EQ(res.status, 200) << res.raw.body;
}

// Zero rows are filtered out on both sides, because a kept row that has returned to zero must
// equal having no row at all. In the invoice pair, an issued invoice of 100 with 20 credited and
// 30 paid counts as open and owes 50; a credit note or a settled invoice owes 0. A missing due
// date is compared as an empty string.
void books_test::expect_kept_figures_match() {
  // Each pair: the kept figures and the same recounted; rows of one missing from the other.
  const std::pair<const char*, const char*> pairs[] = {
      {"SELECT company_id, account_id, entry_date, is_closing, debit, credit FROM account_day_totals "
       "WHERE debit <> 0 OR credit <> 0",
       "SELECT l.company_id, l.account_id, l.entry_date, CASE WHEN e.source_type = 'closing' THEN 1 ELSE 0 END, "
       "SUM(l.debit), SUM(l.credit) FROM journal_lines l JOIN journal_entries e ON e.id = l.entry_id "
       "GROUP BY 1, 2, 3, 4 HAVING SUM(l.debit) <> 0 OR SUM(l.credit) <> 0"},
      {"SELECT company_id, party_kind, party_id, net FROM party_balances WHERE net <> 0",
       "SELECT l.company_id, a.party_kind, COALESCE(l.customer_id, l.supplier_id), SUM(l.debit - l.credit) "
       "FROM journal_lines l JOIN accounts a ON a.id = l.account_id WHERE (a.party_kind = 'customer' AND "
       "l.customer_id IS NOT NULL) OR (a.party_kind = 'supplier' AND l.supplier_id IS NOT NULL) "
       "GROUP BY 1, 2, 3 HAVING SUM(l.debit - l.credit) <> 0"},
      {"SELECT company_id, status, invoice_type, due_date, is_numbered, is_open, invoices, subtotal, tax_amount, "
       "total, owing FROM invoice_tallies WHERE invoices <> 0",
       "SELECT company_id, status, invoice_type, COALESCE(due_date, ''), invoice_number IS NOT NULL, "
       "status IN ('issued', 'sent') AND invoice_type <> 'credit_note' AND total - credited_amount - paid_amount > 0, "
       "COUNT(*), SUM(subtotal), SUM(tax_amount), SUM(total), SUM(CASE WHEN status IN ('issued', 'sent') AND "
       "invoice_type <> 'credit_note' AND total - credited_amount - paid_amount > 0 THEN total - credited_amount - "
       "paid_amount ELSE 0 END) FROM invoices GROUP BY 1, 2, 3, 4, 5, 6"},
      {"SELECT invoice_id, reference FROM invoice_reference_search",
       "SELECT id, invoice_reference FROM invoices WHERE invoice_reference IS NOT NULL"}};
  auto read = t.stack().store().transact(db::tx_mode::read, [&](db::connection& c) -> result<db::tx_end> {
    for (const auto& [kept, recounted] : pairs) {
      // EXCEPT only finds rows of its left side, so each pair runs both ways. A kept net of 50
      // against a recounted 70 shows up in both directions, while a row that was never kept shows
      // up only in the second.
      for (const auto& [a, b] : {std::pair{kept, recounted}, std::pair{recounted, kept}}) {
        auto extra = c.query(std::string("SELECT * FROM (") + a + ") EXCEPT SELECT * FROM (" + b + ")");
        EXPECT_TRUE(extra) << (extra ? "" : extra.error().detail);
        if (extra) EXPECT_EQ(extra->size(), 0u) << "rows of\n  " << a << "\nnot in\n  " << b;
      }
    }
    // Nothing was written, so the read ends in a rollback.
    return db::tx_end::rollback;
  });
  EXPECT_TRUE(read);
}

json books_test::trial_balance(const std::string& as_of) {
  auto res = get("reports/trial-balance" + (as_of.empty() ? std::string() : "?as_of=" + as_of));
  EXPECT_EQ(res.status, 200) << res.raw.body;
  return res.body;
}

// The reply is returned unchecked so that tests can also look at refusals. With the default credit
// payment a customer is needed, as the route turns down a credit sale without one. Without a
// warehouse the invoice is posted but no stock moves. Any other payment type is settled into the
// default cash box.
reply books_test::invoice(const json& lines, const std::string& customer, const std::string& warehouse,
                          const std::string& payment) {
  json body{{"id", new_uuid()}, {"payment_type", payment}, {"lines", lines}};
  if (!customer.empty()) body["customer_id"] = customer;
  if (!warehouse.empty()) body["warehouse_id"] = warehouse;
  if (payment != "credit") body["cash_account_id"] = cash_box()["id"];
  return post("test/invoices", body);
}

}  // namespace qalamor::server::testing
