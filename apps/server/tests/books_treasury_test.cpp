// Cash boxes and bank accounts, transfers and their cancellation, and the negative-funds
// answers of a money-out write.
#include <gtest/gtest.h>

#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

using treasury = books_test;

// Searches the rows one by one and returns a copy. An unknown id gives null, so a caller comparing
// a field of it sees a mismatch.
json by_id(const json& list, const std::string& id) {
  for (const auto& a : list)
    if (a["id"] == id) return a;
  return nullptr;
}

// Registering an account also creates its ledger account, numbered under 1110 for cash or 1120 for
// banks. The steps build on each other: which account is the default and which holds money decides
// the answers to the switches further down.
TEST_F(treasury, accounts_are_sub_accounts_of_1110_and_1120_with_one_default_per_kind) {
  auto box = post("treasury-accounts", {{"id", new_uuid()}, {"kind", "cash"}, {"name", "صندوق الفرع"}});
  ASSERT_EQ(box.status, 201) << box.raw.body;
  // The main cash box already has 1110-01, so the branch takes the next number. Banks are numbered
  // on their own and start at 01.
  EXPECT_EQ(box.body["code"], "1110-02");
  EXPECT_EQ(box.body["is_default"], false);  // the main cash box stays the default
  auto bank = post("treasury-accounts", {{"id", new_uuid()},
                                         {"kind", "bank"},
                                         {"name", "البنك العربي"},
                                         {"iban", "jo94 arab 1180 0000 0000 1234 5678 90"}});
  ASSERT_EQ(bank.status, 201) << bank.raw.body;
  EXPECT_EQ(bank.body["code"], "1120-01");
  EXPECT_EQ(bank.body["is_default"], true);  // the first bank account
  // Spaces are dropped and letters raised to capitals before storing, so the typed form and the
  // stored form differ.
  EXPECT_EQ(bank.body["iban"], "JO94ARAB1180000000001234567890");
  // Eleven characters, where a Jordanian IBAN has thirty.
  EXPECT_EQ(
      post("treasury-accounts", {{"kind", "bank"}, {"name", "سيئ"}, {"iban", "JO94ARAB118"}}).body["fields"][0]["path"],
      "iban");
  EXPECT_EQ(account("1120-01")["name"], "البنك العربي");

  const std::string main_box = cash_box()["id"], branch = box.body["id"];
  // Setting the flag on one account clears it on the other of the same kind; both rows are read
  // back to check that.
  ASSERT_EQ(patch("treasury-accounts/" + branch, {{"is_default", true}}).status, 200);
  auto list = get("treasury-accounts");
  EXPECT_EQ(by_id(list.body["data"], branch)["is_default"], true);
  EXPECT_EQ(by_id(list.body["data"], main_box)["is_default"], false);
  EXPECT_EQ(list.body["unposted_open_sessions"], json::parse(R"({"cash": 0, "bank": 0})"));
  // The parent accounts are listed too, unregistered.
  int parents = 0;
  // The listing mixes registered accounts with the two parents, so code that goes through it has
  // to look at registered or pick rows by id.
  for (const auto& a : list.body["data"])
    if (a["registered"] == false) ++parents;
  EXPECT_EQ(parents, 2);

  // Puts money in the main box, which is no longer the default, so that its refusal below can only
  // come from the balance.
  fund("1110-01", 5);
  struct row {
    std::string id;
    json body;
    int status;
    std::string reason;
  };
  // The branch is now the default and cannot be switched off, the main box still holds 5, and the
  // default flag cannot simply be cleared: it moves when another account takes it.
  const row switches[] = {
      {branch, {{"is_active", false}}, 409, "TREASURY_DEFAULT"},
      {main_box, {{"is_active", false}}, 409, "TREASURY_NOT_EMPTY"},
      {branch, {{"is_default", false}}, 422, ""},
  };
  for (const auto& s : switches) {
    auto res = patch("treasury-accounts/" + s.id, s.body);
    EXPECT_EQ(res.status, s.status) << s.body.dump();
    if (!s.reason.empty()) {
      EXPECT_EQ(res.body["reason"], s.reason);
    }
  }
  // Handing the default back leaves the branch both empty and not the default, the two conditions
  // the refusals above turned on.
  ASSERT_EQ(patch("treasury-accounts/" + main_box, {{"is_default", true}}).status, 200);
  const std::string& empty_box = branch;
  auto off = patch("treasury-accounts/" + empty_box, {{"is_active", false}, {"name", "صندوق الفرع القديم"}});
  ASSERT_EQ(off.status, 200) << off.raw.body;
  // The ledger account follows the register: switching off and renaming in one request reaches
  // 1110-02 as well.
  EXPECT_EQ(account("1110-02")["is_active"], false);
  EXPECT_EQ(account("1110-02")["name"], "صندوق الفرع القديم");

  // A hand-made account under 1120 becomes a bank account.
  auto manual =
      post("accounts",
           {{"code", "1120-07"}, {"name", "بنك قديم"}, {"account_type", "asset"}, {"parent_id", account_id("1120")}});
  ASSERT_EQ(manual.status, 201);
  // No kind is sent. It comes back as bank for an account whose parent is 1120.
  auto adopted = post("treasury-accounts/adopt", {{"account_id", manual.body["id"]}, {"bank_name", "بنك الإسكان"}});
  ASSERT_EQ(adopted.status, 201) << adopted.raw.body;
  EXPECT_EQ(adopted.body["kind"], "bank");
  // Adopting twice is a conflict with its own reason, while an account that is not under either
  // parent, such as 5400, is an invalid field.
  EXPECT_EQ(post("treasury-accounts/adopt", {{"account_id", manual.body["id"]}}).body["reason"], "ALREADY_REGISTERED");
  EXPECT_EQ(post("treasury-accounts/adopt", {{"account_id", account_id("5400")}}).status, 422);

  EXPECT_EQ(get("treasury-accounts", "sales").status, 200);  // the receipt form picks an account
  EXPECT_EQ(get("treasury-accounts", "storekeeper").status, 403);
  EXPECT_EQ(post("treasury-accounts", {{"kind", "cash"}, {"name", "x"}}, "sales").status, 403);
}

// The same document id is sent again and again. Refused for lack of funds, it leaves nothing
// behind and can be sent again with confirmation; once it has succeeded, further sends return the
// first result or a conflict.
TEST_F(treasury, a_transfer_beyond_the_balance_needs_confirmation_and_succeeds_once) {
  fund("1110-01", 100);
  const std::string box = cash_box()["id"];
  const std::string bank = add_bank("بنك التحويل");
  const json before = trial_balance();
  // Both amount and fee leave the source account, so 120 + 0.5 is needed against a balance of 100.
  const json transfer{{"id", new_uuid()}, {"date", "2026-09-20"}, {"from_account_id", box}, {"to_account_id", bank},
                      {"amount", 120},    {"fee", 0.5},           {"notes", "إيداع نقدي"}};

  auto refused = post("treasury/transfers", transfer);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.body["code"], "treasury_insufficient");
  EXPECT_EQ(refused.body["available"], 100);
  EXPECT_EQ(refused.body["required"], 120.5);
  // A refusal writes no entry and no document. The reference further down ends in 0001, so it uses
  // up no number either.
  EXPECT_EQ(trial_balance(), before);
  EXPECT_EQ(get("treasury-transfers").body["total"], 0);

  // Same id and same content with only the flag added, which is how a client answers the refusal.
  json confirmed = transfer;
  confirmed["confirm_negative"] = true;
  auto done = post("treasury/transfers", confirmed);
  ASSERT_EQ(done.status, 201) << done.raw.body;
  EXPECT_EQ(done.body["reference"], "TRF-2026-0001");
  auto again = post("treasury/transfers", confirmed);  // a retry of the same request
  EXPECT_EQ(again.status, 201);
  EXPECT_EQ(again.header("Idempotent-Replayed"), "true");
  EXPECT_EQ(again.body, done.body);
  // The flag is not part of what is compared on a repeat, so the unconfirmed form also gets the
  // finished document instead of a new refusal.
  EXPECT_EQ(post("treasury/transfers", transfer).body, done.body);  // without the flag: the same document
  // The same id with another amount is a different request under a used id, and is refused rather
  // than answered with the old document.
  json other = confirmed;
  other["amount"] = 1;
  EXPECT_EQ(post("treasury/transfers", other).body["code"], "idempotency_conflict");
  EXPECT_EQ(get("treasury-transfers").body["total"], 1);

  auto list = get("treasury-accounts").body["data"];
  // 100 - 120.5 = -20.5. The bank receives the 120 without the fee.
  EXPECT_EQ(by_id(list, box)["balance"], -20.5);
  EXPECT_EQ(by_id(list, bank)["balance"], 120);
  EXPECT_EQ(account("5500")["current_balance"], 0.5);  // the fee is a bank charge
  const json tb = trial_balance();
  EXPECT_EQ(tb["total_debit"], tb["total_credit"]);

  auto cancelled =
      post("treasury/transfers/" + done.body["id"].get<std::string>() + "/cancel", {{"reason", "خطأ في المبلغ"}});
  ASSERT_EQ(cancelled.status, 200) << cancelled.raw.body;
  EXPECT_EQ(cancelled.body["status"], "cancelled");
  // Cancelling again, even with another reason, gives back the first reversal entry. A second
  // reversal would push the box above its original 100.
  EXPECT_EQ(post("treasury/transfers/" + done.body["id"].get<std::string>() + "/cancel", {{"reason", "مرة ثانية"}})
                .body["reversal_entry_id"],
            cancelled.body["reversal_entry_id"]);
  // The list was read before the cancellation and has to be fetched again. The fee is reversed
  // along with the amount, so 5500 returns to zero.
  list = get("treasury-accounts").body["data"];
  EXPECT_EQ(by_id(list, box)["balance"], 100);
  EXPECT_EQ(by_id(list, bank)["balance"], 0);
  EXPECT_EQ(account("5500")["current_balance"], 0);
  // The cancellation is an entry of its own with its own source type.
  auto entry = get("journal-entries/" + cancelled.body["reversal_entry_id"].get<std::string>());
  EXPECT_EQ(entry.body["source_type"], "treasury_transfer_reversal");
  EXPECT_EQ(entry.body["source_label_ar"], "إلغاء تحويل");
}

// With this setting a shortfall cannot be confirmed away, and it has its own code, so a client can
// tell it from the refusal that asks for confirmation.
TEST_F(treasury, a_company_that_blocks_negative_balances_refuses_outright) {
  fund("1110-01", 10);
  set_tax({{"block_negative_balance", true}});
  const std::string box = cash_box()["id"], bank = add_bank("بنك");
  const json before = trial_balance();
  // Each pass builds a new id, so the confirmed attempt is judged by itself and not as a repeat of
  // the first.
  for (bool confirm : {false, true}) {
    // One thousandth more than the 10 in the box, the smallest excess the amounts can express.
    json body{{"id", new_uuid()}, {"from_account_id", box}, {"to_account_id", bank}, {"amount", 10.001}};
    if (confirm) body["confirm_negative"] = true;
    auto res = post("treasury/transfers", body);
    EXPECT_EQ(res.status, 409);
    EXPECT_EQ(res.body["code"], "treasury_negative_blocked");
    EXPECT_EQ(res.body["available"], 10);
    EXPECT_EQ(res.body["required"], 10.001);
    // The Arabic detail has to say that nothing was carried out.
    EXPECT_NE(res.body["detail_ar"].get<std::string>().find("لم يُنفَّذ شيء"), std::string::npos);
  }
  EXPECT_EQ(trial_balance(), before);
  EXPECT_EQ(post("treasury/transfers",
                 {{"id", new_uuid()}, {"from_account_id", box}, {"to_account_id", bank}, {"amount", 10}})
                .status,
            201);  // exactly the balance leaves zero
}

// The box is left unfunded on purpose of the order being checked: a funds check running first
// would answer 409 for an amount of 1, where these rows expect a field error.
TEST_F(treasury, transfers_are_checked_before_anything_moves) {
  const std::string box = cash_box()["id"], bank = add_bank("بنك");
  struct row {
    json body;
    std::string path;
  };
  // Same account on both sides, amount missing, amount zero, source missing, an account id that
  // does not exist, and a date that is not accepted. Each row has one fault, so the first reported
  // path is enough to identify it.
  const row refused[] = {
      {{{"from_account_id", box}, {"to_account_id", box}, {"amount", 1}}, "to_account_id"},
      {{{"from_account_id", box}, {"to_account_id", bank}}, "amount"},
      {{{"from_account_id", box}, {"to_account_id", bank}, {"amount", 0}}, "amount"},
      {{{"to_account_id", bank}, {"amount", 1}}, "from_account_id"},
      {{{"from_account_id", box}, {"to_account_id", new_uuid()}, {"amount", 1}}, "to_account_id"},
      {{{"from_account_id", box}, {"to_account_id", bank}, {"amount", 1}, {"date", "2026-09-22"}}, "date"},
  };
  for (const auto& r : refused) {
    auto res = post("treasury/transfers", r.body);
    EXPECT_EQ(res.status, 422) << r.body.dump();
    EXPECT_EQ(res.body["fields"][0]["path"], r.path) << r.body.dump();
  }
  // No funding took place in this test, so the journal can be expected to be entirely empty.
  EXPECT_EQ(get("journal-entries").body["total"], 0);
}

// Sets up one example for each block and reads all four in one request; the blocks parameter names
// the ones wanted.
TEST_F(treasury, the_dashboard_shows_cash_debtors_and_low_stock_from_the_books) {
  fund("1110-01", 250.5);
  add_bank("بنك لوحة");
  const std::string big = add_customer("عميل كبير", 900), small = add_customer("عميل صغير", 40);
  // A customer in credit. Netting it would make receivables 925 instead of 900 + 40 = 940, and it
  // is not counted among the customers who owe.
  add_customer("عميل دائن", -15);
  const std::string tea = add_good("شاي", 3);
  // The alert level of 5 sits above the 4 units opened next, which puts the tea on the low-stock
  // list; the same 5 is reported there as min_qty.
  ASSERT_EQ(patch("products/" + tea, {{"stock_alert_at", 5}}).status, 200);
  ASSERT_EQ(opening_stock(tea, main_warehouse(), 4, 2).status, 201);
  auto res = get("screens/dashboard?blocks=cash,receivables,top_debtors,low_stock");
  ASSERT_EQ(res.status, 200) << res.raw.body;
  const json& b = res.body["blocks"];
  EXPECT_EQ(b["cash"]["total"], 250.5);
  // The bank account holds nothing but is still listed beside the cash box.
  EXPECT_EQ(b["cash"]["accounts"].size(), 2u);
  EXPECT_EQ(b["receivables"]["total"], 940);
  EXPECT_EQ(b["receivables"]["customers"], 2);
  ASSERT_EQ(b["top_debtors"].size(), 2u);
  // Largest debt first.
  EXPECT_EQ(b["top_debtors"][0]["customer_id"], big);
  EXPECT_EQ(b["top_debtors"][1]["customer_id"], small);
  EXPECT_EQ(b["low_stock"]["count"], 1);
  EXPECT_EQ(b["low_stock"]["items"][0]["stock_qty"], 4);
  EXPECT_EQ(b["low_stock"]["items"][0]["min_qty"], 5);
}

}  // namespace
}  // namespace qalamor::server::testing

namespace qalamor::server::testing {
namespace {

// Fields a role may not see are absent from the reply, not blanked, so the checks ask whether the
// key exists. Cost is checked in every reply that carries products: the single read, the list and
// the invoice form.
TEST_F(treasury, bank_details_and_costs_are_left_out_for_roles_without_their_rights) {
  auto bank = post("treasury-accounts", {{"id", new_uuid()},
                                         {"kind", "bank"},
                                         {"name", "البنك العربي"},
                                         {"bank_name", "البنك العربي"},
                                         {"account_number", "0123456789"},
                                         {"iban", "JO94CBJO0010000000000131000302"}});
  ASSERT_EQ(bank.status, 201) << bank.raw.body;
  const std::string rice = add_good("أرز", 2.5, 1.75);
  struct row {
    std::string role;
    bool bank_details, cost;
  };
  // The two rights are independent: a storekeeper sees costs but no bank details, and the last
  // three roles see neither.
  const row rows[] = {
      {"owner", true, true},        {"admin", true, true},   {"accountant", true, true}, {"auditor", true, true},
      {"storekeeper", false, true}, {"sales", false, false}, {"cashier", false, false},  {"viewer", false, false},
  };
  for (const auto& r : rows) {
    auto list = get("treasury-accounts?kind=bank", r.role);
    // Some roles can list the accounts without the bank details and others cannot list them at
    // all. Either answer passes, but a role that should see bank details may not be turned away.
    if (list.status == 200) {
      const json a = by_id(list.body["data"], bank.body["id"]);
      // A missing row would come back as null and make the absence checks below pass for the wrong
      // reason.
      ASSERT_TRUE(a.is_object()) << r.role;
      EXPECT_EQ(a["name"], "البنك العربي") << r.role;  // what the pickers show stays
      EXPECT_TRUE(a.contains("balance")) << r.role;
      EXPECT_EQ(a.contains("iban"), r.bank_details) << r.role;
      EXPECT_EQ(a.contains("account_number"), r.bank_details) << r.role;
      if (r.bank_details) {
        EXPECT_EQ(a["iban"], "JO94CBJO0010000000000131000302") << r.role;
      }
    } else {
      EXPECT_EQ(list.status, 403) << r.role;
      EXPECT_FALSE(r.bank_details) << r.role;
    }
    // Every role in the table may read products, so here only the presence of cost varies.
    const auto one = get("products/" + rice, r.role);
    ASSERT_EQ(one.status, 200) << r.role;
    EXPECT_EQ(one.body.contains("cost"), r.cost) << r.role;
    EXPECT_EQ(one.body["price"], 2.5) << r.role;
    const auto all = get("products?q=أرز", r.role);
    ASSERT_EQ(all.status, 200) << r.role;
    ASSERT_EQ(all.body["data"].size(), 1u) << r.role;
    EXPECT_EQ(all.body["data"][0].contains("cost"), r.cost) << r.role;
    if (r.cost) {
      EXPECT_EQ(one.body["cost"], 1.75) << r.role;
    }
    // Roles that cannot open the form are skipped. For the others the embedded products follow the
    // same rule on cost.
    const auto seed = get("screens/invoice-form", r.role);
    if (seed.status == 200) {
      for (const auto& p : seed.body["products"]) EXPECT_EQ(p.contains("cost"), r.cost) << r.role;
    }
  }
}

}  // namespace
}  // namespace qalamor::server::testing
