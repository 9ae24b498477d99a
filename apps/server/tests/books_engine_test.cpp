// The pieces of the books that need no pipeline: amounts and quantities as exact integers,
// document number formats, amounts in words and the posting rules; then a document whose
// posting fails half-way, which must leave nothing behind.
#include <gtest/gtest.h>

#include "books/numbering.hpp"
#include "books/posting_rules.hpp"
#include "db/journal_repository.hpp"
#include "db/stock_repository.hpp"
#include "domain/amount_in_words.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"
#include "domain/number_format.hpp"
#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

// Amounts are held as integers of one thousandth, so 12.345 becomes 12345. An input that cannot be
// held exactly gives nullopt and is not rounded.
TEST(books_money, amounts_are_read_as_exact_thousandths) {
  struct row {
    json in;
    std::optional<std::int64_t> want;
  };
  // The sum 0.1 + 0.2 is slightly off 0.3 as a double and must still read as 300, while 1.0005 has
  // a real fourth decimal and is refused. "1.2300" passes because its extra digit is zero. The
  // last row before "-" is the largest amount in the table that is accepted; 1e13 is already too
  // large.
  const row rows[] = {
      {12.345, 12345},
      {"12.345", 12345},
      {7, 7000},
      {-0.001, -1},
      {0.1 + 0.2, 300},
      {"1.2300", 1230},
      {" 5", std::nullopt},
      {1.0005, std::nullopt},
      {"1.0005", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {true, std::nullopt},
      {nullptr, std::nullopt},
      {1e13, std::nullopt},
      {999999999999.999, 999999999999999},
      {"-", std::nullopt},
      {".5", 500},
  };
  for (const auto& r : rows) EXPECT_EQ(domain::thousandths_of(r.in), r.want) << r.in.dump();
  // Whole amounts are written as integers, without ".0", and fractions keep only the digits they
  // need.
  EXPECT_EQ(domain::thousandths_json(12000).dump(), "12");
  EXPECT_EQ(domain::thousandths_json(12345).dump(), "12.345");
  // The whole part of -0.005 is zero and has no sign of its own, so this row checks that the minus
  // is not lost.
  EXPECT_EQ(domain::thousandths_text(-5), "-0.005");
  EXPECT_EQ(domain::value_of(2500, 1333), 3333);  // 2.5 × 1.333 = 3.3325, half away from zero
  // Both factors are in thousandths, so their product is divided by 1000 once: -2500 × 1333 =
  // -3332500, then -3332.5, which rounds away from zero to -3333 and mirrors the positive case.
  EXPECT_EQ(domain::value_of(-2500, 1333), -3333);
  EXPECT_EQ(domain::round_div(5, 2), 3);
}

// The date supplies the year and month tokens, and the sequence is passed in, so these checks need
// no stored counter.
TEST(books_numbering, formats_replace_each_token_once_in_order) {
  const auto sep_2026 = *domain::parse_iso_date("2026-09-05");
  struct row {
    std::string format;
    std::int64_t sequence;
    std::string want;
  };
  // {SEQ} pads to four digits and {SEQ3} to three, so 42 becomes 042. Padding is a minimum width:
  // 123456 in {SEQ4} keeps all six digits. A repeated token is replaced the first time only and
  // then stays as typed, and a format without tokens comes back unchanged.
  const row rows[] = {
      {"INV-{YYYY}-{SEQ}", 7, "INV-2026-0007"}, {"{SEQ}-{SEQ}", 7, "0007-{SEQ}"}, {"{YY}{MM}/{SEQ3}", 42, "2609/042"},
      {"{MMM}-{SEQ5}", 12345, "SEP-12345"},     {"R{SEQ4}", 123456, "R123456"},   {"plain", 1, "plain"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(domain::format_document_number(r.format, r.sequence, sep_2026), r.want) << r.format;
  // The sized form counts as a sequence token as well; a year alone does not, since it would give
  // every document of that year the same number.
  EXPECT_TRUE(domain::has_sequence_token("A{SEQ3}"));
  EXPECT_FALSE(domain::has_sequence_token("A-{YYYY}"));
}

TEST(books_words, amounts_read_in_arabic) {
  struct row {
    std::int64_t thousandths;
    std::string currency, want;
  };
  // 500 thousandths of a dinar are 500 fils, and the zero dinars are left out; only a total of
  // zero is spelled as zero. The franc has two decimals, so 12500 reads as 12 and 50/100. The
  // unknown code XXX is worded as dinars.
  const row rows[] = {
      {0, "JOD", "فقط صفر دينار أردني لا غير"},
      {500, "JOD", "فقط خمسمئة فلس لا غير"},
      {1250500, "JOD", "فقط ألف ومئتان وخمسون دينار أردني وخمسمئة فلس لا غير"},
      {12500, "CHF", "فقط اثنا عشر فرنك سويسري و50/100 فرنك سويسري لا غير"},
      {12500, "XXX", "فقط اثنا عشر دينار أردني وخمسمئة فلس لا غير"},
  };
  for (const auto& r : rows) EXPECT_EQ(domain::amount_in_words(r.thousandths, r.currency), r.want) << r.thousandths;
  // Arabic changes the word for thousand with the count: a dual for 2000, a dual without its final
  // letter for 200000, a plural for 3000 and a singular again for 11000. Units come before tens in
  // 21.
  EXPECT_EQ(domain::number_in_words(2000), "ألفان");
  EXPECT_EQ(domain::number_in_words(200000), "مئتا ألف");
  EXPECT_EQ(domain::number_in_words(3000), "ثلاثة آلاف");
  EXPECT_EQ(domain::number_in_words(11000), "أحد عشر ألف");
  EXPECT_EQ(domain::number_in_words(21), "واحد وعشرون");
}

// One line as `account debit credit party`, where account is a code or "id:<id>".
std::vector<std::string> lines_of(const books::posting& p) {
  std::vector<std::string> out;
  for (const auto& l : p.lines) {
    // Lines with nothing on either side are left out, so the expected lists below do not depend on
    // whether a rule emits an empty tax line, as for the group taxed at 0 %.
    if (l.debit == 0 && l.credit == 0) continue;
    std::string party = l.customer_id ? " c:" + *l.customer_id : l.supplier_id ? " s:" + *l.supplier_id : "";
    // A line names its account by id or by code. The id wins when it is set, and the prefix keeps
    // the two apart in the expected text.
    out.push_back((l.account_id.empty() ? l.account_code : "id:" + l.account_id) + " " + std::to_string(l.debit) + " " +
                  std::to_string(l.credit) + party);
  }
  return out;
}

TEST(books_rules, every_document_kind_states_balanced_lines) {
  // On account there is no box, so the party account takes the total; in cash, the named box takes
  // it.
  const books::settlement on_account{"credit", std::nullopt}, cash{"cash", std::string("box")};
  // Each group is a rate, a net amount and its tax, in thousandths. The total is 10000 + 2500 +
  // 1600 = 14100, the debit in both invoice rows.
  const std::vector<books::tax_group> groups{{16, 10000, 1600}, {0, 2500, 0}};
  struct row {
    std::string kind;
    books::posting p;
    std::vector<std::string> want;
  };
  // An invoice credits revenue once per tax group, and a credit note or purchase return swaps the
  // sides. The transfer takes its fee from the sending box, 3000 + 25 = 3025. VAT that cannot be
  // recovered joins the cost of the expense, 1000 + 160 = 1160, with no tax line.
  const row rows[] = {
      {"invoice on account",
       books::sales_invoice_posting({"i1", "INV-1", "2026-09-01", "", std::string("cu"), on_account, groups}),
       {"1130 14100 0 c:cu", "4100 0 10000", "4100 0 2500", "2120 0 1600"}},
      {"cash invoice",
       books::sales_invoice_posting({"i2", "INV-2", "2026-09-01", "", std::nullopt, cash, groups}),
       {"id:box 14100 0", "4100 0 10000", "4100 0 2500", "2120 0 1600"}},
      {"credit note",
       books::credit_note_posting({"n1", "CN-1", "2026-09-01", "", std::string("cu"), on_account, {{16, 1000, 160}}}),
       {"4110 1000 0", "2120 160 0", "1130 0 1160 c:cu"}},
      {"receipt",
       books::customer_receipt_posting({"r1", "RV-1", "2026-09-01", "", "cu", "box", 5000}),
       {"id:box 5000 0", "1130 0 5000 c:cu"}},
      {"opening balance",
       books::opening_balance_posting({"o1", "OB-1", "2026-01-01", "", "", "1210", 700, "debit"}),
       {"1210 700 0", "3200 0 700"}},
      {"supplier opening",
       books::opening_balance_posting({"o2", "OB-2", "2026-01-01", "", "", "2110", 900, "credit", std::nullopt,
                                       std::string("su"), "supplier_opening"}),
       {"2110 0 900 s:su", "3200 900 0"}},
      {"transfer with fee",
       books::treasury_transfer_posting({"t1", "TRF-1", "2026-09-01", "", "box", "bank", 3000, 25}),
       {"id:bank 3000 0", "5500 25 0", "id:box 0 3025"}},
      {"purchase on account",
       books::purchase_posting({"p1", "PUR-1", "2026-09-01", "", std::string("su"), on_account, 2000, 320}),
       {"5100 2000 0", "1160 320 0", "2110 0 2320 s:su"}},
      {"purchase return",
       books::purchase_posting({"p2", "PUR-2", "2026-09-01", "", std::string("su"), on_account, 500, 80, true, true}),
       {"2110 580 0 s:su", "5110 0 500", "1160 0 80"}},
      {"expense paid, VAT not recoverable",
       books::expense_posting({"e1", "EXP-1", "2026-09-01", "", "rent", std::nullopt, cash, 1000, 160, false}),
       {"id:rent 1160 0", "id:box 0 1160"}},
      {"supplier payment",
       books::supplier_payment_posting({"v1", "PV-1", "2026-09-01", "", "su", "box", 400}),
       {"2110 400 0 s:su", "id:box 0 400"}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(lines_of(r.p), r.want) << r.kind;
    // The sums use the posting itself and not its text form, so a line hidden by the filter could
    // not disguise an imbalance.
    std::int64_t debit = 0, credit = 0;
    for (const auto& l : r.p.lines) {
      debit += l.debit;
      credit += l.credit;
    }
    EXPECT_EQ(debit, credit) << r.kind;
    EXPECT_TRUE(r.p.is_auto) << r.kind;
  }
}

using half_way = books_test;

// The order of the lines is what makes this test work: tea can be delivered and rice cannot, so
// the refusal comes after part of the work is done and everything before it must be rolled back.
TEST_F(half_way, a_refused_stock_movement_leaves_no_document_entry_number_or_movement) {
  const std::string warehouse = main_warehouse();
  const std::string customer = add_customer("عميل التجربة");
  // Rice is created but never stocked, while tea gets 10 units.
  const std::string tea = add_good("شاي", 3), rice = add_good("أرز", 6);
  ASSERT_EQ(opening_stock(tea, warehouse, 10, 2).status, 201);
  // The baselines are taken after the opening stock, so whatever that recorded is part of them.
  const json before = trial_balance();
  const auto movements_before = get("stock-movements").body["total"];
  const auto entries_before = get("journal-entries").body["total"];

  // The first line moves tea out, the entry is already written, then rice has no stock.
  auto refused = invoice({{{"product_id", tea}, {"quantity", 2}, {"unit_price", 3}, {"tax_rate", 16}},
                          {{"product_id", rice}, {"quantity", 1}, {"unit_price", 6}, {"tax_rate", 16}}},
                         customer, warehouse);
  EXPECT_EQ(refused.status, 409) << refused.raw.body;
  EXPECT_EQ(refused.body["reason"], "INSUFFICIENT_STOCK");
  EXPECT_EQ(trial_balance(), before);
  EXPECT_EQ(get("stock-movements").body["total"], movements_before);
  EXPECT_EQ(get("journal-entries").body["total"], entries_before);
  EXPECT_EQ(get("products/" + tea).body["stock_qty"], 10);
  EXPECT_EQ(get("customers/" + customer).body["balance"], 0);
  // The number is drawn in the same transaction as the document, so the rollback gives it back.
  EXPECT_EQ(get("settings/numbering").body["invoice"]["next"], 1);
  // Reads the movements straight from the repository, past the API. The callback ends in a
  // rollback because it has nothing to keep, and it uses EXPECT because ASSERT cannot return from
  // a lambda with a result type.
  auto rows = t.stack().store().transact(db::tx_mode::read, [&](db::connection& c) -> result<db::tx_end> {
    auto made = db::stock_repository(c).for_reference(company, "invoice", refused.body.value("id", ""));
    EXPECT_TRUE(made && made->empty());
    return db::tx_end::rollback;
  });
  ASSERT_TRUE(rows);

  // The same sale without the rice takes the number the refused one did not use.
  auto sold =
      invoice({{{"product_id", tea}, {"quantity", 2}, {"unit_price", 3}, {"tax_rate", 16}}}, customer, warehouse);
  ASSERT_EQ(sold.status, 201) << sold.raw.body;
  EXPECT_EQ(sold.body["invoice_reference"], "INV-2026-0001");
  // 2 × 3 = 6, plus 16 % tax of 0.96.
  EXPECT_EQ(get("customers/" + customer).body["balance"], 6.96);
}

TEST_F(half_way, a_posting_naming_a_missing_account_writes_nothing) {
  // A company whose chart lacks 2120: the sale cannot post its VAT line.
  const std::string vat = account_id("2120");
  books_write([&](books::context& ctx) {
    // Renaming keeps the row and its id but breaks the lookup by code, which is how the sales rule
    // names its VAT account.
    auto r = ctx.db.execute("UPDATE accounts SET code = '2120-old' WHERE id = $1", {vat});
    ASSERT_TRUE(r);
  });
  const std::string customer = add_customer("عميل");
  auto refused = invoice({{{"quantity", 1}, {"unit_price", 10}, {"tax_rate", 16}}}, customer);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.body["reason"], "ACCOUNT_MISSING");
  // The answer names the missing code, so the user can tell which account to restore.
  EXPECT_EQ(refused.body["account_code"], "2120");
  EXPECT_EQ(get("journal-entries").body["total"], 0);
  EXPECT_EQ(get("settings/numbering").body["invoice"]["next"], 1);
}

}  // namespace
}  // namespace qalamor::server::testing
