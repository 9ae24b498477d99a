// Customers and suppliers, the numbering and tax settings, and the conventions of every /v1
// list and create shown on these records: idempotent creates, scoping to the company and
// the role, page and cursor paging within the 10000-row window, and query parameters that
// never change the SQL.
#include <gtest/gtest.h>

#include <set>

#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

using records = books_test;

TEST_F(records, customers_are_checked_and_carry_their_balance_from_the_journal) {
  struct row {
    json body;
    std::string path, message;
  };
  // Each row breaks a single field, so the first reported error must be that field's. EXPECT lets
  // the remaining rows run after one fails.
  const row refused[] = {
      {{{"name", ""}}, "name", "اكتب اسم العميل"},
      {{{"name", "أ"}, {"tax_number", "12-34"}}, "tax_number", "الرقم الضريبي أرقام فقط (6–15 خانة)"},
      {{{"name", "أ"}, {"phone", "12345"}},
       "phone",
       "رقم الهاتف غير صحيح (7–15 رقماً، ويُسمح بـ + في البداية وبالمسافات والشرطات)"},
      {{{"name", "أ"}, {"email", "a@b"}}, "email", "بريد غير صحيح"},
      {{{"name", "أ"}, {"payment_terms", -1}}, "payment_terms", "رقم صحيح من 0 إلى 3650"},
      {{{"name", "أ"}, {"id", "not-a-uuid"}}, "id", "معرّف غير صالح"},
  };
  for (const auto& r : refused) {
    auto res = post("customers", r.body);
    EXPECT_EQ(res.status, 422) << r.body.dump();
    EXPECT_EQ(res.body["fields"][0]["path"], r.path) << r.body.dump();
    EXPECT_EQ(res.body["fields"][0]["message"], r.message) << r.body.dump();
  }
  // Covers what the server tidies or fills in: the spaces around the name are trimmed, the contact
  // with an empty name is dropped so one of two remains, and the payment terms not sent become 30.
  auto made = post("customers", {{"id", new_uuid()},
                                 {"name", "  مؤسسة الريان  "},
                                 {"phone", "+962 79-123-4567"},
                                 {"tax_number", "12345678"},
                                 {"email", "sales@rayyan.example"},
                                 {"opening_balance", 150.25},
                                 {"credit_limit", 1000},
                                 {"contacts", {{{"name", "أحمد"}, {"phone", "0790000000"}}, {{"name", ""}}}}});
  ASSERT_EQ(made.status, 201) << made.raw.body;
  EXPECT_EQ(made.body["name"], "مؤسسة الريان");
  EXPECT_EQ(made.body["balance"], 150.25);
  EXPECT_EQ(made.body["payment_terms"], 30);
  EXPECT_EQ(made.body["contacts"].size(), 1u);
  EXPECT_EQ(account("1130")["current_balance"], 150.25);
  // Account balances are signed with debits positive, so the opening balance shows as 150.25 on
  // 1130 and as -150.25 on its counterpart 3200.
  EXPECT_EQ(account("3200")["current_balance"], -150.25);
  const std::string id = made.body["id"];
  auto changed = patch("customers/" + id, {{"city", "إربد"}, {"payment_terms", 45}});
  EXPECT_EQ(changed.body["city"], "إربد");
  EXPECT_EQ(changed.body["payment_terms"], 45);
  EXPECT_EQ(changed.body["phone"], "+962 79-123-4567");  // unsent fields stay
  // The opening balance is accepted on create but refused in a later edit.
  EXPECT_EQ(patch("customers/" + id, {{"opening_balance", 5}}).status, 422);
  EXPECT_EQ(patch("customers/" + id, {{"city", "x"}}, "accountant").status, 403);  // customers.edit
  // The accountant may create a customer though the edit above was refused; the cashier may not
  // even create.
  EXPECT_EQ(post("customers", {{"name", "بالمحاسب"}}, "accountant").status, 201);
  EXPECT_EQ(post("customers", {{"name", "بالكاشير"}}, "cashier").status, 403);
  // A negative opening balance is money paid ahead: the balance is -20 and the same 20 is offered
  // as unapplied credit.
  auto advance = post("customers", {{"name", "دفعة مقدمة"}, {"opening_balance", -20}});
  EXPECT_EQ(advance.body["balance"], -20);
  EXPECT_EQ(advance.body["unapplied_credit"], 20);
}

TEST_F(records, suppliers_get_codes_and_their_account_by_source) {
  auto first = post("suppliers", {{"id", new_uuid()}, {"name", "شركة الخليج للتوريدات"}, {"name_ar", "Gulf Supplies"}});
  ASSERT_EQ(first.status, 201) << first.raw.body;
  EXPECT_EQ(first.body["supplier_code"], "SUP-0001");
  // Typing the code that would have come next makes the following automatic code step over it.
  auto typed = post("suppliers", {{"name", "مورد برمز"}, {"supplier_code", "SUP-0002"}});
  EXPECT_EQ(typed.body["supplier_code"], "SUP-0002");
  EXPECT_EQ(post("suppliers", {{"name", "مورد ثالث"}}).body["supplier_code"], "SUP-0003");  // skips the typed one
  EXPECT_EQ(post("suppliers", {{"name", "مكرر"}, {"supplier_code", "SUP-0001"}}).body["fields"][0]["path"],
            "supplier_code");

  const std::string id = first.body["id"];
  // The opening balance makes this supplier undeletable further down, while the one with the typed
  // code has no entries and can be removed.
  auto opening = post("suppliers/" + id + "/opening-balances",
                      {{"id", new_uuid()}, {"amount", 420}, {"entry_date", "2026-01-01"}});
  ASSERT_EQ(opening.status, 201) << opening.raw.body;
  auto one = get("suppliers/" + id);
  EXPECT_EQ(one.body["balance"], 420);
  EXPECT_EQ(one.body["account"]["openings"], 420);
  // The supplier's own balance is positive when the company owes them, while the payables account
  // carries the same 420 as a credit, hence the minus sign.
  EXPECT_EQ(account("2110")["current_balance"], -420);
  EXPECT_EQ(del("suppliers/" + id).body["reason"], "SUPPLIER_IN_USE");
  EXPECT_EQ(del("suppliers/" + typed.body["id"].get<std::string>()).status, 204);
  // Three suppliers were stored, the duplicate code was refused and one was deleted, which leaves
  // two.
  EXPECT_EQ(get("suppliers").body["total"], 2);
  EXPECT_EQ(get("suppliers", "sales").status, 403);
}

TEST_F(records, numbering_settings_raise_next_but_never_lower_it) {
  auto settings = get("settings/numbering");
  ASSERT_EQ(settings.status, 200);
  // The preview shows the number to come without using it up: the first invoice below still gets
  // 0001.
  EXPECT_EQ(settings.body["invoice"]["preview"], "INV-2026-0001");
  EXPECT_EQ(settings.body["purchase"]["editable_format"], false);
  const std::string customer = add_customer("عميل الترقيم");
  // This invoice must come before the table of changes, because using number 1 is what makes a
  // later request for next = 1 a step backwards.
  ASSERT_EQ(invoice({{{"quantity", 1}, {"unit_price", 1}, {"tax_rate", 0}}}, customer).body["invoice_reference"],
            "INV-2026-0001");
  struct row {
    json body;
    int status;
    std::string path;
  };
  // Only the last row is accepted. It stays last so that the preview read after the loop shows its
  // result, with nothing left over from the refused rows.
  const row changes[] = {
      {{{"invoice", {{"format", "F-{YY}"}}}}, 422, "invoice.format"},
      {{{"invoice", {{"next", 1}}}}, 422, "invoice.next"},
      {{{"quote", {{"next", 9}}}}, 422, "quote.next"},
      {{{"purchase", {{"format", "P{SEQ}"}}}}, 422, "purchase.format"},
      {{{"journal_entry", {{"next", 9}}}}, 422, "journal_entry"},
      {{{"invoice", {{"format", "S-{YYYY}/{SEQ5}"}, {"next", 50}}}}, 200, ""},
  };
  for (const auto& c : changes) {
    auto res = patch("settings/numbering", c.body);
    EXPECT_EQ(res.status, c.status) << c.body.dump();
    if (c.status == 422) {
      EXPECT_EQ(res.body["fields"][0]["path"], c.path) << c.body.dump();
    }
  }
  // {SEQ5} pads to five digits, so the raised counter 50 appears as 00050, and the next invoice
  // takes exactly that number.
  EXPECT_EQ(get("settings/numbering").body["invoice"]["preview"], "S-2026/00050");
  EXPECT_EQ(invoice({{{"quantity", 1}, {"unit_price", 1}, {"tax_rate", 0}}}, customer).body["invoice_reference"],
            "S-2026/00050");
  // A null format restores the default pattern but leaves the counter alone: 50 has been used, so
  // the preview goes on at 0051.
  EXPECT_EQ(patch("settings/numbering", {{"invoice", {{"format", nullptr}}}}).body["invoice"]["preview"],
            "INV-2026-0051");
  // Raising next to 60 would be a step forward, so the role is what gets this request refused.
  EXPECT_EQ(patch("settings/numbering", {{"invoice", {{"next", 60}}}}, "accountant").status, 403);
}

TEST_F(records, tax_settings_keep_the_whole_record) {
  auto tax = get("settings/tax");
  EXPECT_EQ(tax.body["is_sales_tax_registered"], true);
  EXPECT_EQ(tax.body["default_tax_rate"], 16);
  EXPECT_EQ(tax.body["block_negative_balance"], false);
  // Edits a copy of the record just read and sends all of it back, so each field the server
  // returns must also be one it accepts.
  json record = tax.body;
  record["allow_negative_stock"] = true;
  record["default_tax_rate"] = 8;
  auto saved = patch("settings/tax", record);
  ASSERT_EQ(saved.status, 200) << saved.raw.body;
  EXPECT_EQ(saved.body["allow_negative_stock"], true);
  EXPECT_EQ(saved.body["default_tax_rate"], 8);
  // Rates come from a fixed set and not from a range: 8 was accepted above and 7 is refused.
  EXPECT_EQ(patch("settings/tax", {{"default_tax_rate", 7}}).status, 422);
  // Registration and rate change in one request. The product checks below depend on the company
  // being unregistered from here on.
  EXPECT_EQ(patch("settings/tax", {{"is_sales_tax_registered", false}, {"default_tax_rate", 0}})
                .body["is_sales_tax_registered"],
            false);
  // An unregistered company sells without tax.
  EXPECT_EQ(
      post("products", {{"name_ar", "م"}, {"name", "m"}, {"price", 1}, {"tax_rate", 16}}).body["fields"][0]["message"],
      "الشركة غير مسجّلة بضريبة المبيعات");
  // With no rate sent, the product takes 0, where the same product with 16 was refused.
  EXPECT_EQ(post("products", {{"name_ar", "م"}, {"name", "m"}, {"price", 1}}).body["tax_rate"], 0);
}

// Sends the same create twice, then once more with a changed name. The id decides whether a
// request is a repeat, and the body decides whether that repeat is a replay or a conflict.
TEST_F(records, creates_are_idempotent_by_their_id) {
  const std::string id = new_uuid();
  const json body{{"id", id}, {"name", "عميل واحد"}, {"opening_balance", 10}};
  auto first = post("customers", body);
  auto second = post("customers", body);
  ASSERT_EQ(first.status, 201);
  EXPECT_EQ(second.status, 201);
  EXPECT_EQ(second.body, first.body);
  EXPECT_EQ(get("customers").body["total"], 1);
  // A second posting would show 20 here, even if the customer list still held one record.
  EXPECT_EQ(account("1130")["current_balance"], 10);  // one opening entry
  // Same id with different content must not be answered as a replay, since the caller would
  // believe the new name had been saved.
  json changed = body;
  changed["name"] = "عميل آخر";
  auto conflict = post("customers", changed);
  EXPECT_EQ(conflict.status, 409);
  EXPECT_EQ(conflict.body["code"], "idempotency_conflict");
  // The same id in another company is that company's own create; the record ids stay apart.
  auto elsewhere = t.call("POST", "/v1/companies/" + other + "/customers", {{"id", new_uuid()}, {"name", "عميل"}},
                          bearer(tokens["outsider"]));
  EXPECT_EQ(elsewhere.status, 201);
  // Reading across companies answers 404 in both directions, as if the record did not exist, so
  // the answer does not reveal that the id is in use elsewhere.
  EXPECT_EQ(t.call("GET", "/v1/companies/" + other + "/customers/" + id, nullptr, bearer(tokens["outsider"])).status,
            404);
  EXPECT_EQ(
      t.call("GET", path("customers/" + elsewhere.body["id"].get<std::string>()), nullptr, bearer(tokens["owner"]))
          .status,
      404);
}

TEST_F(records, lists_page_by_number_or_cursor_within_the_window) {
  // 45 rows at 20 to a page make two full pages and a last one of 5, so both ways of paging meet a
  // partial page.
  for (int i = 0; i < 45; ++i) ASSERT_EQ(post("customers", {{"name", "عميل " + std::to_string(100 + i)}}).status, 201);
  auto page = get("customers?page=3&page_size=20");
  EXPECT_EQ(page.body["total"], 45);
  EXPECT_EQ(page.body["total_pages"], 3);
  EXPECT_EQ(page.body["data"].size(), 5u);
  std::set<std::string> seen;
  std::string cursor;
  // Follows the cursor until an answer comes without one, which takes three requests here. The
  // guard stops the loop if the server kept handing out cursors.
  for (int guard = 0; guard < 10; ++guard) {
    auto res = get("customers?limit=20" + (cursor.empty() ? "" : "&cursor=" + cursor));
    for (const auto& c : res.body["data"]) seen.insert(c["id"]);
    if (!res.body.contains("next_cursor")) break;
    cursor = res.body["next_cursor"];
  }
  // Reaching 45 distinct ids shows that no customer was skipped between pages.
  EXPECT_EQ(seen.size(), 45u);
  // Page 501 of 20 would end at row 10020, beyond the window, while page 500 ends exactly at
  // 10000. The refusal depends on the position asked for and not on the 45 rows that exist.
  EXPECT_EQ(get("customers?page=501&page_size=20").body["code"], "result_too_large");
  EXPECT_EQ(get("customers?limit=101").status, 422);
  EXPECT_EQ(get("customers?cursor=bogus").status, 422);
}

TEST_F(records, query_parameters_never_change_the_sql) {
  // One real customer and one real product are needed for the zero totals below to mean something:
  // a search text that widened the filter would find them.
  add_customer("عميل حقيقي");
  add_good("منتج حقيقي", 1);
  // Besides quotes and comments, the list holds "%", "_" and the backslash, which have a special
  // meaning in LIKE patterns and must be searched for as plain characters.
  const std::string attacks[] = {
      "' OR '1'='1", "%' OR 1=1 --", "x'; DROP TABLE customers; --", "%", "_", "\\", "1) UNION SELECT * FROM users --",
  };
  for (const auto& a : attacks) {
    const std::string& q = a;  // in process the query arrives decoded, as the listener hands it over
    for (const std::string rel : {"customers?q=", "suppliers?q=", "products?q=", "journal-entries?q="}) {
      auto res = get(rel + q);
      EXPECT_EQ(res.status, 200) << rel << a << " " << res.raw.body;
      EXPECT_EQ(res.body["total"], 0) << rel << a;
    }
    // Ids and dates have a required form, so the same texts are refused outright here instead of
    // searching and finding nothing.
    EXPECT_EQ(get("stock-movements?product_id=" + q).status, 422) << a;
    EXPECT_EQ(get("stock-movements?from=" + q).status, 422) << a;
    EXPECT_EQ(get("accounts/" + q + "/ledger").status, 404) << a;
  }
  // Both records are still there after all the attempts.
  EXPECT_EQ(get("customers").body["total"], 1);
  EXPECT_EQ(get("products").body["total"], 1);
  EXPECT_EQ(get("customers?q=%D8%B9%D9%85%D9%8A%D9%84").body["total"], 0);  // the query is given raw here
  // The positive control: an ordinary search does find the customer, so the zeros above do not
  // come from a search that never matches.
  EXPECT_EQ(get("customers?q=" + std::string("عميل")).body["total"], 1);
}

TEST_F(records, malformed_bodies_get_field_errors_and_never_a_server_error) {
  // The routes below need ids of existing records; with invented ones a request could end in a 404
  // before its body was looked at.
  const std::string customer = add_customer("عميل"), product = add_good("صنف", 1), box = cash_box()["id"];
  const std::string account = account_id("5400"), warehouse = main_warehouse();
  auto entry = post(
      "journal-entries",
      {{"entry_date", "2026-09-01"},
       {"description", "قيد"},
       {"lines", {{{"account_id", account}, {"debit", 1}}, {{"account_id", account_id("1110-01")}, {"credit", 1}}}}});
  const std::string entry_id = entry.body["entry_id"];
  const std::vector<std::pair<std::string, std::string>> routes = {
      {"POST", "accounts"},
      {"PATCH", "accounts/" + account},
      {"POST", "journal-entries"},
      {"PATCH", "journal-entries/" + entry_id},
      {"POST", "opening-balances/entries"},
      {"POST", "opening-balances/entries/" + entry_id + "/cancel"},
      {"POST", "customers"},
      {"PATCH", "customers/" + customer},
      {"POST", "suppliers"},
      {"POST", "products"},
      {"PATCH", "products/" + product},
      {"POST", "warehouses"},
      {"PATCH", "warehouses/" + warehouse},
      {"POST", "inventory/adjustments"},
      {"POST", "inventory/transfers"},
      {"POST", "inventory/counts"},
      {"PUT", "products/" + product + "/stock-minimums"},
      {"POST", "treasury-accounts"},
      {"PATCH", "treasury-accounts/" + box},
      {"POST", "treasury-accounts/adopt"},
      {"POST", "treasury/transfers"},
      {"PATCH", "settings/numbering"},
      {"PATCH", "settings/tax"},
  };
  // The shapes go from a wrong top level (array, text, number), through an empty object and wrong
  // types inside known fields, to values of the right type that cannot hold: 30 February, a rate
  // of 1e300, 1.5 days of terms and overlong texts.
  const json bodies[] = {
      json::array(),
      "text",
      5,
      json::object(),
      {{"lines", "x"}},
      {{"lines", {1, "a", nullptr, json::array()}}},
      {{"id", 5}, {"name", 7}, {"code", {{"a", 1}}}, {"amount", {1, 2}}, {"quantity", "1e3"}, {"price", -0.0001}},
      {{"entry_date", "2026-02-30"}, {"date", "yesterday"}, {"tax_rate", 1e300}, {"payment_terms", 1.5}},
      {{"invoice", "x"}, {"quote", {{"next", "9"}}}, {"default_tax_rate", nullptr}, {"contacts", {1, 2}}},
      {{"description", std::string(5000, 'x')}, {"reason", std::string(400, 'y')}, {"iban", std::string(100, 'J')}},
  };
  // Sends every body to every route, 23 x 10 = 230 requests. The exact status is left open,
  // because some pairs may be valid, such as an empty object sent to a PATCH; the rule is a status
  // below 500 and a JSON object as the answer.
  for (const auto& [method, rel] : routes)
    for (const auto& body : bodies) {
      auto res = t.call(method, path(rel), body, bearer(tokens["owner"]));
      EXPECT_LT(res.status, 500) << method << " " << rel << " " << body.dump() << " " << res.raw.body;
      EXPECT_TRUE(res.body.is_object()) << method << " " << rel;
    }
  // Some of those requests may have been accepted, so the books are checked once more: whatever
  // was stored must still balance.
  const json tb = trial_balance();
  EXPECT_EQ(tb["total_debit"], tb["total_credit"]);
}

}  // namespace
}  // namespace qalamor::server::testing
