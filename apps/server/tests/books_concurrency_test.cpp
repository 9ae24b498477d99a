// Eight clients issuing documents at once over a real loopback port, on a database file with
// a pool of connections (SQLite serialises the writers): every document gets its own number,
// the numbers are consecutive, and no entry is lost.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

// Owns one directory for as long as the object lives. The uuid in the name keeps two tests, or two
// runs on one machine, from sharing a database file.
class temp_dir {
 public:
  temp_dir() {
    path_ = std::filesystem::temp_directory_path() / ("qalamor-books-" + new_uuid());
    std::filesystem::create_directories(path_);
  }
  // The error_code overload reports a failed removal instead of throwing. Destructors are noexcept
  // by default, so an exception here would end the whole test program.
  ~temp_dir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A company on a database file of its own (a pool of 8 connections), its owner signed in and
// one customer.
struct file_company {
  // Setup runs through the same pipeline that the tests use. A failed customer create is only an
  // EXPECT, because ASSERT returns from its function and cannot be used in a constructor. The id
  // then stays empty, which is why each test asserts that it is not.
  file_company(const std::string& name, const std::string& owner, const std::string& customer,
               const std::function<void(http::router&)>& routes = {})
      : t({}, routes, dir.file("books.db"), 8) {
    company = t.add_company(name);
    t.add_member(company, t.add_user(owner), "owner");
    token = t.sign_in(owner).access;
    base = "/v1/companies/" + company + "/";
    auto made = t.call("POST", base + "customers", {{"id", new_uuid()}, {"name", customer}}, bearer(token));
    EXPECT_EQ(made.status, 201) << made.raw.body;
    customer_id = made.body.value("id", "");
  }
  // The order of dir and t matters. Members are built in declaration order and destroyed in
  // reverse, so the directory exists before the stack opens books.db and is removed only after the
  // stack is gone.
  temp_dir dir;
  test_stack t;
  std::string company, token, base, customer_id;
};

// Each client sends 25 requests. Those with i = 4, 9, 14, 19 and 24 are manual entries and the
// other 20 are invoices, so the run makes 160 invoices and 40 manual entries, 200 journal numbers
// in all.
TEST(books_concurrency, eight_clients_get_distinct_consecutive_numbers_and_lose_no_entry) {
  file_company f("شركة التزامن", "owner@sync.example", "عميل التزامن", add_test_document_routes);
  auto& t = f.t;
  const std::string &token = f.token, &base = f.base, &customer_id = f.customer_id;
  ASSERT_FALSE(customer_id.empty());
  auto boxes = t.call("GET", base + "treasury-accounts", nullptr, bearer(token));
  // A treasury account has two ids. The invoices name the box by its own id, while the manual
  // entries need the ledger account behind it.
  const std::string box = boxes.body["data"][0]["id"];
  const std::string cash = boxes.body["data"][0]["account_id"];
  auto accounts = t.call("GET", base + "accounts", nullptr, bearer(token));
  std::string rent;
  for (const auto& a : accounts.body["data"])
    if (a["code"] == "5400") rent = a["id"];

  live_server server(t, {8});
  ASSERT_GT(server.port(), 0);
  constexpr int clients = 8, per_client = 25;
  // Every thread writes only to the slot of its own client, and the outer vectors keep their size
  // while the threads run, so the results need no lock.
  std::vector<std::vector<std::string>> references(clients);
  std::vector<std::vector<std::int64_t>> entry_numbers(clients);
  // This counter is shared by all the threads, so it has to be atomic.
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    // The client number is captured by value because the loop changes c while the thread runs. The
    // rest is captured by reference and outlives the threads, which are joined in this function.
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_read_timeout(30, 0);
      const httplib::Headers auth{{"Authorization", "Bearer " + token}};
      for (int i = 0; i < per_client; ++i) {
        // Invoices and manual entries interleave: both draw on the journal's numbers.
        json body;
        std::string rel;
        if (i % 5 == 4) {
          rel = "journal-entries";
          body = {{"id", new_uuid()},
                  {"entry_date", "2026-09-21"},
                  {"description", "إيجار"},
                  {"lines", {{{"account_id", rent}, {"debit", 1}}, {{"account_id", cash}, {"credit", 1}}}}};
        } else {
          rel = "test/invoices";
          // Odd values of i are sold on account. Of the 12 odd values below 25, 9 and 19 fall on
          // manual entries, leaving 10 credit invoices per client and 80 in all, the figure behind
          // the balance checked at the end.
          body = {{"id", new_uuid()},
                  {"customer_id", customer_id},
                  {"payment_type", i % 2 ? "credit" : "cash"},
                  {"cash_account_id", box},
                  {"lines", {{{"quantity", 1}, {"unit_price", 10}, {"tax_rate", 16}}}}};
        }
        auto res = client.Post(base + rel, auth, dump(body), "application/json");
        // An empty result means that no answer came, so it is tested before the status is read.
        // Failures are counted here and asserted on the main thread, since a fatal assertion in
        // the lambda would leave only the lambda.
        if (!res || res->status != 201) {
          ++failures;
          continue;
        }
        const json answer = parse_json(res->body);
        // Both kinds of document answer with an entry number, but only invoices carry a reference,
        // so the two lists of a client differ in length (20 and 25).
        if (answer.contains("invoice_reference")) references[c].push_back(answer["invoice_reference"]);
        entry_numbers[c].push_back(answer["entry_number"]);
      }
    });
  }
  // The vectors may be read only after every writer has finished.
  for (auto& th : threads) th.join();
  ASSERT_EQ(failures.load(), 0);

  // Sets drop duplicates, so a set as large as the number of collected values proves that the
  // values are distinct.
  std::set<std::string> refs;
  std::set<std::int64_t> numbers;
  std::size_t issued = 0, entries = 0;
  for (int c = 0; c < clients; ++c) {
    issued += references[c].size();
    entries += entry_numbers[c].size();
    refs.insert(references[c].begin(), references[c].end());
    numbers.insert(entry_numbers[c].begin(), entry_numbers[c].end());
    // Each client saw its own numbers rise.
    EXPECT_TRUE(std::is_sorted(entry_numbers[c].begin(), entry_numbers[c].end()));
  }
  ASSERT_EQ(issued, static_cast<std::size_t>(clients * per_client * 4 / 5));
  EXPECT_EQ(refs.size(), issued);
  // References sort as text, which matches their numeric order here because the sequence is padded
  // to four digits. With 160 distinct values, the first being 0001 and the last 0160, there is no
  // room for a gap.
  EXPECT_EQ(*refs.begin(), "INV-2026-0001");
  EXPECT_EQ(*refs.rbegin(), "INV-2026-0160");
  EXPECT_EQ(numbers.size(), entries);
  // The same argument for integers: as many distinct numbers as entries, from 1 up to that count,
  // means none was skipped.
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), static_cast<std::int64_t>(entries));
  // The page holds one row, but total counts the whole journal, so an entry that was answered and
  // then lost would show here.
  auto listed = t.call("GET", base + "journal-entries?limit=1", nullptr, bearer(token));
  EXPECT_EQ(listed.body["total"], static_cast<std::int64_t>(entries));
  auto tb = t.call("GET", base + "reports/trial-balance", nullptr, bearer(token));
  EXPECT_EQ(tb.body["total_debit"], tb.body["total_credit"]);
  // 160 invoices of 11.600, half on account: 80 × 11.6 on the customer.
  EXPECT_EQ(t.call("GET", base + "customers/" + customer_id, nullptr, bearer(token)).body["balance"], 928);
}

// Writes from eight clients at once share transactions and commits: each request still gets
// its own outcome. JoFotara turns down half of the issued invoices, which keep their numbered
// drafts and the record of the attempt; every create is sent twice and the second answer is
// the first replayed (or, for a turned-down one, the id is taken); a create for a customer
// that does not exist fails among them and leaves nothing. The numbers stay consecutive.
TEST(books_concurrency, writes_sharing_a_commit_keep_each_requests_own_outcome) {
  file_company f("شركة المجموعات", "owner@groups.example", "عميل المجموعات");
  auto& t = f.t;
  const std::string &token = f.token, &base = f.base, &customer_id = f.customer_id;
  ASSERT_FALSE(customer_id.empty());
  auto linked =
      t.call("PUT", base + "settings/jofotara",
             {{"environment", "testing"}, {"client_id", "client-7"}, {"secret_key", "Sx9-groups-secret-key-4711"}},
             bearer(token));
  ASSERT_EQ(linked.status, 200) << linked.raw.body;
  // 8 × 4 = 32 invoices, of which 16 are to be turned down.
  constexpr int clients = 8, per_client = 4, turned_down = clients * per_client / 2;
  // The forced outcome is limited by a count and not tied to a client. Which invoices are turned
  // down depends on how the threads interleave, so the checks below compare totals and never the
  // share of one client.
  auto forced = t.call("PUT", base + "test/jofotara-outcome",
                       {{"outcome", "rejected"}, {"reasons", {"سبب"}}, {"count", turned_down}}, bearer(token));
  ASSERT_EQ(forced.status, 204) << forced.raw.body;

  live_server server(t, {16});
  ASSERT_GT(server.port(), 0);
  std::vector<std::vector<std::string>> references(clients);
  std::atomic<int> accepted{0}, rejected{0}, wrong{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_read_timeout(30, 0);
      const httplib::Headers auth{{"Authorization", "Bearer " + token}};
      // ADD_FAILURE records the failure without returning, so a thread can report it and carry on.
      // The counter lets the main thread stop before it checks totals that can no longer be right.
      const auto fail = [&](const std::string& what, const httplib::Result& res) {
        ++wrong;
        ADD_FAILURE() << what << ": " << (res ? std::to_string(res->status) + " " + res->body : "no answer");
      };
      for (int i = 0; i < per_client; ++i) {
        // The id is drawn once per round, so both sends of this body are the same request down to
        // the id. The total is 10 plus 16 %, or 11.600.
        json body{
            {"id", new_uuid()},
            {"customer_id", customer_id},
            {"payment_type", "credit"},
            {"issue_date", "2026-09-21"},
            {"is_draft", false},
            {"lines", json::array({{{"description", "خدمة"}, {"quantity", 1}, {"unit_price", 10}, {"tax_rate", 16}}})}};
        json stranger = body;
        // The failing create gets an id of its own. With the id of the real invoice, its refusal
        // could get mixed up with the replay checks that follow.
        stranger["id"] = new_uuid();
        stranger["customer_id"] = new_uuid();
        auto refused = client.Post(base + "invoices", auth, dump(stranger), "application/json");
        if (!refused || refused->status != 422) fail("unknown customer", refused);
        auto first = client.Post(base + "invoices", auth, dump(body), "application/json");
        // Sent only after the first answer has arrived, so this tests a replay of a finished
        // request. The overlap comes from the other clients.
        auto again = client.Post(base + "invoices", auth, dump(body), "application/json");
        if (!first || !again) {
          // Reports whichever of the two has no answer.
          fail("create", first ? again : first);
          continue;
        }
        const json answer = parse_json(first->body);
        if (first->status == 201) {
          ++accepted;
          // A replay must be marked by its header and repeat the first body exactly; a second
          // invoice would differ in its reference.
          if (again->status != 201 || again->get_header_value("Idempotent-Replayed") != "true" ||
              again->body != first->body)
            fail("replay of an accepted create", again);
        } else if (first->status == 422 && answer.value("code", "") == "jofotara_rejected") {
          ++rejected;
          // A rejection is not replayed as a second 422. The numbered draft already holds the id,
          // so sending it again is a conflict.
          if (again->status != 409 || parse_json(again->body).value("code", "") != "idempotency_conflict")
            fail("replay of a turned-down create", again);
        } else {
          fail("create", first);
          continue;
        }
        // Rejected creates are collected too, since their drafts keep a number and count towards
        // the unbroken run.
        references[c].push_back(answer["invoice_reference"]);
      }
    });
  }
  for (auto& th : threads) th.join();
  ASSERT_EQ(wrong.load(), 0);
  EXPECT_EQ(accepted.load(), clients * per_client - turned_down);
  EXPECT_EQ(rejected.load(), turned_down);

  std::set<std::string> refs;
  for (const auto& r : references) refs.insert(r.begin(), r.end());
  // The 32 creates for unknown customers ran in between, yet 32 references fill 0001 to 0032, so
  // none of those failures used up a number.
  ASSERT_EQ(refs.size(), static_cast<std::size_t>(clients * per_client));
  EXPECT_EQ(*refs.begin(), "INV-2026-0001");
  EXPECT_EQ(*refs.rbegin(), "INV-2026-0032");
  // The page size is above the 32 invoices expected, so the draft count below sees all of them and
  // not just a first page.
  auto listed = t.call("GET", base + "invoices?page=1&page_size=100", nullptr, bearer(token));
  ASSERT_EQ(listed.status, 200);
  EXPECT_EQ(listed.body["total"], clients * per_client);
  int drafts = 0;
  for (const auto& inv : listed.body["data"])
    if (inv.value("is_numbered_draft", false)) ++drafts;
  EXPECT_EQ(drafts, turned_down);
  // Only the accepted ones are on the customer: 16 × 11.600.
  EXPECT_EQ(t.call("GET", base + "customers/" + customer_id, nullptr, bearer(token)).body["balance"], 185.6);
  auto tb = t.call("GET", base + "reports/trial-balance", nullptr, bearer(token));
  EXPECT_EQ(tb.body["total_debit"], tb.body["total_credit"]);
}

}  // namespace
}  // namespace qalamor::server::testing
