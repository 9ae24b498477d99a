// Invoices, credit notes and quotes against the real stack: drafts and issuing with the next
// number, the entry and the stock movements; cash sales issued in one call; cancelling and
// editing through reversals; credit notes that restock and take exact shares of discounted
// lines; quotes that convert once; the form seed; and the books balancing after every step.
#include <gtest/gtest.h>

#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

// Starts each test with 20 units of rice in the main warehouse, one customer and no invoices. The
// tests state absolute figures, such as 17 left after selling 3 or INV-2026-0001 for the first
// invoice, so a change to this starting stock or an invoice made in SetUp would break them.
class sales_docs : public books_test {
 protected:
  void SetUp() override {
    books_test::SetUp();
    warehouse = main_warehouse();
    rice = add_good("أرز بسمتي", 3.335, 2);
    ASSERT_EQ(opening_stock(rice, warehouse, 20, 2).status, 201);
    customer = add_customer("سوبرماركت الأمانة");
  }

  // Builds one document line. The price is the one passed in, not looked up from the product, and
  // a null discount leaves the key out of the body instead of sending null.
  static json line(const std::string& product, double quantity, double price, int rate = 16,
                   const json& discount = nullptr) {
    json l{{"product_id", product},
           {"description", "بند"},
           {"quantity", quantity},
           {"unit_price", price},
           {"tax_rate", rate}};
    if (!discount.is_null()) l["discount"] = discount;
    return l;
  }

  // Each call draws a new id, so two bodies with equal contents are still two invoices; a test of
  // a retry must send the same body object again. Callers that want the invoice issued at once set
  // is_draft to false on the result.
  json draft_body(const std::vector<json>& lines, const std::string& payment = "credit") {
    json body{{"id", new_uuid()},        {"type", "standard"},        {"customer_id", customer},
              {"payment_type", payment}, {"invoice_locale", "local"}, {"issue_date", "2026-09-20"},
              {"lines", json(lines)},    {"is_draft", true},          {"invoice_discount", nullptr}};
    // Each payment kind other than credit gets the cash box, "bank" included; the field checks
    // below use that mismatch to provoke a refusal.
    if (payment != "credit") body["cash_account_id"] = cash_box()["id"];
    return body;
  }

  // Reads the stock through the API and gives 0 for a product the answer doesn't list. The status
  // check is an EXPECT because gtest's ASSERT macros can't be used in a function that returns a
  // value.
  double quantity_in_stock(const std::string& product) {
    auto levels = get("stock-levels?warehouse_id=" + warehouse);
    EXPECT_EQ(levels.status, 200) << levels.raw.body;
    for (const auto& l : levels.body["data"])
      if (l["product_id"] == product) return l["quantity"].get<double>();
    return 0;
  }
  // Sends the whole list of periods as the owner.
  reply put_periods(const std::string& product, const json& body) {
    return t.call("PUT", path("products/" + product + "/service-periods"), body, bearer(tokens["owner"]));
  }
  // Positive when the customer owes the company, negative when the customer has credit with it.
  double customer_balance() { return get("customers/" + customer).body["balance"].get<double>(); }
  // Compares the two totals exactly as answered, without a tolerance, so a difference of a single
  // fils fails.
  void expect_balanced() {
    const json tb = trial_balance();
    EXPECT_EQ(tb["total_debit"], tb["total_credit"]);
  }

  std::string warehouse, rice, customer;
};

TEST_F(sales_docs, a_credit_invoice_is_drafted_then_issued_with_its_number_entry_and_stock) {
  // The tax on 10.005 is 1.6008, rounded to 1.601. The draft already shows these figures, but it
  // has no reference and moves neither stock nor the customer's balance.
  auto made = post("invoices", draft_body({line(rice, 3, 3.335)}));
  ASSERT_EQ(made.status, 201) << made.raw.body;
  const std::string id = made.body["id"];
  EXPECT_EQ(made.body["status"], "draft");
  EXPECT_TRUE(made.body["invoice_reference"].is_null());
  EXPECT_EQ(made.body["due_date"], "2026-10-20");  // the customer's 30 days
  EXPECT_EQ(made.body["total"], 11.606);           // 10.005 + 1.601
  EXPECT_EQ(quantity_in_stock(rice), 20);
  EXPECT_EQ(customer_balance(), 0);

  // Issuing is the step that takes the number, posts the entry and moves the goods: 20 − 3 leaves
  // 17, and the customer now owes the full 11.606.
  auto issued = post("invoices/" + id + "/issue", {{"request_id", new_uuid()}});
  ASSERT_EQ(issued.status, 200) << issued.raw.body;
  EXPECT_EQ(issued.body["invoice_reference"], "INV-2026-0001");
  EXPECT_EQ(issued.body["status"], "issued");
  EXPECT_EQ(issued.body["remaining"], 11.606);
  EXPECT_EQ(quantity_in_stock(rice), 17);
  EXPECT_EQ(customer_balance(), 11.606);
  auto full = get("invoices/" + id + "?include=related,events,journal,company,balance");
  ASSERT_EQ(full.status, 200);
  // Both sides must add up to the invoice total and no more, so any further posting shown in this
  // journal would raise the sums past 11.606.
  double debit = 0, credit = 0;
  for (const auto& l : full.body["journal"]) {
    debit += l["debit"].get<double>();
    credit += l["credit"].get<double>();
  }
  EXPECT_NEAR(debit, 11.606, 1e-9);
  EXPECT_NEAR(credit, 11.606, 1e-9);
  EXPECT_EQ(full.body["customer_balance"], 11.606);
  EXPECT_EQ(full.body["company"]["tax_number"], "11223344");
  EXPECT_GE(full.body["events"].size(), 2u);
  expect_balanced();

  // Issuing again does nothing; the next invoice takes the next number.
  auto again = post("invoices/" + id + "/issue", json::object());
  // The first issue sent a request_id and this one sends none, so the replay rests on the invoice
  // being issued already, not on a repeated request. The unchanged balance proves that nothing was
  // posted twice.
  EXPECT_EQ(again.body["replayed"], true);
  EXPECT_EQ(customer_balance(), 11.606);
  // The draft takes no number when it is created; the issue below gives it the next one.
  auto second = post("invoices", draft_body({line(rice, 1, 3.335)}));
  EXPECT_EQ(
      post("invoices/" + second.body["id"].get<std::string>() + "/issue", json::object()).body["invoice_reference"],
      "INV-2026-0002");
}

TEST_F(sales_docs, a_cash_sale_is_issued_in_one_call_and_paid) {
  // The cash box is measured by its change, so the test doesn't depend on the balance it starts
  // with.
  const double before = cash_box()["balance"];
  json body = draft_body({line(rice, 2, 3.335)}, "cash");
  body["is_draft"] = false;
  auto sold = post("invoices", body);
  ASSERT_EQ(sold.status, 201) << sold.raw.body;
  EXPECT_EQ(sold.body["invoice_reference"], "INV-2026-0001");
  EXPECT_EQ(sold.body["status"], "paid");
  // 2 × 3.335 is 6.670, and the tax of 1.0672 rounds to 1.067, which makes 7.737. All of it goes
  // to the cash box, so the named customer owes nothing and the invoice has no due date.
  EXPECT_EQ(sold.body["paid_amount"], 7.737);
  EXPECT_TRUE(sold.body["due_date"].is_null());
  EXPECT_NEAR(cash_box()["balance"].get<double>() - before, 7.737, 1e-9);
  EXPECT_EQ(customer_balance(), 0);
  EXPECT_EQ(quantity_in_stock(rice), 18);
  expect_balanced();
}

// Issued in the create call, an invoice is written once, already issued: what it stores and
// answers is what a draft issued afterwards stores and answers, and a refused issue leaves no
// draft behind, in the list's counters either.
TEST_F(sales_docs, issuing_in_the_create_call_stores_what_a_draft_issued_after_stores) {
  // The keys that differ between any two invoices, dropped; the other's id and reference read as this one's.
  const auto comparable = [&](const std::string& id, const std::string& as_id) {
    // Loads the invoice with its related records, events and journal, so the comparison covers
    // what was posted as well as the document.
    json r = get("invoices/" + id + "?include=related,events,journal").body;
    // Read before drop runs, because drop erases invoice_reference and the replacement below still
    // needs its value.
    const std::string reference = r["invoice_reference"];
    // Walks objects and arrays at any depth. It is a std::function because the lambda calls itself
    // by name, which one declared with auto could not do.
    const std::function<void(json&)> drop = [&](json& j) {
      if (j.is_object()) {
        for (const char* k : {"id", "uuid", "entry_id", "entry_number", "invoice_number", "invoice_reference",
                              "created_at", "updated_at", "issued_at", "at", "public_url", "public_token"})
          j.erase(k);
        for (auto& [k, v] : j.items()) drop(v);
      } else if (j.is_array()) {
        for (auto& v : j) drop(v);
      }
    };
    drop(r);
    std::string text = r.dump();
    // The id and the reference can also stand inside other values, so they are replaced in the
    // dumped text. The search goes on after the inserted text: for comparable(a, a) the id is
    // replaced by itself, and starting again at the same place would never end.
    for (const auto& [from, to] : {std::pair{reference, std::string("REF")}, std::pair{id, as_id}})
      for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
  };
  for (const std::string payment : {"credit", "cash"}) {
    // The second line is free of tax, so the two ways of issuing are compared on mixed rates as
    // well as for both payment kinds.
    json once = draft_body({line(rice, 2, 3.335), line(rice, 1, 1.5, 0)}, payment);
    once["is_draft"] = false;
    auto issued = post("invoices", once);
    ASSERT_EQ(issued.status, 201) << issued.raw.body;
    // The answer to the create call must equal a later read, so nothing in it may be computed only
    // for that answer.
    EXPECT_EQ(issued.body, get("invoices/" + issued.body["id"].get<std::string>()).body) << payment;
    auto drafted = post("invoices", draft_body({line(rice, 2, 3.335), line(rice, 1, 1.5, 0)}, payment));
    ASSERT_EQ(drafted.status, 201) << drafted.raw.body;
    const std::string a = issued.body["id"], b = drafted.body["id"];
    auto later = post("invoices/" + b + "/issue", json::object());
    ASSERT_EQ(later.status, 200) << later.raw.body;
    // Drops what must differ between two invoices. customer_balance goes too, because on credit
    // the second invoice adds to what the same customer already owes.
    const auto answered = [](json j) {
      for (const char* k : {"id", "uuid", "invoice_number", "invoice_reference", "created_at", "updated_at",
                            "issued_at", "replayed", "customer_balance"})
        j.erase(k);
      for (auto& l : j["lines"]) l.erase("id");
      return j;
    };
    EXPECT_EQ(answered(issued.body), answered(later.body)) << payment;
    EXPECT_EQ(comparable(a, a), comparable(b, a)) << payment;
  }
  // Two payment kinds with two invoices each make four, all issued, so the draft count is 0. This
  // answer is the baseline for the refused issue below.
  auto before = get("invoices?include=summary,tab_counts&page_size=20");
  ASSERT_EQ(before.status, 200) << before.raw.body;
  EXPECT_EQ(before.body["tab_counts"]["draft"], 0);
  EXPECT_EQ(before.body["tab_counts"]["all"], 4);
  // The four invoices took 3 units each, which leaves 8, so 500 can't be delivered. The refusal
  // must undo the whole create: the id then reads as 404 and the counters and sums stay as they
  // were.
  json too_many = draft_body({line(rice, 500, 3.335)});
  too_many["is_draft"] = false;
  EXPECT_EQ(post("invoices", too_many).body["reason"], "INSUFFICIENT_STOCK");
  EXPECT_EQ(get("invoices/" + too_many["id"].get<std::string>()).status, 404);
  auto after = get("invoices?include=summary,tab_counts&page_size=20");
  EXPECT_EQ(after.body["tab_counts"], before.body["tab_counts"]);
  EXPECT_EQ(after.body["summary"], before.body["summary"]);
  EXPECT_EQ(get("invoices?q=INV-2026-0003").body["total"], 1);
  // The search by number finds the third invoice but no fifth: the refused issue left no numbered
  // document.
  EXPECT_EQ(get("invoices?q=INV-2026-0005").body["total"], 0);
  expect_balanced();
}

TEST_F(sales_docs, cancelling_reverses_the_entry_and_returns_the_goods) {
  auto made = post("invoices", draft_body({line(rice, 4, 3.335)}));
  const std::string id = made.body["id"];
  ASSERT_EQ(post("invoices/" + id + "/issue", json::object()).status, 200);
  // An empty body is refused for its missing reason, and a proper reason sent by the sales role is
  // refused for the role; neither may change the invoice, since the cancel after them succeeds.
  EXPECT_EQ(post("invoices/" + id + "/cancel", json::object()).body["fields"][0]["message"], "اكتب السبب");
  EXPECT_EQ(post("invoices/" + id + "/cancel", {{"reason", "خطأ"}}, "sales").status, 403);
  auto cancelled = post("invoices/" + id + "/cancel", {{"reason", "طلب العميل"}});
  ASSERT_EQ(cancelled.status, 200) << cancelled.raw.body;
  EXPECT_EQ(cancelled.body["status"], "cancelled");
  EXPECT_EQ(customer_balance(), 0);
  EXPECT_EQ(quantity_in_stock(rice), 20);
  // The journal keeps the original lines, marked reversed, next to the lines that undo them. Equal
  // counts show that each side is complete, and the check for more than 0 stops an empty journal
  // from passing as 0 = 0.
  int reversed = 0, reversals = 0;
  const auto journal = get("invoices/" + id + "?include=journal");
  for (const auto& l : journal.body["journal"]) {
    if (l["entry_status"] == "reversed") ++reversed;
    if (l["is_reversal"] == true) ++reversals;
  }
  EXPECT_GT(reversed, 0);
  EXPECT_EQ(reversed, reversals);
  expect_balanced();
  // A numbered document is never deleted; an unnumbered draft is.
  EXPECT_EQ(del("invoices/" + id).body["reason"], "NOT_A_DRAFT");
  // Deleting is also closed to the sales role, even for a draft; the 404 at the end confirms that
  // the owner's delete removed it.
  auto draft = post("invoices", draft_body({line(rice, 1, 3.335)}));
  EXPECT_EQ(del("invoices/" + draft.body["id"].get<std::string>(), "sales").status, 403);
  EXPECT_EQ(del("invoices/" + draft.body["id"].get<std::string>()).status, 204);
  EXPECT_EQ(get("invoices/" + draft.body["id"].get<std::string>()).status, 404);
}

TEST_F(sales_docs, editing_an_issued_invoice_reposts_it_and_keeps_its_number) {
  auto made = post("invoices", draft_body({line(rice, 2, 3.335)}));
  const std::string id = made.body["id"];
  ASSERT_EQ(post("invoices/" + id + "/issue", json::object()).status, 200);
  // The sales role may not edit an issued invoice, so the same change is sent again as the owner.
  EXPECT_EQ(patch("invoices/" + id, {{"lines", {line(rice, 5, 3.335)}}}, "sales").status, 403);
  auto edited = patch("invoices/" + id, {{"lines", {line(rice, 5, 3.335)}}});
  ASSERT_EQ(edited.status, 200) << edited.raw.body;
  EXPECT_EQ(edited.body["invoice_reference"], "INV-2026-0001");
  EXPECT_EQ(edited.body["total"], 19.343);  // 16.675 + 2.668
  EXPECT_EQ(customer_balance(), 19.343);
  // 20 − 5 leaves 15. Had the first issue's 2 units not been returned before reposting, 13 would
  // be left; the balance likewise shows only the new total.
  EXPECT_EQ(quantity_in_stock(rice), 15);
  expect_balanced();
  // Paid money caps how low it may go.
  auto paid = post("receipts", {{"id", new_uuid()},
                                {"customer_id", customer},
                                {"invoice_id", id},
                                {"amount", 10},
                                {"payment_method", "cash"},
                                {"cash_account_id", cash_box()["id"]}});
  ASSERT_EQ(paid.status, 201) << paid.raw.body;
  EXPECT_EQ(get("invoices/" + id).body["status"], "partially_paid");
  // 19.343 less the 10 received.
  EXPECT_EQ(get("invoices/" + id).body["remaining"], 9.343);
  // One unit comes to 3.335 plus 0.534 tax, 3.869 in all, which is below the 10 already paid. The
  // receipt also blocks cancelling.
  EXPECT_EQ(patch("invoices/" + id, {{"lines", {line(rice, 1, 3.335)}}}).body["reason"], "INVOICE_BELOW_PAID");
  EXPECT_EQ(post("invoices/" + id + "/cancel", {{"reason", "x"}}).body["reason"], "INVOICE_HAS_RECEIPTS");
}

TEST_F(sales_docs, a_partial_credit_note_restocks_and_posts) {
  auto made = post("invoices", draft_body({line(rice, 3, 3.335)}));
  const std::string id = made.body["id"];
  auto issued = post("invoices/" + id + "/issue", json::object());
  // The line's own id is needed because a credit note line says which sold line it returns through
  // original_item_id.
  const std::string line_id = issued.body["lines"][0]["id"];
  // The room tells the form what can still be credited: the amount, the quantity left on each line
  // and the warehouse the goods left from.
  auto room = get("invoices/" + id + "/credit-note-room");
  ASSERT_EQ(room.status, 200);
  EXPECT_EQ(room.body["remaining"], 11.606);
  EXPECT_EQ(room.body["original_stock_applies"], true);
  EXPECT_EQ(room.body["original_warehouse_id"], warehouse);
  EXPECT_EQ(room.body["returnable"][0]["quantity"], 3);

  json cn_line = line(rice, 1, 3.335);
  cn_line["original_item_id"] = line_id;
  auto cn = post("invoices/" + id + "/credit-notes", {{"id", new_uuid()},
                                                      {"is_draft", false},
                                                      {"issue_date", "2026-09-21"},
                                                      {"restock_items", true},
                                                      {"invoice_discount", nullptr},
                                                      {"lines", {cn_line}}});
  ASSERT_EQ(cn.status, 201) << cn.raw.body;
  EXPECT_EQ(cn.body["type"], "credit_note");
  EXPECT_EQ(cn.body["invoice_reference"], "CN-2026-0001");
  EXPECT_EQ(cn.body["total"], 3.869);  // a third of 11.606, the last third takes the rest
  // 20 − 3 + 1: the returned unit goes back because restock_items is true.
  EXPECT_EQ(quantity_in_stock(rice), 18);
  EXPECT_NEAR(customer_balance(), 11.606 - 3.869, 1e-9);
  EXPECT_EQ(get("invoices/" + id).body["credited_amount"], 3.869);
  expect_balanced();

  // The room shrinks with the note: 3 sold less 1 credited leaves 2 returnable.
  auto after = get("invoices/" + id + "/credit-note-room");
  EXPECT_EQ(after.body["returnable"][0]["quantity"], 2);
  EXPECT_EQ(after.body["lines"][0]["credited_quantity"], 1);
  // More than is left of the line, or of the room, is refused.
  cn_line["quantity"] = 3;
  // Asks for 3 with only 2 left, so the refusal must name the quantity of that line.
  auto too_much =
      post("invoices/" + id + "/credit-notes", {{"id", new_uuid()}, {"restock_items", true}, {"lines", {cn_line}}});
  EXPECT_EQ(too_much.status, 422);
  EXPECT_EQ(too_much.body["fields"][0]["path"], "lines[0].quantity");
  // A credit note is never credited itself.
  EXPECT_EQ(get("invoices/" + cn.body["id"].get<std::string>() + "/credit-note-room").body["reason"], "ON_CREDIT_NOTE");
}

TEST_F(sales_docs, three_credit_notes_of_a_third_credit_a_discounted_line_to_the_fils) {
  const std::string tea = add_good("شاي", 3.335, 1);
  ASSERT_EQ(opening_stock(tea, warehouse, 10, 1).status, 201);
  // 15% of 10.005 is 1.50075, which is not a whole number of fils, and the invoice has a discount
  // of its own besides. Such a line doesn't split evenly in three, which is what makes the sums
  // below worth checking.
  json body = draft_body({line(tea, 3, 3.335, 16, {{"type", "percent"}, {"value", 15}}), line(rice, 1, 3.335)});
  body["invoice_discount"] = {{"type", "amount"}, {"value", 1}};
  auto made = post("invoices", body);
  ASSERT_EQ(made.status, 201) << made.raw.body;
  const std::string id = made.body["id"];
  auto issued = post("invoices/" + id + "/issue", json::object());
  const json sold = issued.body["lines"][0];
  double net = 0, tax = 0, discount = 0;
  for (int k = 0; k < 3; ++k) {
    // No discount is sent on the line, and the invoice discount is null. The note must work out
    // its share from the sold line; a share computed from the plain price would credit too much.
    json l{{"original_item_id", sold["id"]},
           {"product_id", tea},
           {"description", "شاي"},
           {"quantity", 1},
           {"unit_price", 3.335},
           {"tax_rate", 16}};
    auto cn =
        post("invoices/" + id + "/credit-notes", {{"id", new_uuid()}, {"lines", {l}}, {"invoice_discount", nullptr}});
    ASSERT_EQ(cn.status, 201) << cn.raw.body;
    EXPECT_TRUE(cn.body["invoice_discount"].is_null());
    net += cn.body["lines"][0]["line_total"].get<double>();
    tax += cn.body["lines"][0]["tax_amount"].get<double>();
    discount += cn.body["lines"][0]["discount_amount"].get<double>();
  }
  // The three shares must add up to exactly what was sold. Rounding each third alone could miss by
  // a fils, 0.001; the tolerance of 1e-9 only absorbs the error of adding doubles.
  EXPECT_NEAR(net, sold["line_total"].get<double>(), 1e-9);
  EXPECT_NEAR(tax, sold["tax_amount"].get<double>(), 1e-9);
  EXPECT_NEAR(discount, sold["discount_amount"].get<double>(), 1e-9);
  auto room = get("invoices/" + id + "/credit-note-room");
  EXPECT_EQ(room.body["lines"][0]["credited_quantity"], 3);
  // The room keeps its own running figure of the discount credited, which must reach the same
  // total.
  EXPECT_NEAR(room.body["lines"][0]["credited_discount"].get<double>(), sold["discount_amount"].get<double>(), 1e-9);
  expect_balanced();
}

TEST_F(sales_docs, a_fully_credited_paid_invoice_shows_credited_with_nothing_remaining) {
  auto made = post("invoices", draft_body({line(rice, 3, 3.335)}));
  const std::string id = made.body["id"];
  auto issued = post("invoices/" + id + "/issue", json::object());
  ASSERT_EQ(post("receipts", {{"id", new_uuid()},
                              {"customer_id", customer},
                              {"invoice_id", id},
                              {"amount", 4},
                              {"payment_method", "cash"},
                              {"cash_account_id", cash_box()["id"]}})
                .status,
            201);
  // This line carries no product_id; original_item_id is enough to tie it to what was sold.
  json l{{"original_item_id", issued.body["lines"][0]["id"]},
         {"description", "أرز"},
         {"quantity", 3},
         {"unit_price", 3.335},
         {"tax_rate", 16}};
  ASSERT_EQ(post("invoices/" + id + "/credit-notes", {{"id", new_uuid()}, {"lines", {l}}}).status, 201);
  auto after = get("invoices/" + id);
  EXPECT_EQ(after.body["status"], "credited");
  // The credit covers the whole 11.606 and 4 was paid as well, but remaining stops at 0 instead of
  // going below it. The surplus appears in the customer's balance: 11.606 − 4 − 11.606 is −4.
  EXPECT_EQ(after.body["remaining"], 0);
  EXPECT_EQ(after.body["paid_amount"], 4);
  EXPECT_EQ(after.body["can_credit_note"], false);
  // Nothing is left to credit, so even a line of 1 that names no sold line is refused.
  auto more = post("invoices/" + id + "/credit-notes", {{"id", new_uuid()}, {"lines", {line(rice, 1, 1)}}});
  EXPECT_EQ(more.body["reason"], "CREDIT_EXCEEDS");
  EXPECT_NEAR(customer_balance(), -4, 1e-9);  // what was paid stays as the customer's credit
  expect_balanced();
}

TEST_F(sales_docs, lists_filter_by_view_and_answer_their_aggregates) {
  // Three invoices without tax keep the sums easy to follow: 10 issued and not yet due, 20 issued
  // and overdue, and a draft of 5.
  auto open = post("invoices", draft_body({line(rice, 1, 10, 0)}));
  ASSERT_EQ(post("invoices/" + open.body["id"].get<std::string>() + "/issue", json::object()).status, 200);
  json overdue_body = draft_body({line(rice, 2, 10, 0)});
  // Both dates are set by hand so that this invoice is past due. The tab counts hold only while
  // the server's current day is after this due date and not past that of the first invoice.
  overdue_body["issue_date"] = "2026-06-01";
  overdue_body["due_date"] = "2026-07-01";
  auto overdue = post("invoices", overdue_body);
  ASSERT_EQ(post("invoices/" + overdue.body["id"].get<std::string>() + "/issue", json::object()).status, 200);
  post("invoices", draft_body({line(rice, 1, 5, 0)}));
  auto all = get("invoices?include=summary,tab_counts&page_size=20");
  ASSERT_EQ(all.status, 200) << all.raw.body;
  EXPECT_EQ(all.body["total"], 3);
  EXPECT_EQ(all.body["tab_counts"]["all"], 3);
  // Unpaid counts both issued invoices, the overdue one included, so the tabs overlap and don't
  // add up to "all".
  EXPECT_EQ(all.body["tab_counts"]["unpaid"], 2);
  EXPECT_EQ(all.body["tab_counts"]["overdue"], 1);
  EXPECT_EQ(all.body["tab_counts"]["draft"], 1);
  // 10 + 20, without the draft's 5.
  EXPECT_EQ(all.body["summary"]["remaining"], 30);
  EXPECT_EQ(all.body["summary"]["overdue_amount"], 20);
  EXPECT_EQ(all.body["summary"]["total"], 30);  // drafts never count
  EXPECT_EQ(get("invoices?view=overdue").body["data"][0]["status"], "overdue");
  EXPECT_EQ(get("invoices?status=draft").body["total"], 1);
  EXPECT_EQ(get("invoices?q=INV-2026-0002").body["total"], 1);
  // A search reads digits as number entry does: Arabic-Indic and Eastern forms are ASCII.
  for (const std::string typed : {"0002", "٠٠٠٢", "۰۰۰۲", "INV-2026-٠٠٠٢", " ٠٠٠٢ "})
    EXPECT_EQ(get("invoices?q=" + typed).body["total"], 1) << typed;
  // Typed with a plain alef, while the customer's name is stored with a hamza on it, so the search
  // must treat the two letters as one. The draft is found as well, hence 3.
  EXPECT_EQ(get("invoices?q=الامانة").body["total"], 3);
  // An unknown view is an error, not an empty list that would look like a true answer.
  EXPECT_EQ(get("invoices?view=nonsense").status, 422);
  auto stats = get("customers?include=stats");
  EXPECT_EQ(stats.body["data"][0]["overdue_amount"], 20);
  // The customer's statistics leave the draft out too: 2 invoices, not 3.
  EXPECT_EQ(stats.body["data"][0]["invoice_count"], 2);
}

TEST_F(sales_docs, writes_are_checked_field_by_field) {
  // change holds the top-level keys to overwrite in a valid body; path and message are those of
  // the first field error expected.
  struct row {
    json change;
    std::string path, message;
  };
  const row rows[] = {
      {{{"lines", json::array()}}, "lines", "أضف بنداً واحداً على الأقل"},
      {{{"lines", {line(rice, 0, 1)}}}, "lines[0].quantity", "الكمية يجب أن تكون أكبر من صفر"},
      {{{"lines", {line(rice, 1, -1)}}}, "lines[0].unit_price", "أدخل السعر"},
      {{{"lines", {line(rice, 1, 1.0001)}}}, "lines[0].unit_price", "رقم غير صالح (حتى ثلاث منازل عشرية)"},
      {{{"lines", {line(rice, 2, 1, 16, {{"type", "amount"}, {"value", 5}})}}},
       "lines[0].discount",
       "البند 1: الخصم (5.000) أكبر من قيمة البند (2.000)"},
      {{{"lines", {line(rice, 1, 1, 16, {{"type", "percent"}, {"value", 120}})}}},
       "lines[0].discount",
       "البند 1: نسبة الخصم بين 0 و100%"},
      {{{"lines", {line(rice, 1, 1, 16, {{"type", "gift"}, {"value", 1}})}}},
       "lines[0].discount",
       "البند 1: نوع الخصم يجب أن يكون نسبة أو مبلغاً"},
      {{{"invoice_discount", {{"type", "amount"}, {"value", 50}}}},
       "invoice_discount",
       "خصم الفاتورة (50.000) أكبر من صافي البنود بعد خصوماتها (3.335)"},
      {{{"lines", {line(new_uuid(), 1, 1)}}}, "lines[0].product_id", "المنتج غير موجود"},
      {{{"customer_id", nullptr}}, "customer_id", "اختر العميل — البيع الآجل يحتاج حساب عميل"},
      {{{"payment_type", "cash"}}, "cash_account_id", "اختر الصندوق أو الحساب البنكي"},
      {{{"payment_type", "bank"}, {"cash_account_id", ""}}, "cash_account_id", "اختر الصندوق أو الحساب البنكي"},
      {{{"due_date", "2026-01-01"}}, "due_date", "تاريخ الاستحقاق قبل تاريخ الإصدار"},
  };
  for (const auto& r : rows) {
    // Every row starts from a body that would be accepted, so the one change is the cause of the
    // refusal. Keys are replaced whole: a row that sets lines replaces the entire array.
    json body = draft_body({line(rice, 1, 3.335)});
    for (const auto& [k, v] : r.change.items()) body[k] = v;
    auto res = post("invoices", body);
    EXPECT_EQ(res.status, 422) << r.change.dump() << " " << res.raw.body;
    ASSERT_TRUE(res.body.contains("fields")) << res.raw.body;
    EXPECT_EQ(res.body["fields"][0]["path"], r.path) << r.change.dump();
    EXPECT_EQ(res.body["fields"][0]["message"], r.message) << r.change.dump();
  }
  // Cash with the bank account is refused; a paying kind takes its own kind of account.
  json body = draft_body({line(rice, 1, 3.335)}, "bank");
  // draft_body names the cash box here although the payment kind is bank.
  EXPECT_EQ(post("invoices", body).body["fields"][0]["path"], "cash_account_id");
  // Not one of the refused bodies above may have left an invoice behind.
  EXPECT_EQ(get("invoices").body["total"], 0);
}

TEST_F(sales_docs, a_retried_create_answers_the_stored_invoice_and_an_edited_one_is_a_conflict) {
  json body = draft_body({line(rice, 1, 3.335)});
  auto first = post("invoices", body);
  ASSERT_EQ(first.status, 201);
  // The same id with the same contents counts as a retry: the answer is again 201, and only the
  // header tells that nothing new was made.
  auto again = post("invoices", body);
  EXPECT_EQ(again.status, 201);
  EXPECT_EQ(again.header("Idempotent-Replayed"), "true");
  // The id is the same but the contents differ, so it can't be a retry. Answering with the stored
  // invoice would hide that the new note was not saved, hence the conflict.
  body["notes"] = "تغيّر";
  auto edited = post("invoices", body);
  EXPECT_EQ(edited.status, 409);
  EXPECT_EQ(edited.body["code"], "idempotency_conflict");
  EXPECT_EQ(get("invoices").body["total"], 1);
  // The form reads the stored invoice and goes on with PATCH, then issue, on that id.
  const std::string id = body["id"];
  ASSERT_EQ(patch("invoices/" + id, {{"notes", "تغيّر"}}).status, 200);
  EXPECT_EQ(post("invoices/" + id + "/issue", json::object()).body["invoice_reference"], "INV-2026-0001");
}

TEST_F(sales_docs, a_company_without_its_tax_number_saves_no_document) {
  // The settings route refuses to empty the tax number, so the state this test needs can't be
  // reached through the API.
  ASSERT_EQ(t.call("PATCH", path("settings/company"), {{"tax_number", ""}}, bearer(tokens["owner"])).status, 422);
  auto bare = t.add_company("شركتي");
  t.add_member(bare, t.add_user("bare@books.example"), "owner");
  const auto token = t.sign_in("bare@books.example").access;
  // Changing another setting still works; only the tax number is guarded.
  auto cleared = t.call("PATCH", "/v1/companies/" + bare + "/settings/company", {{"name_ar", "شركتي"}}, bearer(token));
  ASSERT_EQ(cleared.status, 200);
  // The fixture's companies carry a tax number; this one's is removed in storage.
  auto r = t.stack().store().transact(db::tx_mode::write, [&](db::connection& c) -> result<db::tx_end> {
    // Written straight to the table. An error is handed back so that the ASSERT below stops the
    // test here, before the checks that need the empty number.
    if (auto w = c.execute("UPDATE companies SET tax_number = '' WHERE id = $1", {bare}); !w) return w.error();
    return db::tx_end::commit;
  });
  ASSERT_TRUE(r);
  // The body is also wrong in other ways: it has no customer for a credit sale, and its product
  // doesn't exist. The answer is still company_incomplete, so the company is checked before the
  // fields.
  auto res =
      t.call("POST", "/v1/companies/" + bare + "/invoices",
             {{"id", new_uuid()}, {"payment_type", "credit"}, {"lines", {line(new_uuid(), 1, 1)}}}, bearer(token));
  EXPECT_EQ(res.status, 409);
  EXPECT_EQ(res.body["code"], "company_incomplete");
  // The form's seed carries the same fact, so a client can know of it before it sends a document.
  EXPECT_EQ(t.call("GET", "/v1/companies/" + bare + "/screens/invoice-form", nullptr, bearer(token))
                .body["company"]["company_incomplete"],
            true);
}

TEST_F(sales_docs, the_invoice_form_seed_carries_numbering_tax_products_and_customers) {
  // Read as the sales role, which may open the form; the cashier at the end may not.
  auto seed = get("screens/invoice-form?limit=50", "sales");
  ASSERT_EQ(seed.status, 200) << seed.raw.body;
  EXPECT_EQ(seed.body["company"]["company_incomplete"], false);
  EXPECT_EQ(seed.body["company"]["jofotara_linked"], false);
  // Only the prefix is compared, so the test doesn't depend on the year or the next number.
  EXPECT_EQ(seed.body["numbering"]["invoice"]["preview"].get<std::string>().rfind("INV-", 0), 0u);
  EXPECT_EQ(seed.body["numbering"]["credit_note"]["preview"].get<std::string>().rfind("CN-", 0), 0u);
  EXPECT_EQ(seed.body["tax"]["default_tax_rate"], 16);
  EXPECT_EQ(seed.body["print"]["show_unit"], false);
  // The one product and the one customer are those made in SetUp.
  EXPECT_EQ(seed.body["products"].size(), 1u);
  EXPECT_EQ(seed.body["customers"].size(), 1u);
  EXPECT_EQ(get("screens/invoice-form", "cashier").status, 403);
}

TEST_F(sales_docs, a_quote_moves_through_its_steps_and_converts_once) {
  // The references show that a quote is numbered apart from invoices and on saving, while an
  // invoice waits for its issue.
  auto made = post("quotes", {{"id", new_uuid()},
                              {"customer_id", customer},
                              {"issue_date", "2026-09-20"},
                              {"expiry_date", "2026-10-20"},
                              {"notes", nullptr},
                              {"terms_conditions", "30 يوماً"},
                              {"invoice_discount", nullptr},
                              {"lines", {line(rice, 2, 3.335)}}});
  ASSERT_EQ(made.status, 201) << made.raw.body;
  const std::string id = made.body["id"];
  EXPECT_EQ(made.body["quote_reference"], "QT-2026-0001");  // numbered when saved
  EXPECT_EQ(made.body["status"], "draft");
  EXPECT_EQ(customer_balance(), 0);  // never in the books
  EXPECT_EQ(post("quotes", {{"id", new_uuid()}, {"lines", {line(rice, 1, 1)}}}).body["fields"][0]["message"],
            "اختر العميل");

  // The caller chooses the new invoice's id beforehand. That id is what later tells a repeated
  // conversion from a second one.
  const std::string invoice_id = new_uuid();
  // The steps go in order from draft to sent to accepted. A draft can't be accepted directly, a
  // sent quote can't yet be converted, and once sent it can no longer be deleted.
  EXPECT_EQ(post("quotes/" + id + "/status", {{"status", "accepted"}}).body["reason"], "QUOTE_TRANSITION");
  ASSERT_EQ(post("quotes/" + id + "/status", {{"status", "sent"}}).body["status"], "sent");
  EXPECT_EQ(post("quotes/" + id + "/convert", {{"invoice_id", invoice_id}}).body["reason"], "QUOTE_NOT_ACCEPTED");
  EXPECT_EQ(del("quotes/" + id).body["reason"], "NOT_A_DRAFT");
  ASSERT_EQ(post("quotes/" + id + "/status", {{"status", "accepted"}}).body["status"], "accepted");
  auto first = post("quotes/" + id + "/convert", {{"invoice_id", invoice_id}});
  ASSERT_EQ(first.status, 201) << first.raw.body;
  EXPECT_EQ(first.body["invoice"]["id"], invoice_id);
  // The same invoice_id again is a replay, answered 200 instead of 201. A different id would mean
  // a second invoice from one quote and is refused, so the count below stays at 1.
  auto second = post("quotes/" + id + "/convert", {{"invoice_id", invoice_id}});
  EXPECT_EQ(second.status, 200);
  EXPECT_EQ(second.body["replayed"], true);
  EXPECT_EQ(post("quotes/" + id + "/convert", {{"invoice_id", new_uuid()}}).body["reason"], "QUOTE_CONVERTED");
  EXPECT_EQ(get("invoices").body["total"], 1);
  auto invoice = get("invoices/" + invoice_id);
  // Converting makes a draft only; issuing it remains a separate step. The total carries over, and
  // the quote and the invoice point at each other.
  EXPECT_EQ(invoice.body["status"], "draft");
  EXPECT_EQ(invoice.body["total"], made.body["total"]);
  EXPECT_EQ(invoice.body["quote_id"], id);
  auto quote = get("quotes/" + id);
  EXPECT_EQ(quote.body["status"], "converted");
  EXPECT_EQ(quote.body["converted_invoice"]["id"], invoice_id);
  // A converted quote is closed to edits.
  EXPECT_EQ(patch("quotes/" + id, {{"notes", "x"}}).body["reason"], "QUOTE_CONVERTED");
  auto tabs = get("quotes?include=tab_counts");
  EXPECT_EQ(tabs.body["tab_counts"]["converted"], 1);
  EXPECT_EQ(tabs.body["tab_counts"]["all"], 1);
}

TEST_F(sales_docs, a_document_beyond_the_amount_cap_is_refused_on_the_figure_that_passes_it) {
  const std::string cap = "المبلغ يتجاوز الحد الأقصى المسموح به (1,000,000,000.000)";
  // Builds n equal lines; all of them sell rice, as no stock is needed to save a draft or a quote.
  const auto lines_of = [&](int n, double quantity, double price, int rate) {
    std::vector<json> out;
    for (int i = 0; i < n; ++i) out.push_back(line(rice, quantity, price, rate));
    return out;
  };
  struct row {
    std::string name;
    std::vector<json> lines;
    int status;
    std::vector<std::string> paths;
  };
  // The cap is 10^9 dinars and applies to each line and to the total. Eight lines of 10^15 dinars
  // are 8 × 10^18 fils, and 16% tax makes 9.28 × 10^18, past the signed 64-bit limit of about 9.22
  // × 10^18. Two lines of 600 million pass alone but not together, and 900 million passes until
  // tax makes it 1.044 billion.
  const row rows[] = {
      // Each line alone is 10^15 dinars: once summed in 64 bits this wrapped to a negative total.
      {"eight huge lines",
       lines_of(8, 1'000'000, 1'000'000'000, 16),
       422,
       {"lines[0].quantity", "lines[1].quantity", "lines[2].quantity", "lines[3].quantity", "lines[4].quantity",
        "lines[5].quantity", "lines[6].quantity", "lines[7].quantity", "total"}},
      {"one line over",
       {line(rice, 1, 500'000'000), line(rice, 2, 500'000'000.001, 0)},
       422,
       {"lines[1].quantity", "total"}},
      {"lines within, sum over", lines_of(2, 1, 600'000'000, 0), 422, {"total"}},
      {"tax takes it over", lines_of(1, 1, 900'000'000, 16), 422, {"total"}},
      {"exactly the cap", lines_of(1, 1'000, 1'000'000, 0), 201, {}},
  };
  for (const auto& r : rows) {
    // Invoices and quotes must give the same answer for the same lines, so each row runs against
    // both.
    for (const std::string kind : {"invoices", "quotes"}) {
      json body = draft_body(r.lines);
      if (kind == "quotes")
        body = {{"id", new_uuid()}, {"customer_id", customer}, {"issue_date", "2026-09-20"}, {"lines", r.lines}};
      auto res = post(kind, body);
      ASSERT_EQ(res.status, r.status) << r.name << " " << kind << " " << res.raw.body;
      // The cap itself is allowed: 1,000 × 1,000,000 without tax is saved, and only amounts above
      // it are refused.
      if (r.status == 201) {
        EXPECT_EQ(res.body["total"], 1'000'000'000) << kind;
        continue;
      }
      // The paths are compared as a list, so their order counts as well: lines first, in sequence,
      // then the total. A missing or additional error fails the row.
      std::vector<std::string> paths;
      for (const auto& f : res.body["fields"]) {
        paths.push_back(f["path"]);
        EXPECT_EQ(f["message"], cap) << r.name;
      }
      EXPECT_EQ(paths, r.paths) << r.name << " " << kind;
    }
  }
  EXPECT_EQ(get("invoices").body["total"], 1);  // only the one at the cap was saved
}

TEST_F(sales_docs, receipts_transfers_and_entries_beyond_the_amount_cap_are_refused) {
  const std::string cap = "المبلغ يتجاوز الحد الأقصى المسموح به (1,000,000,000.000)";
  const std::string bank = add_bank("بنك");
  // Gives null when the list of errors is empty, so the comparisons below fail instead of reading
  // past its end.
  const auto field = [](const reply& r) { return r.body["fields"].empty() ? json() : r.body["fields"][0]; };
  // One fils above the cap, the smallest amount that must be refused.
  auto receipt = post("receipts", {{"id", new_uuid()},
                                   {"customer_id", customer},
                                   {"amount", 1'000'000'000.001},
                                   {"payment_method", "cash"},
                                   {"cash_account_id", cash_box()["id"]}});
  EXPECT_EQ(receipt.status, 422);
  EXPECT_EQ(field(receipt)["path"], "amount");
  EXPECT_EQ(field(receipt)["message"], cap);
  // The amount alone is within the cap; with the fee of 2 it comes to 1,000,000,001. The limit
  // applies to what leaves the account, and the error is put on the amount.
  auto transfer = post("treasury/transfers", {{"id", new_uuid()},
                                              {"from_account_id", cash_box()["id"]},
                                              {"to_account_id", bank},
                                              {"amount", 999'999'999},
                                              {"fee", 2},
                                              {"confirm_negative", true}});
  EXPECT_EQ(transfer.status, 422);
  EXPECT_EQ(field(transfer)["path"], "amount");
  EXPECT_EQ(field(transfer)["message"], cap);
  // Both sides are equal, so the entry can't be refused for being out of balance. The first error
  // is on the debit of the first line.
  auto entry = post("journal-entries", {{"id", new_uuid()},
                                        {"entry_date", "2026-09-20"},
                                        {"description", "قيد"},
                                        {"lines",
                                         {{{"account_id", account_id("1110-01")}, {"debit", 1'000'000'000.001}},
                                          {{"account_id", account_id("3200")}, {"credit", 1'000'000'000.001}}}}});
  EXPECT_EQ(entry.status, 422);
  EXPECT_EQ(field(entry)["path"], "lines[0].debit");
  EXPECT_EQ(field(entry)["message"], cap);
  expect_balanced();
}

TEST_F(sales_docs, every_quote_list_filter_answers_its_rows) {
  const std::string other = add_customer("مخبز الياسمين");
  // Three quotes on three days, two for the first customer and one for the other. They are
  // numbered in the order they are made, so QT-2026-0002 is the middle one.
  for (const auto& [who, day] : {std::pair{customer, "2026-09-01"}, {customer, "2026-09-15"}, {other, "2026-09-20"}})
    ASSERT_EQ(
        post("quotes", {{"id", new_uuid()}, {"customer_id", who}, {"issue_date", day}, {"lines", {line(rice, 1, 2)}}})
            .status,
        201);
  struct row {
    std::string query;
    int want;
  };
  // A from date on the 10th keeps the quotes of the 15th and 20th, and the same day as a to date
  // keeps only that of the 1st. The last row joins four filters, which must all hold at once, so
  // only the first customer's second quote is left.
  const row rows[] = {
      {"", 3},
      {"q=ياسمين", 1},
      {"q=QT-2026-0002", 1},
      {"from=2026-09-10", 2},
      {"to=2026-09-10", 1},
      {"from=2026-09-10&to=2026-09-16", 1},
      {"customer_id=" + customer, 2},
      {"status=draft", 3},
      {"status=sent", 0},
      {"customer_id=" + customer + "&from=2026-09-10&status=draft&q=QT", 1},
  };
  for (const auto& r : rows) {
    auto list = get("quotes?include=tab_counts&" + r.query);
    ASSERT_EQ(list.status, 200) << r.query << " " << list.raw.body;
    EXPECT_EQ(list.body["total"], r.want) << r.query;
    // The total and the rows are checked separately, so a filter applied to one and not to the
    // other is caught.
    EXPECT_EQ(list.body["data"].size(), static_cast<std::size_t>(r.want)) << r.query;
  }
}

TEST_F(sales_docs, an_invoice_of_a_recurring_service_makes_its_subscriptions_once) {
  auto service = post("products", {{"id", new_uuid()},
                                   {"type", "service"},
                                   {"name_ar", "صيانة شهرية"},
                                   {"name", "Maintenance"},
                                   {"price", 25},
                                   {"tax_rate", 16}});
  ASSERT_EQ(service.status, 201);
  const std::string id = service.body["id"];
  // A period of 0 months has no length to bill by and is refused.
  EXPECT_EQ(
      put_periods(id, {{"periods", json::array({{{"name", "سنة"}, {"duration_months", 0}, {"price", 250}}})}}).status,
      422);
  auto periods =
      put_periods(id, {{"periods", json::array({{{"name", "شهر"}, {"duration_months", 1}, {"price", 25}},
                                                {{"name", "سنة"}, {"duration_months", 12}, {"price", 250}}})}});
  ASSERT_EQ(periods.status, 200) << periods.raw.body;
  // The periods come back in the order they were sent, so index 1 is the year.
  const std::string yearly = periods.body["service_periods"][1]["id"];
  EXPECT_EQ(get("products/" + id).body["service_periods"].size(), 2u);
  EXPECT_EQ(put_periods(rice, {{"periods", json::array()}}).status, 422);  // goods have no periods

  // The invoice stays a draft throughout; making subscriptions doesn't require issuing it.
  json body = draft_body({line(id, 1, 250)});
  body["issue_date"] = "2026-01-31";
  body["due_date"] = "2026-02-28";
  auto made = post("invoices", body);
  ASSERT_EQ(made.status, 201) << made.raw.body;
  const std::string invoice = made.body["id"];
  const json lines = json::array({{{"product_id", id}, {"period_id", yearly}}});
  auto first = post("invoices/" + invoice + "/service-subscriptions", {{"lines", lines}});
  ASSERT_EQ(first.status, 201) << first.raw.body;
  // The cycle follows from the chosen period's 12 months. The subscription starts on the invoice's
  // issue date and ends on the same day a year later.
  EXPECT_EQ(first.body["created"][0]["billing_cycle"], "yearly");
  EXPECT_EQ(first.body["created"][0]["start_date"], "2026-01-31");
  EXPECT_EQ(first.body["created"][0]["end_date"], "2027-01-31");
  // Repeating the call makes nothing new: the status is 200 instead of 201, and the subscription
  // from the first call is listed under "existing".
  auto again = post("invoices/" + invoice + "/service-subscriptions", {{"lines", lines}});
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["existing"].size(), 1u);
  // Rice is neither a service nor on this invoice, so it can't take a period, and the error names
  // the product of that line.
  EXPECT_EQ(post("invoices/" + invoice + "/service-subscriptions",
                 {{"lines", json::array({{{"product_id", rice}, {"period_id", yearly}}})}})
                .body["fields"][0]["path"],
            "lines[0].product_id");
}

// The record offers exactly what the operations accept: a receipt takes cancel away from
// the flag, the actions and the operation at once, and cancelling the receipt gives it back.
TEST_F(sales_docs, the_actions_of_a_record_follow_its_receipts) {
  auto made = post("invoices", draft_body({line(rice, 2, 3.335)}));
  const std::string id = made.body["id"];
  // Actions are compared as whole arrays, so their order is part of the answer too.
  EXPECT_EQ(made.body["actions"], json::parse(R"(["edit","issue","delete"])"));
  ASSERT_EQ(post("invoices/" + id + "/issue", json::object()).status, 200);
  EXPECT_EQ(get("invoices/" + id).body["actions"],
            json::parse(R"(["edit","mark_sent","cancel","credit","record_payment"])"));
  // The sales role loses edit and cancel, the same two operations that answer it with 403 in the
  // tests above.
  EXPECT_EQ(get("invoices/" + id, "sales").body["actions"], json::parse(R"(["mark_sent","credit","record_payment"])"));
  auto paid = post("receipts", {{"id", new_uuid()},
                                {"customer_id", customer},
                                {"invoice_id", id},
                                {"amount", 2},
                                {"payment_method", "cash"},
                                {"cash_account_id", cash_box()["id"]}});
  ASSERT_EQ(paid.status, 201) << paid.raw.body;
  // With 2 of the 7.737 paid, cancel and mark_sent are withdrawn. Credit stays, since a credit
  // note is still allowed on an invoice that has receipts.
  auto shown = get("invoices/" + id);
  EXPECT_EQ(shown.body["can_cancel"], false);
  EXPECT_EQ(shown.body["actions"], json::parse(R"(["edit","credit","record_payment"])"));
  // Without this flag the test would pass even if the invoice were missing from the list, as the
  // comparison inside the loop would never run.
  bool listed = false;
  const auto list = get("invoices");
  ASSERT_EQ(list.status, 200) << list.raw.body;
  for (const auto& row : list.body["data"])
    if (row["id"] == id) {
      listed = true;
      // The list must offer the same actions as the single record.
      EXPECT_EQ(row["actions"], shown.body["actions"]);
    }
  EXPECT_TRUE(listed);
  EXPECT_EQ(post("invoices/" + id + "/cancel", {{"reason", "x"}}).body["reason"], "INVOICE_HAS_RECEIPTS");
  ASSERT_EQ(post("receipts/" + paid.body["id"].get<std::string>() + "/cancel", {{"reason", "خطأ"}}).status, 200);
  // Read again after the receipt is cancelled, because the actions depend on the receipts that
  // stand at the time of reading.
  shown = get("invoices/" + id);
  EXPECT_EQ(shown.body["can_cancel"], true);
  EXPECT_EQ(shown.body["actions"], json::parse(R"(["edit","mark_sent","cancel","credit","record_payment"])"));
  EXPECT_EQ(post("invoices/" + id + "/cancel", {{"reason", "طلب العميل"}}).status, 200);
  // A cancelled invoice offers an empty array, not null.
  EXPECT_EQ(get("invoices/" + id).body["actions"], json::array());
}

}  // namespace
}  // namespace qalamor::server::testing
