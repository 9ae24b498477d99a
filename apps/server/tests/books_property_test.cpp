// Random sequences of documents (sales on account and for cash, cancels, credit notes with
// and without returned goods, receipts, stock adjustments, manual entries and their
// reversals, and retries of what succeeded), seeded and reproducible, checked against a
// plain model: the trial balance balances to the fils, each customer's balance is the sum
// of their open documents, each stock quantity is the sum of its movements, and every
// numbered series runs 1, 2, 3, ... without gaps or repeats.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "db/stock_repository.hpp"
#include "domain/money.hpp"
#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

// Scales an amount or a quantity from the API to whole thousandths. It rounds instead of
// truncating because a decimal such as 1.005 has no exact double and could otherwise land one unit
// short.
std::int64_t fils(const json& v) { return std::llround(v.get<double>() * 1000); }

// Each operation posts to the server, asserts the answer, and only then moves the model, so a
// refused request leaves the model as it was. Money and quantities are kept as integers in
// thousandths, which lets check_all compare for equality without a tolerance.
class books_property : public books_test {
 protected:
  void SetUp() override {
    books_test::SetUp();
    warehouses = {main_warehouse(), post("warehouses", {{"name_ar", "مستودع إربد"}}).body["id"]};
    treasury = {cash_box()["id"], add_bank("بنك العمليات")};
    fund("1110-01", 5000);
    for (int i = 0; i < 4; ++i) customers.push_back(add_customer("عميل " + std::to_string(i + 1)));
    for (int i = 0; i < 5; ++i) {
      goods.push_back(add_good("صنف " + std::to_string(i + 1), 2 + i));
      for (const auto& w : warehouses) {
        // Opening quantity 20 is 20000 in the model's thousandths. Seeding every good in both
        // warehouses also means later lookups with stock[...] find an existing entry.
        ASSERT_EQ(opening_stock(goods.back(), w, 20, 1 + i).status, 201);
        stock[{goods.back(), w}] = 20000;
      }
    }
    // The service stays out of goods, so adjust never picks it and the stock map has no entry for
    // it.
    service = post("products",
                   {{"name_ar", "توصيل"}, {"name", "Delivery"}, {"type", "service"}, {"price", 1.5}, {"tax_rate", 16}})
                  .body["id"];
    // Customers start with an explicit zero, so check_all also verifies those who never took part
    // in a document.
    for (const auto& c : customers) debt[c] = 0;
  }

  struct sold_line {
    std::string product;
    std::int64_t quantity;
  };
  // The model's copy of an accepted invoice. The total is in fils, and lines holds goods only,
  // since a service moves no stock.
  struct invoice_doc {
    std::string id, customer, warehouse;
    bool on_account = true, cancelled = false;
    std::int64_t total = 0;
    std::vector<sold_line> lines;
    // Quantity already taken back by credit notes, by product, which credit uses to avoid
    // returning more than was sold.
    std::map<std::string, std::int64_t> returned;
  };

  // Both ends are included. Every random choice draws from the one generator, so adding, removing
  // or reordering a draw changes the whole sequence that follows for a seed.
  std::int64_t pick(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
  }
  // The vector must not be empty: the upper bound would be -1, below the lower one, which the
  // distribution does not allow.
  template <class T>
  const T& any(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(pick(0, static_cast<std::int64_t>(v.size()) - 1))];
  }

  void sell() {
    json lines = json::array();
    const int n = static_cast<int>(pick(1, 3));
    const std::string warehouse = any(warehouses);
    // Demand is summed by product because two lines may name the same good: 3 and 2.5 units on
    // separate lines need 5.5 in stock together.
    std::map<std::string, std::int64_t> wanted;
    std::int64_t total = 0;
    std::vector<sold_line> sold;
    for (int i = 0; i < n; ++i) {
      const bool is_service = pick(0, 5) == 0;
      const std::string product = is_service ? service : any(goods);
      // Gives 500 to 4000 thousandths, that is 0.5 to 4 units.
      const std::int64_t quantity = pick(1, 8) * 500;  // half units
      const std::int64_t price = pick(100, 20000);     // fils
      const std::int64_t rate = std::vector<std::int64_t>{0, 4, 16}[static_cast<std::size_t>(pick(0, 2))];
      lines.push_back({{"product_id", product},
                       {"quantity", domain::thousandths_json(quantity)},
                       {"unit_price", domain::thousandths_json(price)},
                       {"tax_rate", rate}});
      // Tax is rounded on each line before summing, so the totals agree only if the server does
      // likewise. A net of 1250 fils at 16 gives 20000 / 100 = 200 of tax and adds 1450.
      const std::int64_t net = domain::value_of(quantity, price);
      total += net + domain::round_div(static_cast<__int128>(net) * rate, 100);
      if (!is_service) {
        wanted[product] += quantity;
        sold.push_back({product, quantity});
      }
    }
    bool enough = true;
    // The outcome is predicted from the model before the answer is read, so a wrong refusal fails
    // the test just as a wrong acceptance does.
    for (const auto& [p, q] : wanted) enough = enough && stock[{p, warehouse}] >= q;
    const bool on_account = pick(0, 9) < 7;
    const std::string customer = any(customers);
    json body{{"id", new_uuid()},
              {"payment_type", on_account ? "credit" : "cash"},
              {"lines", lines},
              {"warehouse_id", warehouse},
              {"customer_id", customer}};
    if (!on_account) body["cash_account_id"] = any(treasury);
    auto res = post("test/invoices", body);
    // A refused sale records no reference. If the server used up a number for it, the next
    // accepted invoice would break the sequence tested in check_all.
    if (!enough) {
      ASSERT_EQ(res.status, 409) << res.raw.body;
      ASSERT_EQ(res.body["reason"], "INSUFFICIENT_STOCK");
      return;
    }
    ASSERT_EQ(res.status, 201) << res.raw.body;
    ASSERT_EQ(fils(res.body["total"]), total);
    invoice_refs.push_back(res.body["invoice_reference"]);
    for (const auto& [p, q] : wanted) stock[{p, warehouse}] -= q;
    // A cash sale names a customer too but leaves their debt unchanged.
    if (on_account) debt[customer] += total;
    invoices.push_back({body["id"], customer, warehouse, on_account, false, total, sold, {}});
    last_create = {"test/invoices", body, res.body};
  }

  // Returns a pointer into invoices, or null when nothing qualifies. Use it before the next sell,
  // whose push_back may reallocate the vector and leave the pointer dangling.
  invoice_doc* open_invoice(bool on_account_only) {
    std::vector<invoice_doc*> open;
    for (auto& i : invoices)
      if (!i.cancelled && (!on_account_only || i.on_account)) open.push_back(&i);
    return open.empty() ? nullptr : any(open);
  }

  void cancel() {
    invoice_doc* inv = open_invoice(false);
    if (!inv) return;
    auto res = post("test/invoices/" + inv->id + "/cancel", json::object());
    ASSERT_EQ(res.status, 200) << res.raw.body;
    // Takes the invoice out of later open_invoice picks, so it is neither cancelled again nor
    // credited afterwards.
    inv->cancelled = true;
    if (inv->on_account) debt[inv->customer] -= inv->total;
    for (const auto& l : inv->lines) stock[{l.product, inv->warehouse}] += l.quantity;
  }

  // Credits an open invoice on account, with goods coming back in some cases. The debt falls by
  // the total the server answered, so this step checks that the balance follows the note, not how
  // the note's total was worked out.
  void credit() {
    invoice_doc* inv = open_invoice(true);
    if (!inv) return;
    json line{{"quantity", 1}, {"unit_price", domain::thousandths_json(pick(100, 3000))}, {"tax_rate", 16}};
    json body{{"id", new_uuid()}, {"warehouse_id", inv->warehouse}};
    std::optional<sold_line> back;
    if (!inv->lines.empty() && pick(0, 1) == 0) {
      const auto& l = any(inv->lines);
      // Returns go in steps of 500. A line of 1000 allows one return, then a second, and then left
      // is 0 and the note carries no goods.
      const std::int64_t left = l.quantity - inv->returned[l.product];
      if (left >= 500) {
        back = sold_line{l.product, 500};
        line["product_id"] = l.product;
        // The same half unit as the 500 thousandths held in back; the two must change together.
        line["quantity"] = 0.5;
        body["restock"] = true;
      }
    }
    body["lines"] = json::array({line});
    auto res = post("test/invoices/" + inv->id + "/credit-notes", body);
    ASSERT_EQ(res.status, 201) << res.raw.body;
    credit_refs.push_back(res.body["invoice_reference"]);
    debt[inv->customer] -= fils(res.body["total"]);
    if (back) {
      stock[{back->product, inv->warehouse}] += back->quantity;
      inv->returned[back->product] += back->quantity;
    }
    last_create = {"test/invoices/" + inv->id + "/credit-notes", body, res.body};
  }

  // The amount is drawn without regard to what the customer owes, so a debt can go below zero and
  // the server must carry the same negative balance.
  void receive() {
    const std::string customer = any(customers);
    const std::int64_t amount = pick(1000, 60000);
    json body{{"id", new_uuid()},
              {"customer_id", customer},
              {"amount", domain::thousandths_json(amount)},
              {"cash_account_id", any(treasury)}};
    auto res = post("test/receipts", body);
    ASSERT_EQ(res.status, 201) << res.raw.body;
    receipt_refs.push_back(res.body["voucher_reference"]);
    debt[customer] -= amount;
    last_create = {"test/receipts", body, res.body};
  }

  void adjust() {
    const std::string product = any(goods), warehouse = any(warehouses);
    const std::string direction = std::vector<std::string>{"in", "out", "count"}[static_cast<std::size_t>(pick(0, 2))];
    // Steps of a quarter unit, up to 3 units. Only a count may be zero, meaning that nothing was
    // found on the shelf.
    const std::int64_t quantity = pick(direction == "count" ? 0 : 1, 12) * 250;
    json body{{"id", new_uuid()},
              {"warehouse_id", warehouse},
              {"product_id", product},
              {"direction", direction},
              {"quantity", domain::thousandths_json(quantity)}};
    auto res = post("inventory/adjustments", body);
    std::int64_t& held = stock[{product, warehouse}];
    // Taking out exactly what is held is allowed and leaves zero; one step more must be refused.
    if (direction == "out" && quantity > held) {
      ASSERT_EQ(res.status, 409) << res.raw.body;
      return;
    }
    ASSERT_EQ(res.status, 201) << res.raw.body;
    // With 5000 held and a quantity of 750, "in" gives 5750, "out" gives 4250 and "count" replaces
    // the figure with 750.
    held = direction == "in" ? held + quantity : direction == "out" ? held - quantity : quantity;
    ASSERT_EQ(fils(res.body["quantity_after"]), held);
    last_create = {"inventory/adjustments", body, res.body};
  }

  void manual() {
    const std::int64_t amount = pick(1, 40000);
    const bool with_customer = pick(0, 1) == 0;
    const std::string customer = any(customers);
    // The first form debits the receivable account in a customer's name and so raises their debt;
    // the second touches no customer.
    json lines =
        with_customer
            ? json{{{"account_id", receivable}, {"debit", domain::thousandths_json(amount)}, {"customer_id", customer}},
                   {{"account_id", other_income}, {"credit", domain::thousandths_json(amount)}}}
            : json{{{"account_id", rent}, {"debit", domain::thousandths_json(amount)}},
                   {{"account_id", cash}, {"credit", domain::thousandths_json(amount)}}};
    json body{{"id", new_uuid()}, {"entry_date", "2026-09-15"}, {"description", "قيد عشوائي"}, {"lines", lines}};
    auto res = post("journal-entries", body);
    ASSERT_EQ(res.status, 201) << res.raw.body;
    if (with_customer) debt[customer] += amount;
    manual_entries.push_back({res.body["entry_id"], with_customer ? customer : "", with_customer ? amount : 0});
    last_create = {"journal-entries", body, res.body};
  }

  void reverse() {
    if (manual_entries.empty()) return;
    const std::size_t at = static_cast<std::size_t>(pick(0, static_cast<std::int64_t>(manual_entries.size()) - 1));
    // Copied because the erase below would invalidate a reference. Erasing also keeps an entry
    // from being reversed twice.
    const auto e = manual_entries[at];
    manual_entries.erase(manual_entries.begin() + static_cast<std::ptrdiff_t>(at));
    auto res = post("journal-entries/" + e.id + "/reverse", json::object());
    ASSERT_EQ(res.status, 200) << res.raw.body;
    if (!e.customer.empty()) debt[e.customer] -= e.amount;
  }

  // A retried create answers what it answered and changes nothing.
  void retry() {
    if (last_create.rel.empty()) return;
    auto res = post(last_create.rel, last_create.body);
    ASSERT_EQ(res.status, 201) << res.raw.body;
    // The stored answer must come back even if later operations changed the record, for example
    // when the invoice has since been cancelled.
    ASSERT_EQ(res.body, last_create.answer);
    ASSERT_EQ(res.header("Idempotent-Replayed"), "true");
  }

  void check_all(std::uint32_t seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const json tb = trial_balance();
    std::int64_t debit = 0, credit = 0;
    for (const auto& r : tb["rows"]) {
      debit += fils(r["debit"]);
      credit += fils(r["credit"]);
    }
    EXPECT_EQ(debit, credit);
    EXPECT_EQ(fils(tb["total_debit"]), debit);
    EXPECT_EQ(fils(tb["total_credit"]), credit);
    for (const auto& [c, d] : debt) EXPECT_EQ(fils(get("customers/" + c).body["balance"]), d) << c;
    // Compares both the stored level and the sum of movements with the model, so a drift in either
    // one shows. The transaction only reads and ends in a rollback.
    auto read = t.stack().store().transact(db::tx_mode::read, [&](db::connection& conn) -> result<db::tx_end> {
      db::stock_repository repo(conn);
      for (const auto& [key, want] : stock) {
        auto level = repo.level(company, key.first, key.second);
        auto moved = repo.movement_total(company, key.first, key.second);
        EXPECT_TRUE(level && moved);
        EXPECT_EQ(level->value_or(0), want);
        EXPECT_EQ(*moved, want);
      }
      return db::tx_end::rollback;
    });
    EXPECT_TRUE(read);
    // References are held in the order they were issued, so position i must carry number i + 1,
    // padded to four digits: the tenth is 0010. The min keeps the unsigned subtraction from
    // wrapping once a number is longer than four digits.
    const auto consecutive = [](const std::vector<std::string>& refs, const std::string& prefix) {
      for (std::size_t i = 0; i < refs.size(); ++i) {
        std::string n = std::to_string(i + 1);
        EXPECT_EQ(refs[i], prefix + std::string(4 - std::min<std::size_t>(4, n.size()), '0') + n);
      }
    };
    consecutive(invoice_refs, "INV-2026-");
    consecutive(credit_refs, "CN-2026-");
    consecutive(receipt_refs, "RV-2026-");
    std::set<std::int64_t> numbers;
    std::int64_t total = 0;
    for (int page = 1;; ++page) {
      auto res = get("journal-entries?page_size=100&page=" + std::to_string(page));
      total = res.body["total"];
      for (const auto& e : res.body["data"]) numbers.insert(e["entry_number"].get<std::int64_t>());
      // A short page is the last. When the total is an exact multiple of 100, an empty page
      // follows and ends the loop.
      if (res.body["data"].size() < 100) break;
    }
    EXPECT_EQ(static_cast<std::int64_t>(numbers.size()), total);  // no repeats
    EXPECT_EQ(*numbers.begin(), 1);
    // Distinct numbers that start at 1 and end at their own count leave no hole. Entries 1, 2, 4
    // would have a count of 3 but a last number of 4.
    EXPECT_EQ(*numbers.rbegin(), total);  // no gaps
    expect_kept_figures_match();
  }

  void run(std::uint32_t seed, int operations) {
    rng.seed(seed);
    receivable = account_id("1130");
    other_income = account_id("4200");
    rent = account_id("5400");
    cash = account_id("1110-01");
    // ASSERT returns only from the helper it stands in, so the loop must look for a fatal failure
    // itself before going on.
    for (int i = 0; i < operations && !::testing::Test::HasFatalFailure(); ++i) {
      // Sales take three of the ten draws, which keeps invoices available for cancels and credit
      // notes.
      switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2: sell(); break;
        case 3: cancel(); break;
        case 4: credit(); break;
        case 5: receive(); break;
        case 6: adjust(); break;
        case 7: manual(); break;
        case 8: reverse(); break;
        default: retry(); break;
      }
    }
    check_all(seed);
  }

  std::mt19937 rng;
  std::vector<std::string> warehouses, treasury, customers, goods;
  std::string service, receivable, other_income, rent, cash;
  std::map<std::string, std::int64_t> debt;
  std::map<std::pair<std::string, std::string>, std::int64_t> stock;
  std::vector<invoice_doc> invoices;
  struct manual_entry {
    std::string id, customer;
    std::int64_t amount;
  };
  std::vector<manual_entry> manual_entries;
  // The latest accepted create, for retry to send again. Refused requests, cancels and reversals
  // leave it alone, since retry expects a 201.
  struct create {
    std::string rel;
    json body, answer;
  } last_create;
  std::vector<std::string> invoice_refs, credit_refs, receipt_refs;
};

// Each seed is its own company history; a failure names the seed that reproduces it.
TEST_F(books_property, seed_1) { run(1, 250); }
TEST_F(books_property, seed_20260921) { run(20260921, 250); }
TEST_F(books_property, seed_977) { run(977, 250); }

}  // namespace
}  // namespace qalamor::server::testing
