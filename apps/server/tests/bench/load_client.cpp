// Load client of the sales benchmarks: issues sales invoices through the real route
// (POST invoices with is_draft false: numbered, posted and moving stock in one request) from
// several clients at once against a running server, dated over the last DAYS days, on credit
// to customers chosen at random, with one to three lines of the company's products. Makes
// the customers it is asked for first. Prints one JSON object with the figures.
//
//   qalamor_load_client --url http://127.0.0.1:PORT --token TOKEN --company ID
//                       [--invoices 1000] [--clients 8] [--days 365] [--customers 0] [--seed 1]
//
// Only the public HTTP interface is used, so the same client measures any build of the server.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using json = nlohmann::json;
using clock_type = std::chrono::steady_clock;

struct options {
  std::string url, token, company;
  int invoices = 1000, clients = 8, days = 365, customers = 0;
  unsigned seed = 1;
};

struct product {
  std::string id, name;
  double price = 0;
  int tax_rate = 0;
};

// Builds a version 4 UUID from two random 64-bit numbers. The masks put 4 at the start of the
// third group and force the top two bits of the fourth to 10, so that group starts with 8, 9, a or
// b. The generator is the caller's, so its seed decides whether ids repeat between runs.
std::string uuid(std::mt19937_64& rng) {
  std::uniform_int_distribution<std::uint64_t> d;
  std::uint64_t a = d(rng), b = d(rng);
  a = (a & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
  b = (b & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
  // 32 hex digits, four hyphens and the closing null.
  char out[37];
  std::snprintf(out, sizeof out, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xffff),
                static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xffffffffffffULL));
  return out;
}

std::string day_before_today(int days) {
  // The clock is moved three hours ahead and then read as UTC, which gives the date in Amman. At
  // 22:30 UTC on the 10th, days = 0 yields the 11th.
  std::time_t t = std::time(nullptr) + 3 * 3600 - static_cast<std::time_t>(days) * 86400;  // Amman, UTC+3
  std::tm tm{};
  gmtime_r(&t, &tm);
  char out[11];
  std::strftime(out, sizeof out, "%Y-%m-%d", &tm);
  return out;
}

// A connection to one company's routes: paths are given relative to the company and the token goes
// with every request. Setup and each worker make their own, so no connection is shared between
// threads.
class api {
 public:
  explicit api(const options& o) : client_(o.url), base_("/v1/companies/" + o.company + "/") {
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);
    client_.set_read_timeout(60, 0);
    headers_ = {{"Authorization", "Bearer " + o.token}};
  }
  httplib::Result get(const std::string& path) { return client_.Get((base_ + path).c_str(), headers_); }
  // PATCH is the one method told apart; any other name is sent as a POST.
  httplib::Result send(const char* method, const std::string& path, const json& body) {
    const std::string text = body.dump();
    if (std::string(method) == "PATCH")
      return client_.Patch((base_ + path).c_str(), headers_, text, "application/json");
    return client_.Post((base_ + path).c_str(), headers_, text, "application/json");
  }

 private:
  httplib::Client client_;
  std::string base_;
  httplib::Headers headers_;
};

// Every row of a cursor list.
bool read_all(api& a, const std::string& path, std::vector<json>& out) {
  std::string cursor;
  // At most 200 pages of 100 rows are read; a longer list is cut at 20000 rows and still counts as
  // read.
  for (int page = 0; page < 200; ++page) {
    // The path may already carry a query, as "customers?active=true" does, so the separator
    // depends on it. The first request has no cursor.
    auto res = a.get(path + (path.find('?') == std::string::npos ? "?" : "&") + "limit=100" +
                     (cursor.empty() ? "" : "&cursor=" + cursor));
    if (!res || res->status != 200) return false;
    const json body = json::parse(res->body);
    for (const auto& r : body["data"]) out.push_back(r);
    // The last page is the one without a next_cursor.
    if (!body.contains("next_cursor")) return true;
    cursor = body["next_cursor"].get<std::string>();
  }
  return true;
}

// The name and city lists are indexed modulo 8, 16 and 8 in main, so a change to their lengths has
// to be made there too.
const char* const first_words[] = {"مؤسسة", "شركة", "مكتب", "مخابز", "صيدلية", "مطعم", "سوبرماركت", "معرض"};
const char* const second_words[] = {"الأمل", "النور",   "الهدى",  "الريان", "الفجر",  "السلام", "البركة",  "الياسمين",
                                    "القدس", "الزيتون", "الشروق", "الوفاء", "الرحمة", "الأقصى", "البتراء", "الكرمل"};
const char* const cities[] = {"عمّان", "إربد", "الزرقاء", "العقبة", "السلط", "مادبا", "جرش", "الكرك"};

int failed(const std::string& what) {
  std::cerr << "load_client: " << what << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--url") o.url = v;
    else if (a == "--token") o.token = v;
    else if (a == "--company") o.company = v;
    else if (a == "--invoices") o.invoices = std::stoi(v);
    else if (a == "--clients") o.clients = std::stoi(v);
    else if (a == "--days") o.days = std::stoi(v);
    else if (a == "--customers") o.customers = std::stoi(v);
    else if (a == "--seed") o.seed = static_cast<unsigned>(std::stoul(v));
    else return failed("unknown option " + a);
  }
  if (o.url.empty() || o.token.empty() || o.company.empty()) return failed("--url, --token and --company are needed");
  // Used for the new customers' ids, so the same seed gives the same ids.
  std::mt19937_64 rng(o.seed);
  api setup(o);

  // Stock may go below zero: the benchmark sells far more than the demo's opening stock.
  if (auto r = setup.send("PATCH", "settings/tax", {{"allow_negative_stock", true}}); !r || r->status != 200)
    return failed("PATCH settings/tax: " + (r ? r->body : std::string("no answer")));

  std::vector<json> customers;
  if (!read_all(setup, "customers?active=true", customers)) return failed("GET customers");
  // Counts on from the customers already there, so --customers is a total and only the missing
  // ones are made: with 30 present and 50 asked for, 20 are added.
  for (int n = static_cast<int>(customers.size()); n < o.customers; ++n) {
    // The first word changes with every n and the second with every eighth, so the pairs repeat
    // after 128; the number at the end keeps names apart. n = 9 takes entry 1 of both lists and
    // 1009.
    const std::string name =
        std::string(first_words[n % 8]) + " " + second_words[(n / 8) % 16] + " " + std::to_string(1000 + n);
    json body{{"id", uuid(rng)}, {"name", name}, {"city", cities[n % 8]}, {"payment_terms", 30}};
    auto r = setup.send("POST", "customers", body);
    if (!r || r->status != 201) return failed("POST customers: " + (r ? r->body : std::string("no answer")));
    // The server's answer is kept, so new customers have the same shape as the listed ones when
    // the workers read their id.
    customers.push_back(json::parse(r->body));
  }
  if (customers.empty()) return failed("the company has no customers");

  std::vector<json> rows;
  if (!read_all(setup, "products?active=true", rows)) return failed("GET products");
  std::vector<product> products;
  for (const auto& p : rows) {
    const double price = p.value("price", 0.0);
    // Products without a price are left out, as the price is sent as the line's unit_price.
    if (price <= 0) continue;
    products.push_back({p["id"].get<std::string>(), p.value("name_ar", std::string()), price, p.value("tax_rate", 0)});
  }
  if (products.empty()) return failed("the company has no priced products");

  std::atomic<int> next{0}, done{0}, refused{0};
  std::mutex first_error_lock;
  std::string first_error;
  const auto start = clock_type::now();
  // From here until the join the customers, products and options are only read, so the workers
  // share them without a lock. The counters are atomic and first_error has its mutex.
  std::vector<std::thread> workers;
  for (int w = 0; w < o.clients; ++w) {
    workers.emplace_back([&, w] {
      // Each worker draws from its own generator, seeded from --seed and its index: with seed 1
      // the first gets 7920 and the second 7921. The choices of a worker repeat between runs,
      // though how many invoices it takes depends on timing.
      std::mt19937_64 r(o.seed * 7919 + static_cast<unsigned>(w) + 1);
      // Ids never repeat across runs: a repeated id is answered from its stored answer, which
      // would be measured as a post that never happened.
      std::mt19937_64 ids(std::random_device{}() ^ (static_cast<std::uint64_t>(w) << 32));
      api a(o);
      // fetch_add returns the value before the increment, so exactly o.invoices passes are shared
      // out among the workers, refused posts included.
      while (next.fetch_add(1) < o.invoices) {
        json lines = json::array();
        // One to three lines, each with a product drawn on its own, so a product can occur twice
        // in an invoice.
        const int count = 1 + static_cast<int>(r() % 3);
        for (int l = 0; l < count; ++l) {
          const auto& p = products[r() % products.size()];
          lines.push_back({{"product_id", p.id},
                           {"description", p.name},
                           {"quantity", 1 + static_cast<int>(r() % 3)},
                           {"unit_price", p.price},
                           {"tax_rate", p.tax_rate}});
        }
        const auto& customer = customers[r() % customers.size()];
        // The remainder by days gives 0 to days - 1, so 365 reaches from today back to 364 days
        // ago.
        json body{{"id", uuid(ids)},
                  {"payment_type", "credit"},
                  {"customer_id", customer["id"]},
                  {"issue_date", day_before_today(static_cast<int>(r() % static_cast<unsigned>(o.days)))},
                  {"is_draft", false},
                  {"lines", std::move(lines)}};
        auto res = a.send("POST", "invoices", body);
        // Only 201 counts as issued; any other status, or no answer at all, falls through to the
        // refusals.
        if (res && res->status == 201) {
          done.fetch_add(1);
          continue;
        }
        refused.fetch_add(1);
        std::lock_guard lock(first_error_lock);
        // Only the first refusal is kept, enough to explain a failed run without printing one per
        // invoice.
        if (first_error.empty()) first_error = res ? std::to_string(res->status) + " " + res->body : "no answer";
      }
    });
  }
  // After the join no worker is left, so the counters and first_error are read below without the
  // lock.
  for (auto& t : workers) t.join();
  const double seconds = std::chrono::duration<double>(clock_type::now() - start).count();
  json out{{"invoices", done.load()},
           {"refused", refused.load()},
           {"clients", o.clients},
           {"seconds", seconds},
           {"invoices_per_second", seconds > 0 ? done.load() / seconds : 0.0},
           {"customers", customers.size()},
           {"products", products.size()}};
  if (!first_error.empty()) out["first_error"] = first_error.substr(0, 500);
  std::cout << out.dump() << "\n";
  // A single refusal makes the run fail, since its rate would not describe the load that was asked
  // for.
  return refused.load() == 0 ? 0 : 1;
}
