// Throughput of the books: issues sales invoices over a loopback port from several clients
// at once (each a numbered document with its entry and stock movements in one transaction),
// then grows the journal to a number of lines and times the trial balance. Prints one JSON
// object with the figures.
//
//   qalamor_books_bench [--invoices 10000] [--clients 8] [--lines 100000] [--data DIR]
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/service_stack.hpp"
#include "auth/password_hash.hpp"
#include "books/company_books.hpp"
#include "books/ledger.hpp"
#include "books/stock.hpp"
#include "common/crypto.hpp"
#include "db/accounts_repository.hpp"
#include "db/catalog_repository.hpp"
#include "db/companies_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/journal_repository.hpp"
#include "db/migrations.hpp"
#include "db/treasury_repository.hpp"
#include "http/http_listener.hpp"
#include "support/invoice_route.hpp"

using namespace qalamor;
using namespace qalamor::server;

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

std::string uuid() { return *crypto::random_uuid(); }

int bench_failed(const std::string& what) {
  std::cerr << "books_bench: " << what << "\n";
  return 1;
}

// Runs body in one write transaction and commits only when it returns true. A false becomes an
// error instead of a commit, and the caller sees false for that as for a storage failure.
template <class F>
bool write(app::service_stack& s, F&& body) {
  auto r = s.store().transact(db::tx_mode::write, [&](db::connection& c) -> result<db::tx_end> {
    if (!body(c)) return error{"bench", "a set-up step failed"};
    return db::tx_end::commit;
  });
  return r.has_value();
}

}  // namespace

int main(int argc, char** argv) {
  int invoices = 10000, clients = 8;
  std::int64_t target_lines = 100000;
  std::string data;
  // Options are read as name and value pairs, hence the step of two and the check that a value
  // follows.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--invoices") invoices = std::stoi(v);
    else if (a == "--clients") clients = std::stoi(v);
    else if (a == "--lines") target_lines = std::stoll(v);
    else if (a == "--data") data = v;
    else return bench_failed("unknown option " + a);
  }
  // Without --data the bench works in a fresh directory under the system's temporary one, with a
  // random id in its name so that parallel runs don't meet. Only such a directory is removed at
  // the end; one given by the user is kept.
  const bool own_dir = data.empty();
  if (own_dir) data = (std::filesystem::temp_directory_path() / ("qalamor-bench-" + uuid())).string();
  std::filesystem::create_directories(data);
  // Declared before the database and the service stack, so it is destroyed after them and the
  // files are removed once their owners are gone. That holds for the early returns below too.
  struct cleanup {
    std::string dir;
    bool own;
    ~cleanup() {
      // The error_code overload reports a failed removal without throwing, which a destructor must
      // not do.
      std::error_code ec;
      if (own) std::filesystem::remove_all(dir, ec);
    }
  } remove_dir{data, own_dir};

  // Sized from the number of clients plus two, 10 for the default 8, as the listener below is.
  auto db = db::open_sqlite(data + "/bench.db", static_cast<std::size_t>(clients) + 2);
  if (!db) return bench_failed(db.error().detail);
  if (auto m = db::migrate(**db); !m) return bench_failed(m.error().detail);
  server_config cfg;
  cfg.publishable_key = "bench-key";
  cfg.identity_issuer = "http://127.0.0.1/auth/v1";
  cfg.password_cost = {10, 8, 1};
  // The database moves into the stack here, so everything after this reaches it through s.store().
  auto made = app::service_stack::create(cfg, std::move(*db), std::string(48, 'b'), app::system_clock_ms,
                                         [](std::string_view line) { std::cerr << line << "\n"; },
                                         testing::add_test_document_routes);
  if (!made) return bench_failed(made.error().detail);
  auto& s = **made;
  const std::int64_t now = app::system_clock_ms();

  // One company with its books, an owner, a customer, two goods with plenty of stock.
  const std::string company = uuid(), password = "bench password 1";
  std::string owner, customer = uuid(), box, warehouse, goods[2] = {uuid(), uuid()};
  // Hashed before the transaction opens, so the deliberately slow work doesn't prolong it.
  auto hash = auth::hash_password(password, cfg.password_cost);
  if (!hash) return bench_failed("hash");
  // All set-up happens in one transaction: any step that returns false leaves no half-made company
  // behind. The ids assigned to owner, box and warehouse are used later by the requests.
  const bool ready = write(s, [&](db::connection& c) {
    domain::company_record co;
    co.id = company;
    co.profile.name_ar = "شركة القياس";
    co.profile.name = "Bench Co";
    co.profile.tax_number = "12345678";
    co.v2_enabled = true;
    co.created_at = co.updated_at = now;
    if (!db::companies_repository(c).insert(co)) return false;
    auto u = s.identity().create_user(c, "owner@bench.example", *hash, json::object(), true);
    if (!u) return false;
    owner = u->id;
    if (!db::companies_repository(c).add_member({company, owner, "owner", std::nullopt, now})) return false;
    books::context ctx{c, company, now};
    if (!books::set_up_company(ctx)) return false;
    // The cash box and the warehouse are read only after set_up_company, as nothing else here
    // creates them.
    auto cash = db::treasury_repository(c).default_of(company, "cash");
    if (!cash || !*cash) return false;
    box = (**cash).id;
    auto whs = db::catalog_repository(c).warehouses(company);
    if (!whs || whs->empty()) return false;
    warehouse = whs->front().id;
    db::customer_record cu;
    cu.id = customer;
    cu.company_id = company;
    cu.name = "عميل القياس";
    cu.created_at = cu.updated_at = now;
    if (!db::parties_repository(c).insert(cu)) return false;
    for (int g = 0; g < 2; ++g) {
      db::product_record p;
      p.id = goods[g];
      p.company_id = company;
      p.name_ar = g ? "سكر 1 كغم" : "أرز 1 كغم";
      p.name = g ? "Sugar" : "Rice";
      // Prices are in thousandths: 1650 is the 1.65 and 750 the 0.75 that the invoice requests
      // send as unit_price.
      p.price = g ? 750 : 1650;
      p.tax_rate = g ? 0 : 16;
      p.created_at = p.updated_at = now;
      if (!db::catalog_repository(c).insert(p)) return false;
      books::adjustment_input in;
      in.warehouse_id = warehouse;
      in.product_id = p.id;
      in.direction = "in";
      // Opening stock of ten units per invoice, in thousandths, while an invoice takes 2 of the
      // first product and 1.5 of the second. The cast comes first so the product is computed in 64
      // bits; as an int it would overflow above 214748 invoices.
      in.quantity = static_cast<std::int64_t>(invoices) * 10 * 1000;
      in.opening = true;
      // Cost is 70 percent of the price in whole thousandths: 1155 for 1650 and 525 for 750.
      in.unit_cost = p.price * 7 / 10;
      if (!books::adjust_stock(ctx, in)) return false;
    }
    return true;
  });
  if (!ready) return bench_failed("set-up failed");

  http::http_listener listener(s.pipeline(), {clients + 2});
  // Port 0 lets the system choose a free port, which bind returns and every client below uses.
  auto port = listener.bind("127.0.0.1", 0);
  if (!port) return bench_failed(port.error().detail);
  // serve() runs on its own thread so that main can act as the client; the loop after it waits
  // until the listener reports that it is running.
  std::thread serving([&] { listener.serve(); });
  while (!listener.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  // Signs in through the real endpoint with the key set in cfg and the owner made above. The one
  // token is shared by all clients and by the report requests.
  httplib::Client signin("127.0.0.1", *port);
  auto token_res = signin.Post("/auth/v1/token?grant_type=password", {{"apikey", "bench-key"}},
                               dump(json{{"email", "owner@bench.example"}, {"password", password}}), "application/json");
  if (!token_res || token_res->status != 200) return bench_failed("sign-in failed");
  const std::string token = parse_json(token_res->body)["access_token"];
  const std::string path = "/v1/companies/" + company + "/test/invoices";

  // Phase 1: invoices from `clients` connections at once.
  std::atomic<int> next{0}, failed{0};
  // Started before the threads are, so the figure includes opening the connections.
  const auto started = clock_type::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&] {
      // One client per thread, so each has its own connection, kept open between invoices.
      httplib::Client client("127.0.0.1", *port);
      client.set_keep_alive(true);
      // Turns off Nagle's algorithm, whose wait to merge small packets would show up as server
      // time.
      client.set_tcp_nodelay(true);
      client.set_read_timeout(60, 0);
      const httplib::Headers auth{{"Authorization", "Bearer " + token}};
      // The shared counter hands each number below invoices to exactly one thread, so faster
      // threads simply take more. Each thread stops at its first number past the end.
      for (int i = next++; i < invoices; i = next++) {
        // Every third invoice, i = 0, 3, 6 and so on, is paid in cash and the others are on
        // credit: 3334 against 6666 of 10000.
        const json body{{"id", uuid()},
                        {"customer_id", customer},
                        {"payment_type", i % 3 ? "credit" : "cash"},
                        {"cash_account_id", box},
                        {"warehouse_id", warehouse},
                        {"lines",
                         {{{"product_id", goods[0]}, {"quantity", 2}, {"unit_price", 1.65}, {"tax_rate", 16}},
                          {{"product_id", goods[1]}, {"quantity", 1.5}, {"unit_price", 0.75}, {"tax_rate", 0}},
                          {{"quantity", 1}, {"unit_price", 2}, {"tax_rate", 16}}}}};
        auto res = client.Post(path, auth, dump(body), "application/json");
        // A failure is counted and the run goes on; the count is printed and decides the exit
        // code.
        if (!res || res->status != 201) ++failed;
      }
    });
  for (auto& t : threads) t.join();
  const double invoice_ms = ms_since(started);

  // Phase 2: the journal grown to `target_lines` with two-line entries, in large transactions.
  std::int64_t lines = 0;
  // Only reads, so the transaction ends in a rollback.
  auto counted = s.store().transact(db::tx_mode::read, [&](db::connection& c) -> result<db::tx_end> {
    auto n = db::journal_repository(c).line_count(company);
    if (n) lines = *n;
    return db::tx_end::rollback;
  });
  (void)counted;
  const std::int64_t lines_after_invoices = lines;
  std::string rent, cash_ledger;
  // Postings name accounts by id, so the two codes are resolved once here and the ids reused for
  // every entry.
  write(s, [&](db::connection& c) {
    auto a = db::accounts_repository(c).find_by_code(company, "5400");
    auto b = db::accounts_repository(c).find_by_code(company, "1110-01");
    if (!a || !*a || !b || !*b) return false;
    rent = (**a).id;
    cash_ledger = (**b).id;
    return true;
  });
  // Skipped altogether when the invoices already made enough lines. Otherwise each pass commits up
  // to 2000 entries, which is 4000 lines, and the count moves on by two per entry.
  while (lines < target_lines) {
    const bool grown = write(s, [&](db::connection& c) {
      // Built anew in each pass, because it refers to the connection of the current transaction.
      books::context ctx{c, company, app::system_clock_ms()};
      for (int i = 0; i < 2000 && lines < target_lines; ++i, lines += 2) {
        books::posting p;
        p.source_type = "manual";
        p.is_auto = false;
        // i % 9 spreads the entries over January to September; stopping at nine keeps the month
        // two digits long behind the fixed "0".
        p.entry_date = "2026-0" + std::to_string(1 + i % 9) + "-15";
        p.description = "قيد قياس";
        // The same amount stands on opposite sides of the two lines, so each entry balances, and
        // it varies with i from 1000 to 2999.
        p.lines = {books::posting_line{"", rent, 1000 + i, 0}, books::posting_line{"", cash_ledger, 0, 1000 + i}};
        if (!books::post(ctx, p)) return false;
      }
      return true;
    });
    if (!grown) return bench_failed("growing the journal failed");
  }

  httplib::Client reports("127.0.0.1", *port);
  reports.set_tcp_nodelay(true);
  const httplib::Headers auth{{"Authorization", "Bearer " + token}};
  std::vector<double> timings;
  bool balanced = false;
  // An odd number of runs gives a true middle value: after sorting, index 21 / 2 = 10 has ten
  // timings on either side.
  for (int run = 0; run < 21; ++run) {
    const auto t0 = clock_type::now();
    auto res = reports.Get("/v1/companies/" + company + "/reports/trial-balance", auth);
    // Taken before the answer is checked and parsed, so the client's own JSON work isn't counted.
    timings.push_back(ms_since(t0));
    if (!res || res->status != 200) return bench_failed("trial balance failed");
    const json tb = parse_json(res->body);
    balanced = tb["total_debit"] == tb["total_credit"];
  }
  std::sort(timings.begin(), timings.end());
  // The listener is stopped first so that serve() can return; joining before that would wait
  // forever.
  listener.stop();
  serving.join();

  json out{{"invoices", invoices},
           {"clients", clients},
           {"failed", failed.load()},
           {"invoice_seconds", invoice_ms / 1000.0},
           {"invoices_per_second", invoices / (invoice_ms / 1000.0)},
           {"journal_lines_after_invoices", lines_after_invoices},
           {"journal_lines", lines},
           {"trial_balance_ms_median", timings[timings.size() / 2]},
           {"trial_balance_ms_max", timings.back()},
           {"trial_balance_balanced", balanced}};
  std::cout << out.dump(2) << std::endl;
  // Succeeds only when every invoice was accepted and the last trial balance had equal totals, so
  // a script can rely on the exit code.
  return failed.load() == 0 && balanced ? 0 : 1;
}
