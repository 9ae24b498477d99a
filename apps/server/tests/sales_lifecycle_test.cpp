// The lifecycles of quotes and receipts: each policy as a table of states and members, and the
// answers of the real stack carrying exactly what the policy allows; field errors that only the
// stored state shows listed with those of the body, in the order of the form.
#include <gtest/gtest.h>

#include "sales/quote_lifecycle.hpp"
#include "sales/receipt_lifecycle.hpp"
#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

using sales::quote_status;

// The id and the name are fixed, so between two rows with the same record only the role can change
// the outcome.
sales::actor member(const std::string& role) { return {"u1", "عضو", {role, std::nullopt}}; }

// Takes the action list of a quote or of a receipt, since the parameter type is open. The order is
// kept, so a comparison with the result checks the order as well as the content, and a mismatch
// prints words instead of enum values.
std::vector<std::string> names_of(const auto& actions) {
  std::vector<std::string> out;
  for (const auto a : actions) out.emplace_back(sales::action_name(a));
  return out;
}

using names = std::vector<std::string>;

TEST(quote_policy, allows_what_each_status_and_member_may_do) {
  // The day is passed in, not taken from the clock, so the rows do not age. A sent quote that
  // expires on 2026-09-30 is shown as expired on this day; one that expires on 2026-10-01 is not.
  const std::string today = "2026-10-01";
  struct row {
    const char* stored;
    const char* expiry;
    const char* role;
    quote_status shown;
    names actions;
  };
  const row rows[] = {
      {"draft", "2026-12-01", "owner", quote_status::draft, {"edit", "send", "delete"}},
      {"draft", "2026-09-01", "owner", quote_status::draft, {"edit", "send", "delete"}},  // only a sent quote expires
      {"sent", "2026-12-01", "owner", quote_status::sent, {"edit", "accept", "reject"}},
      {"sent", "2026-10-01", "owner", quote_status::sent, {"edit", "accept", "reject"}},  // expires after its day
      {"sent", "2026-09-30", "owner", quote_status::expired, {"edit", "reject"}},
      {"accepted", "2026-09-01", "owner", quote_status::accepted, {"edit", "convert"}},
      {"rejected", "2026-12-01", "owner", quote_status::rejected, {"edit", "reopen"}},
      {"converted", "2026-12-01", "owner", quote_status::converted, {}},
      {"draft", "2026-12-01", "sales", quote_status::draft, {"edit", "send"}},  // no quotes.delete
      {"accepted", "2026-12-01", "sales", quote_status::accepted, {"edit", "convert"}},
      {"accepted", "2026-12-01", "viewer", quote_status::accepted, {}},
      {"draft", "2026-12-01", "viewer", quote_status::draft, {}},
  };
  // The record gets just the stored status and the expiry date. shown_status may differ from the
  // stored text, as for sent shown as expired, and allowed_actions has to follow what is shown:
  // accept is gone, reject stays.
  for (const auto& r : rows) {
    db::quote_record q;
    q.status = r.stored;
    q.expiry_date = r.expiry;
    SCOPED_TRACE(std::string(r.stored) + " " + r.expiry + " " + r.role);
    EXPECT_EQ(sales::shown_status(q, today), r.shown);
    EXPECT_EQ(names_of(sales::allowed_actions(q, member(r.role), today)), r.actions);
  }
}

TEST(quote_policy, refuses_with_the_reason_the_operations_answer) {
  const std::string today = "2026-10-01";
  struct row {
    const char* stored;
    sales::quote_action action;
    const char* reason;  // "" : allowed; "forbidden": the member's rights
  };
  const row rows[] = {
      {"converted", sales::quote_action::edit, "QUOTE_CONVERTED"},
      {"converted", sales::quote_action::convert, "QUOTE_CONVERTED"},
      {"sent", sales::quote_action::convert, "QUOTE_NOT_ACCEPTED"},
      {"draft", sales::quote_action::accept, "QUOTE_TRANSITION"},
      {"accepted", sales::quote_action::reject, "QUOTE_TRANSITION"},
      {"sent", sales::quote_action::delete_quote, "NOT_A_DRAFT"},
      {"rejected", sales::quote_action::reopen, ""},
  };
  for (const auto& r : rows) {
    db::quote_record q;
    q.status = r.stored;
    SCOPED_TRACE(std::string(r.stored) + " " + std::string(sales::action_name(r.action)));
    // The owner has the rights to all of these actions, as the rows of the test above show, so a
    // refusal here comes from the stored status. An empty result means that the action is allowed.
    const auto refused = sales::refusal_of(r.action, q, member("owner"), today);
    if (std::string(r.reason).empty()) {
      EXPECT_FALSE(refused);
    } else {
      ASSERT_TRUE(refused);
      // value gives an empty text when the refusal carries no reason, so a missing one fails the
      // comparison instead of throwing.
      EXPECT_EQ(refused->extra.value("reason", ""), r.reason);
    }
  }
  // Accepted is the status from which an owner may convert, so for the viewer the refusal can come
  // from the role alone.
  db::quote_record accepted;
  accepted.status = "accepted";
  const auto refused = sales::refusal_of(sales::quote_action::convert, accepted, member("viewer"), today);
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->is(domain::refusal_kind::forbidden));
  // A text this service never writes allows nothing.
  db::quote_record odd;
  odd.status = "archived";
  EXPECT_TRUE(sales::allowed_actions(odd, member("owner"), today).empty());
}

// Unlike quotes, receipts are judged without a date. For the owner the list is empty at each
// status in the table other than active, voided included.
TEST(receipt_policy, allows_cancelling_an_active_receipt_to_who_may_record_one) {
  struct row {
    const char* status;
    const char* role;
    names actions;
  };
  const row rows[] = {
      {"active", "owner", {"cancel"}}, {"active", "sales", {"cancel"}}, {"active", "viewer", {}},
      {"cancelled", "owner", {}},      {"cancelled", "viewer", {}},     {"voided", "owner", {}},
  };
  for (const auto& r : rows) {
    db::receipt_record rec;
    rec.status = r.status;
    SCOPED_TRACE(std::string(r.status) + " " + r.role);
    EXPECT_EQ(names_of(sales::allowed_actions(rec, member(r.role))), r.actions);
  }
  // The table shows that a cancelled receipt offers no action, yet refusal_of lets a cancel
  // through. The two functions are therefore not opposites: one says what to offer, the other what
  // to turn away.
  db::receipt_record cancelled;
  cancelled.status = "cancelled";
  // Cancelling again is answered as it is, not refused.
  EXPECT_FALSE(sales::refusal_of(sales::receipt_action::cancel, cancelled, member("owner")));
}

class lifecycles : public books_test {
 protected:
  // GoogleTest calls just the most derived SetUp, so the base one is called here by hand, before
  // the product and the customer are added.
  void SetUp() override {
    books_test::SetUp();
    rice = add_good("أرز بسمتي", 3.335, 2);
    customer = add_customer("سوبرماركت الأمانة");
  }
  json line() const {
    return {{"product_id", rice}, {"description", "بند"}, {"quantity", 2}, {"unit_price", 3}, {"tax_rate", 16}};
  }
  // at throws when the answer has no actions, so a missing list fails the test and cannot pass for
  // an empty one, which is what a viewer is expected to get.
  static names actions_of(const json& record) { return record.at("actions").get<names>(); }
  std::string rice, customer;
};

TEST_F(lifecycles, every_quote_answer_carries_the_actions_of_its_status_and_member) {
  // The request passes no day, so the expiry lies far ahead: a sent quote past it would lose
  // accept.
  auto made = post("quotes",
                   {{"id", new_uuid()}, {"customer_id", customer}, {"expiry_date", "2099-01-01"}, {"lines", {line()}}});
  ASSERT_EQ(made.status, 201) << made.raw.body;
  const std::string id = made.body["id"];
  EXPECT_EQ(actions_of(made.body), (names{"edit", "send", "delete"}));
  // The same stored quote gives a different list to each reader: the call without a role got three
  // actions, sales loses delete and the viewer has none.
  EXPECT_EQ(actions_of(get("quotes/" + id, "sales").body), (names{"edit", "send"}));
  EXPECT_EQ(actions_of(get("quotes/" + id, "viewer").body), names{});
  auto sent = post("quotes/" + id + "/status", {{"status", "sent"}});
  EXPECT_EQ(actions_of(sent.body), (names{"edit", "accept", "reject"}));
  auto list = get("quotes");
  ASSERT_EQ(list.body["data"].size(), 1u);
  EXPECT_EQ(actions_of(list.body["data"][0]), (names{"edit", "accept", "reject"}));
  EXPECT_EQ(actions_of(post("quotes/" + id + "/status", {{"status", "accepted"}}).body), (names{"edit", "convert"}));
  ASSERT_EQ(post("quotes/" + id + "/convert", {{"invoice_id", new_uuid()}}).status, 201);
  EXPECT_EQ(actions_of(get("quotes/" + id).body), names{});
  // What the policy leaves out, the operations refuse.
  EXPECT_EQ(patch("quotes/" + id, {{"notes", "x"}}).body["reason"], "QUOTE_CONVERTED");
}

TEST_F(lifecycles, a_receipt_offers_cancelling_until_it_is_cancelled) {
  auto paid = post("receipts", {{"id", new_uuid()},
                                {"customer_id", customer},
                                {"amount", 4},
                                {"payment_method", "cash"},
                                {"cash_account_id", cash_box()["id"]}});
  ASSERT_EQ(paid.status, 201) << paid.raw.body;
  const std::string id = paid.body["id"];
  EXPECT_EQ(actions_of(paid.body), names{"cancel"});
  EXPECT_EQ(actions_of(get("receipts/" + id, "viewer").body), names{});
  auto cancelled = post("receipts/" + id + "/cancel", {{"reason", "خطأ في المبلغ"}});
  ASSERT_EQ(cancelled.status, 200) << cancelled.raw.body;
  EXPECT_EQ(cancelled.body["status"], "cancelled");
  EXPECT_EQ(actions_of(cancelled.body), names{});
  EXPECT_EQ(post("receipts/" + id + "/cancel", {{"reason", "مرة أخرى"}}).status, 200);
}

// The body's faults and those only the books show, in one answer and in the form's order.
TEST_F(lifecycles, field_errors_of_the_body_and_of_the_stored_state_come_in_one_answer) {
  const auto paths = [](const reply& r) {
    names out;
    for (const auto& f : r.body["fields"]) out.push_back(f["path"]);
    return out;
  };
  // The body sends customer_id before notes, but the answer lists notes first, so the order does
  // not follow the body. The fresh customer id can be faulted from the stored books alone; the
  // number as notes, the expiry before the issue date, the 150 percent and the zero quantity show
  // in the body itself.
  auto quote =
      post("quotes", {{"id", new_uuid()},
                      {"customer_id", new_uuid()},
                      {"notes", 5},
                      {"issue_date", "2026-09-20"},
                      {"expiry_date", "2026-09-01"},
                      {"invoice_discount", {{"type", "percent"}, {"value", 150}}},
                      {"lines", {{{"description", "بند"}, {"quantity", 0}, {"unit_price", 1}, {"tax_rate", 0}}}}});
  ASSERT_EQ(quote.status, 422) << quote.raw.body;
  EXPECT_EQ(paths(quote), (names{"notes", "customer_id", "expiry_date", "invoice_discount", "lines[0].quantity"}));
  EXPECT_EQ(quote.body["fields"][1]["message"], "العميل غير موجود");

  // Moves the stored next invoice number to 5, so that the 2 sent afterwards is a step back that
  // the body alone cannot show. In that answer ledger is named as a whole, and the receipt's 3
  // draws no fault.
  ASSERT_EQ(patch("settings/numbering", {{"invoice", {{"next", 5}}}}).status, 200);
  auto numbering =
      patch("settings/numbering",
            {{"invoice", {{"format", "INV"}, {"next", 2}}}, {"ledger", {{"next", 1}}}, {"receipt", {{"next", 3}}}});
  ASSERT_EQ(numbering.status, 422) << numbering.raw.body;
  EXPECT_EQ(paths(numbering), (names{"invoice.format", "invoice.next", "ledger"}));

  auto periods =
      t.call("PUT", path("products/" + new_uuid() + "/service-periods"), {{"periods", 3}}, bearer(tokens["owner"]));
  EXPECT_EQ(periods.status, 404);  // the product is looked up before the body is judged
}

}  // namespace
}  // namespace qalamor::server::testing
