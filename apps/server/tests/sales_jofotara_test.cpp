// JoFotara for a linked company: the link settings with a write-only secret sealed at rest,
// documents posted only when JoFotara accepts, a rejected or unanswered submission left a
// numbered draft without any effect on the books until an accepted resend, request ids
// that are answered once, the guarded retry after an unknown outcome, the legacy credit
// note of an outside invoice, and the outcome switch that exists only in test mode.
#include <gtest/gtest.h>

#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

// Drives the invoice, credit-note and settings endpoints over HTTP-style calls and compares the
// books before and after each answer. The fixture links the company and stocks one product; a test
// then picks the next submission's outcome with force, issues or resends a document, and reads
// customer balance, stock, journal and cash box back through the API. A forced outcome covers one
// submission, and with none pending the submission is accepted, so a resend after a forced
// rejection goes through without another force. Amounts follow from a unit price and 16 percent
// tax, for example 2 x 10 x 1.16 = 23.2.
constexpr const char* secret = "Sx9-very-secret-jofotara-key-4711";

// Links the company in SetUp, so issuing in these tests goes through JoFotara. The ids in the
// fields are filled there and are empty before it runs.
class jofotara : public books_test {
 protected:
  void SetUp() override {
    books_test::SetUp();
    warehouse = main_warehouse();
    rice = add_good("أرز", 10, 6);
    // The 10 units put in here are the base for the stock figures in the tests: selling 2 leaves
    // 8, selling 1 leaves 9.
    ASSERT_EQ(opening_stock(rice, warehouse, 10, 6).status, 201);
    customer = add_customer("مطعم الديوان");
    auto linked = t.call("PUT", path("settings/jofotara"),
                         {{"environment", "testing"}, {"client_id", "client-42"}, {"secret_key", secret}},
                         bearer(tokens["owner"]));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // company that failed to link.
    ASSERT_EQ(linked.status, 200) << linked.raw.body;
    ASSERT_EQ(linked.body["linked"], true);
  }

  // Sets the outcome of the next submission and must be called again before each further one that
  // should not be accepted. Extra is taken by value because the outcome is merged into it beside
  // details such as reasons or retry_after_seconds. A failed assertion here ends only this helper,
  // not the calling test.
  void force(const std::string& outcome, json extra = json::object()) {
    extra["outcome"] = outcome;
    auto res = t.call("PUT", path("test/jofotara-outcome"), extra, bearer(tokens["owner"]));
    ASSERT_EQ(res.status, 204) << res.raw.body;
  }

  // Saves a credit invoice without issuing it, so no number is taken and nothing is submitted yet.
  // With the default quantity the total is 20 + 3.2 = 23.2. The check is EXPECT because ASSERT
  // cannot be used in a function that returns a value; a response without an id gives an empty
  // string.
  std::string draft(double quantity = 2) {
    auto res = post("invoices", {{"id", new_uuid()},
                                 {"customer_id", customer},
                                 {"payment_type", "credit"},
                                 {"issue_date", "2026-09-20"},
                                 {"is_draft", true},
                                 {"lines", json::array({{{"product_id", rice},
                                                         {"description", "أرز"},
                                                         {"quantity", quantity},
                                                         {"unit_price", 10},
                                                         {"tax_rate", 16}}})}});
    EXPECT_EQ(res.status, 201) << res.raw.body;
    return res.body.value("id", "");
  }

  double balance() { return get("customers/" + customer).body["balance"].get<double>(); }
  double stock() {
    auto levels = get("stock-levels?warehouse_id=" + warehouse);
    for (const auto& l : levels.body["data"])
      if (l["product_id"] == rice) return l["quantity"].get<double>();
    // A product with no level row in this warehouse counts as zero stock.
    return 0;
  }
  // Counts journal lines to tell whether a document was posted. A response with no journal at all
  // also gives 0, since a null json value has size 0.
  std::size_t journal_lines(const std::string& id) {
    auto res = get("invoices/" + id + "?include=journal");
    return res.body["journal"].size();
  }

  std::string warehouse, rice, customer;
};

TEST_F(jofotara, the_secret_is_written_only_and_sealed_at_rest) {
  auto state = get("settings/jofotara/state");
  ASSERT_EQ(state.status, 200);
  EXPECT_EQ(state.body["has_secret"], true);
  EXPECT_EQ(state.body["linked"], true);
  EXPECT_EQ(state.body["client_id"], "client-42");
  // Searches the raw response text rather than a single field, so the secret would be found under
  // any name.
  EXPECT_EQ(state.raw.body.find(secret), std::string::npos);
  // The link state is closed to the accountant role, even though it shows only that a secret
  // exists.
  EXPECT_EQ(get("settings/jofotara/state", "accountant").status, 403);
  // Stored sealed, bound to this company: no clear text anywhere in the database.
  auto r = t.stack().store().transact(db::tx_mode::read, [&](db::connection& c) -> result<db::tx_end> {
    auto rows = c.query("SELECT sealed_secret FROM jofotara_links");
    if (!rows) return rows.error();
    EXPECT_EQ(rows->size(), 1u);
    for (const auto& row : *rows) {
      const std::string sealed = db::text(row[0]);
      // With start position 0, rfind can match only at the beginning, so this checks that the
      // stored value starts with the prefix.
      EXPECT_EQ(sealed.rfind("v1.", 0), 0u);
      EXPECT_EQ(sealed.find(secret), std::string::npos);
    }
    // Wrapped in percent signs, the secret matches anywhere inside a stored request body. It
    // contains no percent sign or underscore itself, so LIKE compares it literally.
    std::string pattern = secret;
    pattern.insert(pattern.begin(), '%');
    pattern.push_back('%');
    auto all = c.query("SELECT COUNT(*) FROM idempotency_keys WHERE body LIKE $1", {pattern});
    if (!all) return all.error();
    EXPECT_EQ(db::integer(all->front()[0]), 0);
    return db::tx_end::rollback;
  });
  // A failed query inside the transaction comes out as an error in r, and only this line turns it
  // into a test failure. The transaction just reads, so it ends in a rollback.
  ASSERT_TRUE(r);
  // A refused save names the field without echoing the value.
  auto refused = t.call("PUT", path("settings/jofotara"), {{"environment", "production"}}, bearer(tokens["owner"]));
  // Moving from testing to production needs the secret entered again. Changing only the client id,
  // as done further down, does not.
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(refused.body["fields"][0]["path"], "secret_key");
  EXPECT_EQ(refused.raw.body.find(secret), std::string::npos);
  for (const auto& line : t.log()) EXPECT_EQ(line.find(secret), std::string::npos);
  // Keeping the secret while changing nothing else leaves it stored.
  auto kept = t.call("PUT", path("settings/jofotara"), {{"client_id", "client-43"}}, bearer(tokens["owner"]));
  EXPECT_EQ(kept.body["has_secret"], true);
  EXPECT_EQ(get("screens/invoice-form").body["company"]["jofotara_linked"], true);
}

TEST_F(jofotara, a_rejected_invoice_stays_a_numbered_draft_until_an_accepted_resend_posts_it_once) {
  const std::string id = draft();
  const double balance_before = balance();
  const json tb_before = trial_balance();
  // Two reasons and a warning are given so that the joining of the message can be checked: reasons
  // are separated by a bar, and the warning follows on its own line.
  force("rejected",
        {{"reasons", {"الرقم الضريبي للمشتري غير صحيح", "الوحدة غير معروفة"}}, {"warning", "تحقق من البيانات"}});
  auto rejected = post("invoices/" + id + "/issue", {{"request_id", new_uuid()}});
  ASSERT_EQ(rejected.status, 422) << rejected.raw.body;
  EXPECT_EQ(rejected.body["code"], "jofotara_rejected");
  EXPECT_EQ(rejected.body["detail_ar"], "الرقم الضريبي للمشتري غير صحيح | الوحدة غير معروفة\nتحقق من البيانات");
  auto kept = get("invoices/" + id);
  EXPECT_EQ(kept.body["status"], "draft");
  EXPECT_EQ(kept.body["is_numbered_draft"], true);
  // The number is taken when the draft is issued and stays with it after the rejection, so the
  // accepted resend below must show the same one.
  EXPECT_EQ(kept.body["invoice_reference"], "INV-2026-0001");
  EXPECT_EQ(kept.body["jofotara"]["status"], "rejected");
  EXPECT_EQ(journal_lines(id), 0u);
  EXPECT_EQ(balance(), balance_before);
  EXPECT_EQ(stock(), 10);
  EXPECT_EQ(trial_balance()["total_debit"], tb_before["total_debit"]);
  // Fixed and resent under the same number; sent again with the same request, nothing new.
  ASSERT_EQ(patch("invoices/" + id, {{"notes", "صُحّح"}}).status, 200);
  // Kept in a variable because the second resend must carry the same id to be recognised as a
  // repeat.
  const std::string request = new_uuid();
  auto accepted = post("invoices/" + id + "/jofotara/resend", {{"request_id", request}});
  ASSERT_EQ(accepted.status, 200) << accepted.raw.body;
  EXPECT_EQ(accepted.body["invoice_reference"], "INV-2026-0001");
  EXPECT_EQ(accepted.body["status"], "issued");
  EXPECT_EQ(accepted.body["jofotara_status"], "approved");
  EXPECT_FALSE(accepted.body["qr_code_url"].get<std::string>().empty());
  EXPECT_EQ(accepted.body["replayed"], false);
  // Two units at 10 plus 16 percent make 20 + 3.2 = 23.2, charged to the customer only now. Stock
  // goes from 10 to 8 in the same step.
  EXPECT_EQ(balance(), balance_before + 23.2);
  EXPECT_EQ(stock(), 8);
  const std::size_t lines = journal_lines(id);
  EXPECT_EQ(lines, 3u);
  auto again = post("invoices/" + id + "/jofotara/resend", {{"request_id", request}});
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["replayed"], true);
  // Unchanged line count and balance show that the repeat posted nothing, beyond the replayed flag
  // saying so.
  EXPECT_EQ(journal_lines(id), lines);
  EXPECT_EQ(balance(), balance_before + 23.2);
  // Accepted: no edit, no cancel; the correction is a credit note.
  EXPECT_EQ(patch("invoices/" + id, {{"notes", "x"}}).body["reason"], "INVOICE_ACCEPTED");
  EXPECT_EQ(post("invoices/" + id + "/cancel", {{"reason", "x"}}).body["reason"], "INVOICE_ACCEPTED");
  const json tb = trial_balance();
  EXPECT_EQ(tb["total_debit"], tb["total_credit"]);
}

TEST_F(jofotara, the_dashboard_counts_what_was_accepted_and_points_at_the_rejected) {
  const std::string ok_id = draft(), bad_id = draft(1);
  // Each submission needs its own forced outcome, set just before it. The accepted invoice is
  // issued first and takes number 0001, which is why the rejected one is expected as 0002 below.
  force("accepted");
  ASSERT_EQ(post("invoices/" + ok_id + "/issue", {{"request_id", new_uuid()}}).status, 200);
  force("rejected", {{"reasons", {"الرقم الضريبي للمشتري غير صحيح"}}});
  ASSERT_EQ(post("invoices/" + bad_id + "/issue", {{"request_id", new_uuid()}}).status, 422);
  auto res = get("screens/dashboard?blocks=einvoicing");
  ASSERT_EQ(res.status, 200) << res.raw.body;
  const json& e = res.body["blocks"]["einvoicing"];
  EXPECT_EQ(e["connected"], true);
  EXPECT_EQ(e["approved"], 1);
  EXPECT_EQ(e["rejected"], 1);
  // Both invoices were sent, so neither counts as not submitted, although the rejected one is
  // still a draft.
  EXPECT_EQ(e["not_submitted"], 0);
  EXPECT_EQ(e["last_rejected"],
            json({{"id", bad_id}, {"reference", "INV-2026-0002"}, {"reason", "الرقم الضريبي للمشتري غير صحيح"}}));
  const json& attention = res.body["data"]["attention"];
  ASSERT_EQ(attention.size(), 1u);
  EXPECT_EQ(attention[0]["kind"], "einv_rejected");
  EXPECT_EQ(attention[0]["tone"], "danger");
  EXPECT_EQ(attention[0]["action"]["href"], "/invoices/" + bad_id);
  // A rejected draft is a draft in the counts; the accepted one is open.
  EXPECT_EQ(res.body["data"]["invoice_counts"], json::parse(R"({"draft": 1, "issued": 1, "paid": 0, "overdue": 0})"));
}

TEST_F(jofotara, a_cash_sale_turned_down_on_creation_leaves_its_numbered_draft) {
  force("rejected", {{"reasons", {"سبب"}}});
  // With is_draft false, this one request creates the invoice and submits it at once. It names a
  // cash account and no customer.
  json body{
      {"id", new_uuid()},
      {"payment_type", "cash"},
      {"cash_account_id", cash_box()["id"]},
      {"is_draft", false},
      {"lines",
       json::array(
           {{{"product_id", rice}, {"description", "أرز"}, {"quantity", 1}, {"unit_price", 10}, {"tax_rate", 16}}})}};
  const double cash = cash_box()["balance"];
  auto sold = post("invoices", body);
  ASSERT_EQ(sold.status, 422) << sold.raw.body;
  const std::string id = body["id"];
  // The refusal carries the id of the invoice that was kept, so the caller can go on to the
  // resend.
  EXPECT_EQ(sold.body["invoice_id"], id);
  auto kept = get("invoices/" + id);
  ASSERT_EQ(kept.status, 200);
  EXPECT_EQ(kept.body["is_numbered_draft"], true);
  EXPECT_EQ(kept.body["paid_amount"], 0);
  EXPECT_EQ(cash_box()["balance"], cash);
  EXPECT_EQ(stock(), 10);
  // Sent again under the same id, the form is told the id is taken and goes on from it.
  EXPECT_EQ(post("invoices", body).body["code"], "idempotency_conflict");
  // A resend without a request id is accepted too.
  auto resent = post("invoices/" + id + "/jofotara/resend", json::object());
  ASSERT_EQ(resent.status, 200) << resent.raw.body;
  EXPECT_EQ(resent.body["status"], "paid");
  // One unit at 10 plus 1.6 tax brings 11.6 into the cash box, and the invoice goes straight to
  // paid. The tolerance absorbs floating-point error in the subtraction.
  EXPECT_NEAR(cash_box()["balance"].get<double>() - cash, 11.6, 1e-9);
  EXPECT_EQ(stock(), 9);
}

TEST_F(jofotara, each_refusal_has_its_answer_and_keeps_the_number) {
  // One expected answer per forced outcome; an empty reason means the reason is not checked.
  struct row {
    std::string outcome;
    int status;
    std::string code, reason;
  };
  const row rows[] = {
      {"busy", 409, "jofotara_busy", ""},
      {"rate_limited", 429, "jofotara_rate_limited", "backoff"},
      {"credentials_rejected", 409, "jofotara_credentials_rejected", "credentials_rejected"},
  };
  const std::string id = draft();
  // All outcomes run against the same draft, so the number must survive three refusals in a row.
  for (const auto& r : rows) {
    force(r.outcome, {{"retry_after_seconds", 45}});
    // A fresh request id each round is needed, because a repeated one would get the earlier answer
    // back instead of a new submission.
    auto res = post("invoices/" + id + "/issue", {{"request_id", new_uuid()}});
    EXPECT_EQ(res.status, r.status) << r.outcome << res.raw.body;
    EXPECT_EQ(res.body["code"], r.code) << r.outcome;
    if (!r.reason.empty()) {
      EXPECT_EQ(res.body["reason"], r.reason) << r.outcome;
    }
    if (r.outcome == "rate_limited") {
      // The forced wait of 45 seconds must appear both in the header and in the body. It is passed
      // with every outcome but checked only for this one.
      EXPECT_EQ(res.header("Retry-After"), "45");
      EXPECT_EQ(res.body["retry_after_seconds"], 45);
    }
    EXPECT_EQ(get("invoices/" + id).body["invoice_reference"], "INV-2026-0001") << r.outcome;
    EXPECT_EQ(journal_lines(id), 0u) << r.outcome;
  }
  // A zero price never reaches JoFotara and takes no number.
  auto free =
      post("invoices",
           {{"id", new_uuid()},
            {"customer_id", customer},
            {"payment_type", "credit"},
            {"is_draft", false},
            {"lines", json::array({{{"description", "هدية"}, {"quantity", 1}, {"unit_price", 0}, {"tax_rate", 16}}})}});
  EXPECT_EQ(free.status, 409);
  EXPECT_EQ(free.body["reason"], "zero_price");
  // The next issued draft gets 0002, which shows that neither the repeated refusals nor the
  // zero-price invoice used up a number.
  EXPECT_EQ(post("invoices/" + draft() + "/issue", json::object()).body["invoice_reference"], "INV-2026-0002");
}

TEST_F(jofotara, after_an_unknown_outcome_a_resend_waits_is_confirmed_and_has_a_reason) {
  const std::string id = draft();
  force("unknown");
  auto lost = post("invoices/" + id + "/issue", {{"request_id", new_uuid()}});
  ASSERT_EQ(lost.status, 409);
  EXPECT_EQ(lost.body["code"], "jofotara_unknown");
  auto state = get("invoices/" + id);
  EXPECT_EQ(state.body["jofotara"]["unknown"], true);
  EXPECT_FALSE(state.body["jofotara"]["unknown_at"].is_null());
  EXPECT_EQ(journal_lines(id), 0u);

  // No time has passed yet, so the wait is also unmet, but the missing confirmation and reason are
  // reported first.
  EXPECT_EQ(post("invoices/" + id + "/jofotara/resend", {{"request_id", new_uuid()}}).body["reason"],
            "retry_reason_required");
  // Confirmed this time, but the two-letter reason is treated as no reason.
  auto no_reason = post("invoices/" + id + "/jofotara/resend",
                        {{"request_id", new_uuid()}, {"retry_unknown", true}, {"retry_reason", "لا"}});
  EXPECT_EQ(no_reason.status, 422);
  EXPECT_EQ(no_reason.body["reason"], "retry_reason_required");
  // The reason is long enough here, yet the sales role may not retry after an unknown outcome.
  // That is reported ahead of the wait, which has not passed either.
  auto sales =
      post("invoices/" + id + "/jofotara/resend",
           {{"request_id", new_uuid()}, {"retry_unknown", true}, {"retry_reason", "بحثت في البوابة"}}, "sales");
  EXPECT_EQ(sales.body["reason"], "retry_forbidden");
  t.advance_ms(120'000);
  auto soon = post("invoices/" + id + "/jofotara/resend",
                   {{"request_id", new_uuid()}, {"retry_unknown", true}, {"retry_reason", "بحثت في البوابة فلم أجده"}});
  EXPECT_EQ(soon.status, 409);
  EXPECT_EQ(soon.body["reason"], "retry_too_soon");
  // The wait is 300 seconds from the lost submission: 120 have passed, so 180 remain.
  EXPECT_EQ(soon.header("Retry-After"), "180");
  // Brings the total to exactly 300 seconds, which is enough. The refused attempt at 120 seconds
  // did not restart the wait.
  t.advance_ms(180'000);
  auto resent =
      post("invoices/" + id + "/jofotara/resend",
           {{"request_id", new_uuid()}, {"retry_unknown", true}, {"retry_reason", "بحثت في البوابة فلم أجده"}});
  ASSERT_EQ(resent.status, 200) << resent.raw.body;
  EXPECT_EQ(resent.body["jofotara_status"], "approved");
  // The accepted answer clears the unknown mark, so the guard no longer applies to this invoice.
  EXPECT_EQ(resent.body["jofotara"]["unknown"], false);
  EXPECT_EQ(journal_lines(id), 3u);
}

TEST_F(jofotara, a_transient_failure_resent_with_the_same_request_gets_the_same_answer) {
  const std::string id = draft();
  const std::string request = new_uuid();
  force("rejected", {{"reasons", {"سبب"}}});
  auto first = post("invoices/" + id + "/issue", {{"request_id", request}});
  EXPECT_EQ(first.status, 422);
  // The same request again (its answer was lost on the way): answered as before, not sent.
  auto second = post("invoices/" + id + "/issue", {{"request_id", request}});
  // A second submission would have been accepted, since the forced rejection was used up by the
  // first. Getting 422 again therefore shows that the stored answer was returned.
  EXPECT_EQ(second.status, 422);
  EXPECT_EQ(second.body["code"], "jofotara_rejected");
  EXPECT_EQ(get("invoices/" + id + "?include=events").body["events"].size(), 2u);  // created, one rejection
  // A request id of another document is refused.
  const std::string other = draft();
  // The request id belongs to the invoice it was first used for, so another draft gets a conflict
  // rather than that invoice's answer.
  EXPECT_EQ(post("invoices/" + other + "/issue", {{"request_id", request}}).body["code"], "idempotency_conflict");
}

TEST_F(jofotara, a_credit_note_needs_its_original_accepted_and_is_posted_on_acceptance) {
  const std::string id = draft(3);
  force("rejected", {{"reasons", {"سبب"}}});
  ASSERT_EQ(post("invoices/" + id + "/issue", json::object()).status, 422);
  // The original is not posted yet.
  auto early = post("invoices/" + id + "/credit-notes", {{"id", new_uuid()}, {"lines", json::array()}});
  // The state of the original decides the answer here, even though the note has no lines.
  EXPECT_EQ(early.body["reason"], "ORIGINAL_NOT_POSTED");
  auto issued = post("invoices/" + id + "/jofotara/resend", json::object());
  ASSERT_EQ(issued.status, 200) << issued.raw.body;
  // The credited line points at the id of the original's line, taken from the accepted response.
  json l{{"original_item_id", issued.body["lines"][0]["id"]},
         {"description", "أرز"},
         {"quantity", 1},
         {"unit_price", 10},
         {"tax_rate", 16}};
  const double before = balance();
  force("rejected", {{"reasons", {"سبب الإشعار"}}});
  auto refused =
      post("invoices/" + id + "/credit-notes", {{"id", new_uuid()}, {"is_draft", false}, {"lines", json::array({l})}});
  EXPECT_EQ(refused.status, 422);
  // The refused note was saved as a numbered draft, and its id is needed for the resend.
  const std::string cn = refused.body["invoice_id"];
  EXPECT_EQ(get("invoices/" + cn).body["is_numbered_draft"], true);
  EXPECT_EQ(balance(), before);
  auto accepted = post("invoices/" + cn + "/jofotara/resend", json::object());
  ASSERT_EQ(accepted.status, 200) << accepted.raw.body;
  // Credit notes count in their own series: this one is 0001 although the invoice already holds
  // INV-2026-0001.
  EXPECT_EQ(accepted.body["invoice_reference"], "CN-2026-0001");
  // One of the three units is credited, 10 + 1.6 = 11.6. The balance falls only on acceptance, and
  // the original records the same amount as credited.
  EXPECT_NEAR(balance(), before - 11.6, 1e-9);
  EXPECT_EQ(get("invoices/" + id).body["credited_amount"], 11.6);
}

TEST_F(jofotara, an_outside_invoice_is_credited_once_accepted) {
  const std::string request = new_uuid();
  json body{{"client_request_id", request},
            {"original_invoice_reference", "OLD-2025-0099"},
            {"original_invoice_uuid", new_uuid()},
            {"credit_note_type", "invoice"},
            {"ref_mode", "auto"},
            {"issue_date", "2026-09-20"},
            {"customer_id", customer},
            {"items", json::array({{{"description", "مرتجع"}, {"quantity", 1}, {"unit_price", 5}, {"tax_rate", 16}}})}};
  // A copy with its own request id, so that this refusal stays apart from the real submission of
  // body.
  json spaced = body;
  spaced["original_invoice_reference"] = "OLD 99";
  spaced["client_request_id"] = new_uuid();
  EXPECT_EQ(post("credit-notes/jofotara", spaced).body["fields"][0]["path"], "original_invoice_reference");
  EXPECT_EQ(post("credit-notes/jofotara", body, "sales").status, 403);
  const double before = balance();
  auto sent = post("credit-notes/jofotara", body);
  ASSERT_EQ(sent.status, 201) << sent.raw.body;
  // The client's request id becomes the id of the credit note. The 403 just before used the same
  // id without claiming it, so this call counts as new.
  EXPECT_EQ(sent.body["id"], request);
  EXPECT_EQ(sent.body["jofotara_status"], "approved");
  EXPECT_EQ(sent.body["reference"], "CN-2026-0001");
  EXPECT_EQ(sent.body["replayed"], false);
  // 5 plus 16 percent is 5.8, taken off the customer's balance once; the repeat below answers 200
  // instead of 201 and leaves it there.
  EXPECT_NEAR(balance(), before - 5.8, 1e-9);
  auto again = post("credit-notes/jofotara", body);
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["replayed"], true);
  EXPECT_NEAR(balance(), before - 5.8, 1e-9);
  // Not posted at all when told so, with a reason.
  json unposted = body;
  unposted["client_request_id"] = new_uuid();
  unposted["post_to_books"] = false;
  EXPECT_EQ(post("credit-notes/jofotara", unposted).body["fields"][0]["path"], "no_post_reason");
  unposted["no_post_reason"] = "سُوّي بقيد يدوي";
  // The same request id works after the missing reason was refused, so a failed validation does
  // not use it up.
  ASSERT_EQ(post("credit-notes/jofotara", unposted).status, 201);
  EXPECT_NEAR(balance(), before - 5.8, 1e-9);
}

// Builds its own stack with test mode off, since the fixture's stack offers the switch. It has a
// separate suite name because GoogleTest does not allow TEST and TEST_F to share one.
TEST(jofotara_switch, exists_only_in_test_mode) {
  test_stack real([](server_config& c) { c.test_mode = false; });
  const std::string company = real.add_company("شركة");
  // The caller is a signed-in owner of the company, the role that force uses successfully
  // elsewhere, so the 404 is not down to a missing membership or token.
  real.add_member(company, real.add_user("o@x.example"), "owner");
  const auto token = real.sign_in("o@x.example").access;
  auto res =
      real.call("PUT", "/v1/companies/" + company + "/test/jofotara-outcome", {{"outcome", "rejected"}}, bearer(token));
  EXPECT_EQ(res.status, 404);
}

}  // namespace
}  // namespace qalamor::server::testing
