// The chart of accounts, manual journal entries (checks, numbers, reversal, edits with their
// revisions), opening balances and the period lock, through the pipeline.
#include <gtest/gtest.h>

#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

using journal = books_test;

// Keeps the order in which the server lists the fields, so a comparison checks that order as well
// as the paths.
std::vector<std::string> field_paths(const reply& r) {
  std::vector<std::string> out;
  for (const auto& f : r.body["fields"]) out.push_back(f["path"]);
  return out;
}

TEST_F(journal, a_new_company_has_the_default_chart_with_the_well_known_codes) {
  struct row {
    std::string code, type, party_kind;
    bool header, system;
  };
  // An empty party_kind in this table stands for a JSON null. Of the accounts listed, only 1130
  // and 2110 demand a party, and the cash box 1110-01 is neither a header nor a system account.
  const row rows[] = {
      {"1110", "asset", "", true, true},          {"1120", "asset", "", true, true},
      {"1130", "asset", "customer", false, true}, {"1140", "asset", "", false, true},
      {"1160", "asset", "", false, true},         {"2110", "liability", "supplier", false, true},
      {"2120", "liability", "", false, true},     {"3100", "equity", "", false, true},
      {"3200", "equity", "", false, true},        {"3300", "equity", "", false, true},
      {"3400", "equity", "", false, true},        {"4100", "revenue", "", false, true},
      {"4110", "revenue", "", false, true},       {"5000", "expense", "", true, true},
      {"5100", "expense", "", false, true},       {"5500", "expense", "", false, true},
      {"1110-01", "asset", "", false, false},
  };
  for (const auto& r : rows) {
    const json a = account(r.code);
    ASSERT_TRUE(a.is_object()) << r.code;
    EXPECT_EQ(a["account_type"], r.type) << r.code;
    EXPECT_EQ(a["is_header"], r.header) << r.code;
    EXPECT_EQ(a["is_system"], r.system) << r.code;
    EXPECT_EQ(a["party_kind"], r.party_kind.empty() ? json(nullptr) : json(r.party_kind)) << r.code;
    EXPECT_EQ(a["current_balance"], 0) << r.code;
  }
  // This company already has its chart, so asking again is answered as already saved and is not an
  // error.
  EXPECT_EQ(post("accounts/default-chart", json::object()).body["already_saved"], true);

  // A company made without books gets them from the button, once.
  const auto bare = t.add_company("شركة بلا شجرة", true, false);
  // The second company needs an owner of its own, and its calls go through t.call because the
  // fixture's get and post address the fixture's company.
  t.add_member(bare, t.add_user("bare@books.example"), "owner");
  const auto token = t.sign_in("bare@books.example").access;
  const std::string base = "/v1/companies/" + bare + "/";
  // Shows that the company really starts without accounts, so the chart found later comes from the
  // button.
  EXPECT_EQ(t.call("GET", base + "accounts", nullptr, bearer(token)).body["data"].size(), 0u);
  auto first = t.call("POST", base + "accounts/default-chart", json::object(), bearer(token));
  ASSERT_EQ(first.status, 200) << first.raw.body;
  EXPECT_EQ(first.body["already_saved"], false);
  EXPECT_EQ(t.call("POST", base + "accounts/default-chart", json::object(), bearer(token)).body["already_saved"], true);
  // The chart brings a first cash box with it, not only ledger accounts.
  auto boxes = t.call("GET", base + "treasury-accounts", nullptr, bearer(token));
  EXPECT_EQ(boxes.body["data"][0]["code"], "1110-01");
}

TEST_F(journal, accounts_are_created_changed_and_deleted_within_their_locks) {
  const std::string expenses = account_id("5000");
  // This account is followed through the whole test: created as 5470, renamed to 5471, used by an
  // entry and then refused a change of type and deletion.
  auto made = post("accounts", {{"id", new_uuid()},
                                {"code", "5470"},
                                {"name", "مصروف الصيانة"},
                                {"account_type", "expense"},
                                {"parent_id", expenses},
                                {"is_header", false}});
  ASSERT_EQ(made.status, 201) << made.raw.body;
  const std::string id = made.body["id"];
  // Under the receivable account a sub-account needs a customer too.
  const std::string receivable_header =
      post("accounts",
           {{"id", new_uuid()}, {"code", "1135"}, {"name", "ذمم أخرى"}, {"account_type", "asset"}, {"is_header", true}})
          .body["id"];
  struct create_row {
    json body;
    std::vector<std::string> fields;
  };
  // Each row breaks a rule on purpose: a code already taken, a code with a space, a code of 21
  // characters, an expense placed under an asset header, and a body with two faults. The last
  // shows that the faults are reported together and in a fixed order.
  const create_row refused[] = {
      {{{"code", "5470"}, {"name", "مكرر"}, {"account_type", "expense"}}, {"code"}},
      {{{"code", "54 71"}, {"name", "بفراغ"}, {"account_type", "expense"}}, {"code"}},
      {{{"code", std::string(21, '9')}, {"name", "طويل"}, {"account_type", "expense"}}, {"code"}},
      {{{"code", "5472"}, {"name", "تحت أصل"}, {"account_type", "expense"}, {"parent_id", receivable_header}},
       {"parent_id"}},
      {{{"code", "5473"}, {"name", ""}, {"account_type", "cost"}}, {"name", "account_type"}},
  };
  for (const auto& r : refused) {
    auto res = post("accounts", r.body);
    EXPECT_EQ(res.status, 422) << r.body.dump();
    EXPECT_EQ(field_paths(res), r.fields) << r.body.dump();
  }
  // Twenty characters is the longest code accepted. The account is never used, which makes it the
  // one that can be deleted at the end.
  EXPECT_EQ(post("accounts", {{"code", std::string(20, '9')}, {"name", "عشرون"}, {"account_type", "expense"}}).status,
            201);

  struct change_row {
    std::string code;
    json body;
    int status;
  };
  // Rows run in order and find their account by its current code. The last one renames 5470, so
  // everything after this table has to say 5471.
  const change_row changes[] = {
      {"4100", {{"name", "المبيعات المحلية"}}, 200},  // a system account: names change
      {"4100", {{"code", "4101"}}, 422},              // ... its code does not
      {"1000", {{"is_header", false}}, 422},          // a header with sub-accounts
      {"1110-01", {{"code", "1110-09"}}, 422},        // a cash box: from its own screen
      {"5470", {{"code", "5471"}, {"description", "قطع"}}, 200},
  };
  for (const auto& c : changes) {
    auto res = patch("accounts/" + account_id(c.code), c.body);
    EXPECT_EQ(res.status, c.status) << c.code << " " << res.raw.body;
  }
  EXPECT_EQ(account("4100")["name"], "المبيعات المحلية");

  // Used, system, treasury and parent accounts stay; an unused leaf goes.
  fund("1110-01", 100);
  // The entry refers to the account by id, which the rename did not change. From here on the
  // account counts as used.
  ASSERT_EQ(
      post("journal-entries",
           {{"id", new_uuid()},
            {"entry_date", "2026-09-01"},
            {"description", "صيانة"},
            {"lines", {{{"account_id", id}, {"debit", 5}}, {{"account_id", account_id("1110-01")}, {"credit", 5}}}}})
          .status,
      201);
  // Changing the type of a used account would move amounts already posted to another part of the
  // reports, so it is refused as an invalid field.
  EXPECT_EQ(patch("accounts/" + id, {{"account_type", "revenue"}}).status, 422);
  struct delete_row {
    std::string code, reason;
  };
  // Each account is blocked for a different reason, and the reason code tells the screen which
  // one. Deletion conflicts answer 409, unlike the 422 of a refused change.
  const delete_row deletions[] = {
      {"4100", "ACCOUNT_SYSTEM"}, {"1110-01", "ACCOUNT_TREASURY"}, {"5471", "ACCOUNT_USED"}};
  for (const auto& d : deletions) {
    auto res = del("accounts/" + account_id(d.code));
    EXPECT_EQ(res.status, 409) << d.code;
    EXPECT_EQ(res.body["reason"], d.reason) << d.code;
  }
  EXPECT_EQ(del("accounts/" + account_id(std::string(20, '9'))).status, 204);
}

TEST_F(journal, manual_entries_are_checked_line_by_line_and_numbered_in_order) {
  const std::string cash = account_id("1110-01"), rent = account_id("5400"), receivable = account_id("1130"),
                    header = account_id("5000");
  const std::string customer = add_customer("عميل القيود");
  // Builds an entry with a new id and a valid date, so each row below differs from a good entry
  // only in the lines or description it passes.
  const auto entry = [&](json lines, std::string description = "قيد") {
    return json{{"id", new_uuid()}, {"entry_date", "2026-09-10"}, {"description", description}, {"lines", lines}};
  };
  struct row {
    json body;
    std::string path, message;
  };
  const row refused[] = {
      {entry({{{"account_id", rent}, {"debit", 100}}, {{"account_id", cash}, {"credit", 99.999}}}), "lines",
       "القيد غير متوازن (الفرق: 0.001)"},
      {entry({{{"account_id", rent}, {"debit", 100}}, {{"account_id", cash}}}), "lines", "سطران على الأقل بحساب ومبلغ"},
      {entry({{{"account_id", rent}, {"debit", 5}, {"credit", 5}}, {{"account_id", cash}, {"credit", 5}}}),
       "lines[0].debit", "السطر 1: أدخل مبلغاً في المدين أو في الدائن (أحدهما فقط)"},
      {entry({{{"account_id", cash}, {"debit", 5}}, {{"account_id", receivable}, {"credit", 5}}}),
       "lines[1].customer_id", "السطر 2: القيد على حساب الذمم المدينة يحتاج اختيار العميل"},
      {entry({{{"account_id", header}, {"debit", 5}}, {{"account_id", cash}, {"credit", 5}}}), "lines[0].account_id",
       "السطر 1: حساب رئيسي (تجميعي) — لا يُقبل في القيد، اختر حساباً فرعياً لهذا السطر"},
      {entry({{{"account_id", rent}, {"debit", 5}}, {{"account_id", cash}, {"credit", 5}}}, ""), "description",
       "اكتب بيان القيد"},
      {entry({{{"account_id", rent}, {"debit", 1.0005}}, {{"account_id", cash}, {"credit", 1}}}), "lines[0].debit",
       "رقم غير صالح (حتى ثلاث منازل عشرية)"},
      {entry({{{"account_id", rent}, {"debit", -5}}, {{"account_id", cash}, {"credit", -5}}}), "lines[0].debit",
       "لا يكون سالباً"},
  };
  for (const auto& r : refused) {
    auto res = post("journal-entries", r.body);
    EXPECT_EQ(res.status, 422) << r.body.dump();
    // Guards the index below: without any field there would be no first element to compare.
    ASSERT_FALSE(res.body["fields"].empty()) << res.raw.body;
    EXPECT_EQ(res.body["fields"][0]["path"], r.path) << r.body.dump();
    EXPECT_EQ(res.body["fields"][0]["message"], r.message) << r.body.dump();
  }
  // Refused entries leave no row, and the numbers that follow start at 1, so they used up no
  // number either.
  EXPECT_EQ(get("journal-entries").body["total"], 0);

  std::vector<std::int64_t> numbers;
  // The amounts are 10, 11 and 12, so each entry can be told apart by its total and the customer
  // ends up credited with 33.
  for (int i = 0; i < 3; ++i) {
    auto res =
        post("journal-entries", entry({{{"account_id", cash}, {"debit", 10 + i}},
                                       {{"account_id", receivable}, {"credit", 10 + i}, {"customer_id", customer}}}));
    ASSERT_EQ(res.status, 201) << res.raw.body;
    numbers.push_back(res.body["entry_number"]);
  }
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 3}));
  // With a limit of one the list gives the latest entry, number 3, whose total is 12.
  auto one = get("journal-entries/" + get("journal-entries?limit=1").body["data"][0]["id"].get<std::string>());
  ASSERT_EQ(one.status, 200);
  EXPECT_EQ(one.body["entry_number"], 3);
  EXPECT_EQ(one.body["source_label_ar"], "يدوي");
  EXPECT_EQ(one.body["is_auto"], false);
  EXPECT_EQ(one.body["can_edit"], true);
  EXPECT_EQ(one.body["total_debit"], 12);
  EXPECT_EQ(one.body["amount_in_words"], "فقط اثنا عشر دينار أردني لا غير");
  EXPECT_EQ(one.body["lines"][1]["party_name"], "عميل القيود");
  // A credit on the receivable account lowers what the customer owes, so 10 + 11 + 12 paid against
  // nothing sold gives -33.
  EXPECT_EQ(t.call("GET", path("customers/" + customer), nullptr, bearer(tokens["owner"])).body["balance"], -33);
}

TEST_F(journal, a_reversal_undoes_a_manual_entry_once_and_edits_keep_their_history) {
  const std::string cash = account_id("1110-01"), rent = account_id("5400"), phone = account_id("5420");
  auto made = post("journal-entries",
                   {{"id", new_uuid()},
                    {"entry_date", "2026-09-10"},
                    {"description", "إيجار أيلول"},
                    {"lines", {{{"account_id", rent}, {"debit", 300}}, {{"account_id", cash}, {"credit", 300}}}}});
  ASSERT_EQ(made.status, 201) << made.raw.body;
  const std::string id = made.body["entry_id"];
  // Loaded for its updated_at, which an edit has to send back to prove that it started from the
  // current state.
  const json loaded = get("journal-entries/" + id).body;

  auto edit = [&](const json& body) { return patch("journal-entries/" + id, body); };
  // The total stays at 300, now split into 250 and 50, while the date, the description and the
  // number of lines change.
  json change{{"entry_date", "2026-09-11"},
              {"description", "إيجار وهاتف أيلول"},
              {"reason", "فصل الهاتف"},
              {"expected_updated_at", loaded["updated_at"]},
              {"lines",
               {{{"account_id", rent}, {"debit", 250}},
                {{"account_id", phone}, {"debit", 50}},
                {{"account_id", cash}, {"credit", 300}}}}};
  // A copy, so that the valid change stays intact. The refusal saves nothing, which is why the
  // same token still works in the next edit.
  json short_reason = change;
  short_reason["reason"] = "x";
  EXPECT_EQ(edit(short_reason).status, 422);
  auto edited = edit(change);
  ASSERT_EQ(edited.status, 200) << edited.raw.body;
  // An edit keeps the entry's number; only the revision count goes up.
  EXPECT_EQ(edited.body["entry_number"], made.body["entry_number"]);
  EXPECT_EQ(edited.body["revision_no"], 1);
  // The edit moved the entry a day: as of its old date nothing of it is left in the books.
  EXPECT_EQ(trial_balance("2026-09-10")["total_debit"], 0);
  EXPECT_EQ(trial_balance("2026-09-11")["total_debit"], 300);
  expect_kept_figures_match();
  // By now the body equals what is stored, so it is both stale and without change. The stale token
  // is reported first.
  auto stale = edit(change);  // still the first token
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.body["code"], "invalid_state");
  EXPECT_EQ(stale.body["reason"], "JOURNAL_EDIT_STALE");
  // With a fresh token the only thing left to object to is that nothing would change, which would
  // otherwise record an empty revision.
  change["expected_updated_at"] = edited.body["updated_at"];
  auto unchanged = edit(change);
  EXPECT_EQ(unchanged.status, 409);
  EXPECT_EQ(unchanged.body["reason"], "JOURNAL_EDIT_NO_CHANGE");

  auto revisions = get("journal-entries/" + id + "/revisions");
  ASSERT_EQ(revisions.body["data"].size(), 1u);
  const json& rev = revisions.body["data"][0];
  EXPECT_EQ(rev["reason"], "فصل الهاتف");
  EXPECT_EQ(rev["old_header"]["description"], "إيجار أيلول");
  EXPECT_EQ(rev["new_lines"].size(), 3u);
  // Only header fields are listed here. The lines changed as well, from two to three, but they are
  // kept in full under the line snapshots.
  EXPECT_EQ(rev["changed_fields"], json::parse(R"(["entry_date","description"])"));
  EXPECT_EQ(get("journal-entries/" + id).body["revision_count"], 1);

  // A reversal is a new entry with the next number; the original stays in the journal and is only
  // marked as reversed.
  auto reversed = post("journal-entries/" + id + "/reverse", json::object());
  ASSERT_EQ(reversed.status, 200) << reversed.raw.body;
  EXPECT_EQ(reversed.body["entry_number"], 2);
  EXPECT_EQ(post("journal-entries/" + id + "/reverse", json::object()).body["reason"], "ALREADY_REVERSED");
  // A reversal cannot itself be reversed, so an entry and its reversal always stay a closed pair.
  EXPECT_EQ(post("journal-entries/" + reversed.body["entry_id"].get<std::string>() + "/reverse", json::object())
                .body["reason"],
            "REVERSAL_ENTRY");
  const json after = get("journal-entries/" + id).body;
  EXPECT_EQ(after["status"], "reversed");
  EXPECT_EQ(after["can_edit"], false);
  // The reversal must mirror the edited lines and not the first version: rent carries 250 after
  // the edit, so undoing the original 300 would leave -50.
  EXPECT_EQ(account("5400")["current_balance"], 0);
  EXPECT_EQ(account("1110-01")["current_balance"], 0);
  expect_kept_figures_match();
}

// Setup has to come before the closing, because afterwards nothing dated up to 30 June can be
// written.
TEST_F(journal, a_write_in_a_closed_period_is_refused_and_changes_nothing) {
  fund("1110-01", 1000);
  const std::string cash = account_id("1110-01"), rent = account_id("5400");
  add_customer("عميل مقفل");
  // Posted while May is still open, so that there is an entry inside the closed period to try to
  // move out of it.
  auto earlier = post("journal-entries",
                      {{"id", new_uuid()},
                       {"entry_date", "2026-05-01"},
                       {"description", "قبل الإقفال"},
                       {"lines", {{{"account_id", rent}, {"debit", 7}}, {{"account_id", cash}, {"credit", 7}}}}});
  ASSERT_EQ(earlier.status, 201);
  const json earlier_entry = get("journal-entries/" + earlier.body["entry_id"].get<std::string>()).body;
  close_books_through("2026-06-30");
  // Baselines for the end of the test, where every refused write must have left them as they are.
  const json before = trial_balance();
  const auto entries_before = get("journal-entries").body["total"];

  // The bank is added after the baselines and must not disturb them. It serves only as the target
  // of the transfer below.
  const std::string bank = add_bank("بنك الإقفال");
  struct row {
    std::string method, rel;
    json body;
  };
  // The first row is dated on the closing day itself, which counts as closed. The customer row is
  // locked because of its opening balance date alone. The last row moves an entry from May to an
  // open day in September and is still refused, since that would change the closed month it
  // leaves.
  const row writes[] = {
      {"POST",
       "journal-entries",
       {{"id", new_uuid()},
        {"entry_date", "2026-06-30"},
        {"description", "في المقفل"},
        {"lines", {{{"account_id", rent}, {"debit", 5}}, {{"account_id", cash}, {"credit", 5}}}}}},
      {"POST",
       "opening-balances/entries",
       {{"id", new_uuid()}, {"account_code", "1210"}, {"amount", 50}, {"side", "debit"}, {"entry_date", "2026-01-15"}}},
      {"POST",
       "treasury/transfers",
       {{"id", new_uuid()},
        {"date", "2026-03-01"},
        {"from_account_id", cash_box()["id"]},
        {"to_account_id", bank},
        {"amount", 10}}},
      {"POST",
       "customers",
       {{"id", new_uuid()}, {"name", "عميل قديم"}, {"opening_balance", 20}, {"opening_balance_date", "2026-02-01"}}},
      {"PATCH",
       "journal-entries/" + earlier_entry["id"].get<std::string>(),
       {{"entry_date", "2026-09-01"},
        {"description", "نقل"},
        {"reason", "تصحيح التاريخ"},
        {"expected_updated_at", earlier_entry["updated_at"]},
        {"lines", {{{"account_id", rent}, {"debit", 7}}, {{"account_id", cash}, {"credit", 7}}}}}},
  };
  for (const auto& w : writes) {
    auto res = t.call(w.method, path(w.rel), w.body, bearer(tokens["owner"]));
    EXPECT_EQ(res.status, 409) << w.rel << " " << res.raw.body;
    EXPECT_EQ(res.body["code"], "business_rule") << w.rel;
    EXPECT_EQ(res.body["reason"], "PERIOD_LOCKED") << w.rel;
    // The message states the closing date as day/month/year, unlike the ISO dates in the requests.
    EXPECT_NE(res.body["detail_ar"].get<std::string>().find("30/06/2026"), std::string::npos) << w.rel;
  }
  // The customer refused for its old opening balance must be absent altogether, and not saved
  // without the balance, which the customer count below confirms.
  EXPECT_EQ(trial_balance(), before);
  EXPECT_EQ(get("journal-entries").body["total"], entries_before);
  auto customers = get("customers");
  EXPECT_EQ(customers.body["total"], 1) << customers.raw.body;  // only the one made before

  // One locked date is enough to lock the answer. The list mixes an open day, the closing day and
  // an impossible month, and the message is about the closing day.
  auto lock = get("period-lock?dates=2026-09-01,2026-06-30,2026-13-01");
  EXPECT_EQ(lock.body["locked"], true);
  EXPECT_EQ(lock.body["closed_through"], "2026-06-30");
  EXPECT_EQ(lock.body["message_ar"],
            "التاريخ 30/06/2026 داخل سنة مالية مقفلة (الدفاتر مقفلة حتى 30/06/2026). اختر تاريخاً بعدها، أو اطلب من "
            "المالك إعادة فتح السنة.");
  // 1 July is the first open day. The second value lacks its leading zeros and is not read as a
  // date; taken as 1 June it would make the answer locked.
  EXPECT_EQ(get("period-lock?dates=2026-07-01,2026-6-1").body["locked"], false);
  EXPECT_EQ(get("period-lock?dates=2026-06-01", "cashier").status, 200);  // every form checks its dates
}

// An opening balance is entered with one side only. The server adds the opposite line on 3200, so
// the entry balances without the user naming that account.
TEST_F(journal, opening_balances_post_against_3200_and_a_cancel_reverses_them) {
  auto made = post("opening-balances/entries", {{"id", new_uuid()},
                                                {"account_code", "1210"},
                                                {"amount", 2500},
                                                {"side", "debit"},
                                                {"entry_date", "2026-01-01"}});
  ASSERT_EQ(made.status, 201) << made.raw.body;
  EXPECT_EQ(made.body["reference"], "OB-0001");
  struct row {
    std::string code, message;
  };
  // 3200 would be posted against itself, 1130 needs a customer that this form does not ask for,
  // 1000 is a header and 9999 does not exist.
  const row refused[] = {{"3200", "اختر حساباً غير حساب الأرصدة الافتتاحية"},
                         {"1130", "الرصيد لكل عميل: سجّله من صفحة العميل"},
                         {"1000", "حساب رئيسي (تجميعي) — اختر حساباً فرعياً"},
                         {"9999", "اختر الحساب"}};
  for (const auto& r : refused) {
    auto res = post("opening-balances/entries",
                    {{"account_code", r.code}, {"amount", 1}, {"side", "debit"}, {"entry_date", "2026-01-01"}});
    EXPECT_EQ(res.status, 422) << r.code;
    EXPECT_EQ(res.body["fields"][0]["message"], r.message) << r.code;
  }
  auto page = get("opening-balances");
  ASSERT_EQ(page.body["entries"].size(), 1u);
  // The second line is the one the server added.
  EXPECT_EQ(page.body["entries"][0]["lines"][1]["account_code"], "3200");
  // The balance shown on an account is debit less credit, so 2500 credited here reads as -2500
  // even though equity grows on the credit side. The ledger, in contrast, states its balance on
  // the account's natural side.
  EXPECT_EQ(account("3200")["current_balance"], -2500);

  // Closing comes after the entry is made, so its day, 1 January, is locked by the time it is
  // cancelled.
  close_books_through("2026-03-31");
  const std::string id = made.body["entry_id"];
  // The short reason is refused and cancels nothing; the longer one in the next call goes through.
  EXPECT_EQ(post("opening-balances/entries/" + id + "/cancel", {{"reason", "خطأ"}}).status, 422);
  auto cancelled = post("opening-balances/entries/" + id + "/cancel", {{"reason", "سُجّل بالخطأ"}});
  ASSERT_EQ(cancelled.status, 200) << cancelled.raw.body;
  // Cancelling twice is harmless: the second call reports the reversal already made, with the same
  // number, and does not post another.
  auto again = post("opening-balances/entries/" + id + "/cancel", {{"reason", "سُجّل بالخطأ"}});
  EXPECT_EQ(again.body["already_saved"], true);
  EXPECT_EQ(again.body["entry_number"], cancelled.body["entry_number"]);
  page = get("opening-balances");
  EXPECT_EQ(page.body["entries"][0]["cancelled"], true);
  // The entry's day is closed: the reversal is dated today.
  EXPECT_EQ(page.body["entries"][0]["cancelled_on"], "2026-09-21");
  // The two entries cancel out, even though they lie in different periods.
  EXPECT_EQ(account("3200")["current_balance"], 0);
}

TEST_F(journal, roles_reach_the_books_as_the_role_table_says) {
  const json body{
      {"entry_date", "2026-09-10"},
      {"description", "صلاحيات"},
      {"lines",
       {{{"account_id", account_id("5400")}, {"debit", 1}}, {{"account_id", account_id("1110-01")}, {"credit", 1}}}}};
  // The last three numbers are the expected status of reading the accounts, posting an entry and
  // reading the trial balance, in the order in which the loop makes the calls.
  struct row {
    std::string role;
    int read_accounts, post_entry, trial_balance;
  };
  // Reading and posting are separate rights: the auditor sees everything here but posts nothing.
  // The viewer gets the trial balance without the chart, so access to a report does not follow
  // from access to the accounts.
  const row rows[] = {
      {"owner", 200, 201, 200},   {"admin", 200, 201, 200},       {"accountant", 200, 201, 200},
      {"auditor", 200, 403, 200}, {"sales", 403, 403, 403},       {"cashier", 403, 403, 403},
      {"viewer", 403, 403, 200},  {"storekeeper", 403, 403, 403},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(get("accounts", r.role).status, r.read_accounts) << r.role;
    // Each role posts under a new id. A repeated id could be answered as a replay of an earlier
    // post and would say nothing about the role.
    json b = body;
    b["id"] = new_uuid();
    EXPECT_EQ(post("journal-entries", b, r.role).status, r.post_entry) << r.role;
    EXPECT_EQ(get("reports/trial-balance", r.role).status, r.trial_balance) << r.role;
  }
  // Another company's records read as missing.
  const std::string entry = get("journal-entries?limit=1").body["data"][0]["id"];
  for (const std::string& rel : {"journal-entries/" + entry, "accounts/" + account_id("1130") + "/ledger"}) {
    // The id is real but belongs to another company, so the lookup has to be limited to the
    // company in the path.
    EXPECT_EQ(t.call("GET", "/v1/companies/" + other + "/" + rel, nullptr, bearer(tokens["outsider"])).status, 404)
        << rel;
    // Here the path names the company that owns the record, but the caller is not a member. The
    // answer is 404 and not 403, so it does not reveal that the company exists.
    EXPECT_EQ(t.call("GET", path(rel), nullptr, bearer(tokens["outsider"])).status, 404) << rel;
  }
}

TEST_F(journal, the_ledger_runs_its_balance_on_the_natural_side) {
  const std::string cash = account_id("1110-01"), sales = account_id("4100");
  fund("1110-01", 100);
  // The two sales, 40 in February and 60.5 in March, lie on either side of the date from which the
  // ledger is read.
  for (const auto& [date, amount] :
       std::vector<std::pair<std::string, double>>{{"2026-02-01", 40}, {"2026-03-01", 60.5}})
    ASSERT_EQ(
        post("journal-entries",
             {{"id", new_uuid()},
              {"entry_date", date},
              {"description", "بيع نقدي"},
              {"lines", {{{"account_id", cash}, {"debit", amount}}, {{"account_id", sales}, {"credit", amount}}}}})
            .status,
        201);
  // Starting on 15 February puts the first sale into the opening balance and leaves one line in
  // the period: 40 + 60.5 = 100.5.
  auto ledger = get("accounts/" + sales + "/ledger?from=2026-02-15&to=2026-12-31");
  ASSERT_EQ(ledger.status, 200) << ledger.raw.body;
  EXPECT_EQ(ledger.body["opening_balance"], 40);  // revenue: credit is its natural side
  EXPECT_EQ(ledger.body["lines"].size(), 1u);
  EXPECT_EQ(ledger.body["lines"][0]["running_balance"], 100.5);
  EXPECT_EQ(ledger.body["closing_balance"], 100.5);
  auto header = get("accounts/" + account_id("1110") + "/ledger?from=2026-01-01&to=2026-12-31");
  EXPECT_EQ(header.body["closing_balance"], 200.5);  // the cash header with its boxes
  // A range that ends before it starts is refused and not answered with an empty ledger.
  EXPECT_EQ(get("accounts/" + sales + "/ledger?from=2026-05-01&to=2026-01-01").status, 422);

  const json tb = trial_balance();
  EXPECT_EQ(tb["total_debit"], tb["total_credit"]);
  // The debits are the cash received: 100 of funding + 40 + 60.5 = 200.5.
  EXPECT_EQ(tb["total_debit"], 200.5);
  // At the end of January only the funding has been posted, so the report must leave out the later
  // sales.
  EXPECT_EQ(trial_balance("2026-01-31")["total_debit"], 100);
}

}  // namespace
}  // namespace qalamor::server::testing
