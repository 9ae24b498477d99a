// The storage interface on SQLite: migrations, transactions, bound parameters, constraints.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "common/crypto.hpp"

#include "db/database.hpp"
#include "db/migrations.hpp"

namespace qalamor::server::db {
namespace {

std::unique_ptr<database> memory_db() {
  auto db = open_sqlite(":memory:", 4);
  EXPECT_TRUE(db) << db.error().detail;
  return std::move(*db);
}

result<rows> read(database& db, std::string_view sql, std::vector<value> params = {}) {
  rows out;
  auto t = db.transact(tx_mode::read, [&](connection& c) -> result<tx_end> {
    auto r = c.query(sql, std::span<const value>(params));
    if (!r) return r.error();
    out = std::move(*r);
    return tx_end::rollback;
  });
  if (!t) return t.error();
  return out;
}

TEST(migrations, are_numbered_one_by_one_and_named) {
  const auto all = embedded_migrations();
  ASSERT_FALSE(all.empty());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].version, static_cast<int>(i + 1));
    EXPECT_TRUE(!all[i].name.empty() && std::all_of(all[i].name.begin(), all[i].name.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    })) << all[i].name;
    EXPECT_FALSE(all[i].sql.empty());
  }
}

TEST(migrations, apply_once_and_then_nothing) {
  auto db = memory_db();
  auto first = migrate(*db);
  ASSERT_TRUE(first) << first.error().detail;
  EXPECT_EQ(*first, static_cast<int>(embedded_migrations().size()));
  auto again = migrate(*db);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, 0);
  auto tables = read(*db, "SELECT count(*) FROM schema_migrations");
  ASSERT_TRUE(tables);
  EXPECT_EQ(integer((*tables)[0][0]), first.value());
}

// Each invoice and line written updates every index of its table: the reads of a period and of
// an invoice's lines are served by the few indexes there are, from the index alone.
TEST(migrations, period_and_line_reads_come_from_the_documents_indexes_alone) {
  auto db = memory_db();
  ASSERT_TRUE(migrate(*db));
  struct plan_case {
    std::string sql, index;
  };
  const std::string period = "WHERE i.company_id = 'c' AND i.issue_date >= '2026-01-01' AND i.issue_date <= '2026-01-31' "
                             "AND i.status IN ('issued', 'sent') ";
  const plan_case cases[] = {
      {"SELECT i.issue_date, SUM(CASE WHEN i.payment_type = 'credit' THEN 0 ELSE i.total END), "
       "SUM(CASE WHEN i.invoice_type = 'credit_note' THEN 0 ELSE 1 END) FROM invoices i " +
           period + "GROUP BY i.issue_date ORDER BY i.issue_date",
       "COVERING INDEX invoices_in_list_order"},
      {"SELECT l.product_id, SUM(l.quantity), SUM(l.line_total + l.tax_amount) FROM invoices i "
       "JOIN invoice_lines l ON l.invoice_id = i.id " +
           period + "AND l.product_id IS NOT NULL GROUP BY l.product_id",
       "COVERING INDEX invoice_lines_by_invoice"},
      {"SELECT id FROM invoices i WHERE i.company_id = 'c' ORDER BY i.issue_date DESC, i.created_at DESC, i.id LIMIT 20",
       "COVERING INDEX invoices_in_list_order"},
      {"SELECT * FROM invoice_lines WHERE company_id = 'c' AND invoice_id = 'i' ORDER BY line_no",
       "INDEX invoice_lines_by_invoice"},
  };
  for (const auto& c : cases) {
    auto plan = read(*db, "EXPLAIN QUERY PLAN " + c.sql);
    ASSERT_TRUE(plan) << plan.error().detail;
    std::string steps;
    for (const auto& r : *plan) steps += text(r.back()) + "; ";
    EXPECT_NE(steps.find(c.index), std::string::npos) << c.sql << "\n" << steps;
    EXPECT_EQ(steps.find("SCAN"), std::string::npos) << c.sql << "\n" << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE FOR ORDER BY"), std::string::npos) << c.sql << "\n" << steps;
  }
  auto indexes = read(*db,
                      "SELECT tbl_name, count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                      "AND tbl_name IN ('invoices', 'invoice_lines') GROUP BY tbl_name ORDER BY tbl_name");
  ASSERT_TRUE(indexes);
  ASSERT_EQ(indexes->size(), 2u);
  EXPECT_EQ(integer((*indexes)[0][1]), 2);  // invoice_lines: by invoice, by original line
  EXPECT_EQ(integer((*indexes)[1][1]), 8);
}

TEST(migrations, refuse_an_edited_migration_and_a_newer_schema) {
  const migration v1[] = {{1, "one", "CREATE TABLE a (x INTEGER)"}};
  const migration edited[] = {{1, "one", "CREATE TABLE a (x INTEGER, y INTEGER)"}};
  const migration none[] = {{1, "one", "CREATE TABLE a (x INTEGER)"}};
  {
    auto db = memory_db();
    ASSERT_TRUE(migrate(*db, v1));
    auto r = migrate(*db, edited);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, "migration_changed");
  }
  {
    auto db = memory_db();
    const migration two[] = {{1, "one", "CREATE TABLE a (x INTEGER)"}, {2, "two", "CREATE TABLE b (x INTEGER)"}};
    ASSERT_TRUE(migrate(*db, two));
    auto r = migrate(*db, std::span<const migration>(none));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().code, "schema_newer");
  }
}

TEST(migrations, a_failing_migration_leaves_nothing_behind) {
  auto db = memory_db();
  const migration broken[] = {{1, "one", "CREATE TABLE a (x INTEGER); CREATE TABLE a (y INTEGER);"}};
  ASSERT_FALSE(migrate(*db, broken));
  auto r = read(*db, "SELECT count(*) FROM sqlite_master WHERE name = 'a'");
  ASSERT_TRUE(r);
  EXPECT_EQ(integer((*r)[0][0]), 0);
}

class storage : public ::testing::Test {
 protected:
  void SetUp() override {
    db = memory_db();
    ASSERT_TRUE(migrate(*db));
  }
  std::unique_ptr<database> db;
};

TEST_F(storage, commits_only_what_the_body_commits) {
  struct row_case {
    tx_end end;
    bool fail;
    std::int64_t want;
  };
  const row_case cases[] = {{tx_end::commit, false, 1}, {tx_end::rollback, false, 0}, {tx_end::commit, true, 0}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string id = "c" + std::to_string(n++);
    auto t = db->transact(tx_mode::write, [&](connection& conn) -> result<tx_end> {
      auto r = conn.execute(
          "INSERT INTO users (id, email, password_hash, created_at, updated_at) VALUES ($1, $2, 'x', 1, 1)",
          {id, id + "@example.com"});
      if (!r) return r.error();
      if (c.fail) return error{"test", "fails after the write"};
      return c.end;
    });
    EXPECT_EQ(static_cast<bool>(t), !c.fail);
    auto count = read(*db, "SELECT count(*) FROM users WHERE id = $1", {id});
    ASSERT_TRUE(count);
    EXPECT_EQ(integer((*count)[0][0]), c.want) << id;
  }
}

TEST_F(storage, binds_values_and_never_splices_them_into_sql) {
  const std::string hostile = "x'); DROP TABLE users; --";
  auto t = db->transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
    auto r = c.execute(
        "INSERT INTO users (id, email, password_hash, created_at, updated_at) VALUES ($1, $2, $3, $4, $4)",
        {std::string("u1"), hostile, std::string("h"), std::int64_t{42}});
    if (!r) return r.error();
    return tx_end::commit;
  });
  ASSERT_TRUE(t) << t.error().detail;
  auto r = read(*db, "SELECT email, created_at FROM users WHERE id = $1", {std::string("u1")});
  ASSERT_TRUE(r);
  ASSERT_EQ(r->size(), 1u);
  EXPECT_EQ(text((*r)[0][0]), hostile);
  EXPECT_EQ(integer((*r)[0][1]), 42);
}

TEST_F(storage, reports_unique_and_foreign_key_failures_by_code) {
  auto insert_user = [&](connection& c) {
    return c.execute("INSERT INTO users (id, email, password_hash, created_at, updated_at) VALUES ('a', 'a@x.io', 'h', 1, 1)");
  };
  ASSERT_TRUE(db->transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
    auto r = insert_user(c);
    if (!r) return r.error();
    return tx_end::commit;
  }));
  std::string dup_code, fk_code;
  db->transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
    auto r = insert_user(c);
    if (!r) dup_code = r.error().code;
    auto fk = c.execute(
        "INSERT INTO auth_sessions (id, user_id, created_at, method) VALUES ('s', 'nobody', 1, 'password')");
    if (!fk) fk_code = fk.error().code;
    return tx_end::rollback;
  });
  EXPECT_EQ(dup_code, conflict);
  EXPECT_EQ(fk_code, constraint);
}

TEST_F(storage, refuses_a_statement_with_a_missing_parameter) {
  std::string code;
  db->transact(tx_mode::read, [&](connection& c) -> result<tx_end> {
    auto r = c.query("SELECT $1, $2", {std::int64_t{1}});
    if (!r) code = r.error().code;
    return tx_end::rollback;
  });
  EXPECT_EQ(code, failed);
}

// A database file as the server keeps it: writes take turns on one connection while readers
// run beside them, no write is lost or turned away, readers never see a count go back, and a
// write started inside another on the same thread fails at once instead of waiting on itself.
TEST(storage_file, writers_take_turns_while_readers_see_every_commit) {
  const auto dir = std::filesystem::temp_directory_path() / ("qalamor-storage-" + *crypto::random_uuid());
  std::filesystem::create_directories(dir);
  struct remove_dir {
    std::filesystem::path p;
    ~remove_dir() { std::filesystem::remove_all(p); }
  } cleanup{dir};
  {
    auto opened = open_sqlite((dir / "test.db").string(), 6);
    ASSERT_TRUE(opened) << opened.error().detail;
    auto& db = **opened;
    ASSERT_TRUE(db.transact(tx_mode::write, [](connection& c) -> result<tx_end> {
      if (auto r = c.execute_script("CREATE TABLE counter (n INTEGER NOT NULL); INSERT INTO counter VALUES (0);"); !r)
        return r.error();
      return tx_end::commit;
    }));
    // Nothing reads SQLite's global memory statistics, so they are off (their mutex is shared
    // by every connection).
    sqlite3_int64 used = -1, highest = -1;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 0);
    EXPECT_EQ(used, 0);

    constexpr int writers = 10, each = 30;
    std::atomic<int> refused{0}, went_back{0};
    std::atomic<bool> writing{true};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
      threads.emplace_back([&] {
        for (int i = 0; i < each; ++i) {
          auto t = db.transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
            auto now = c.query("SELECT n FROM counter");
            if (!now) return now.error();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            auto r = c.execute("UPDATE counter SET n = $1", {integer((*now)[0][0]) + 1});
            if (!r) return r.error();
            return tx_end::commit;
          });
          if (!t) ++refused;
        }
      });
    for (int r = 0; r < 3; ++r)
      threads.emplace_back([&] {
        std::int64_t last = 0;
        while (writing) {
          auto n = read(db, "SELECT n FROM counter");
          if (!n) continue;
          const std::int64_t seen = integer((*n)[0][0]);
          if (seen < last) ++went_back;
          last = seen;
        }
      });
    for (int w = 0; w < writers; ++w) threads[static_cast<std::size_t>(w)].join();
    writing = false;
    for (std::size_t t = writers; t < threads.size(); ++t) threads[t].join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(went_back, 0);
    auto n = read(db, "SELECT n FROM counter");
    ASSERT_TRUE(n);
    EXPECT_EQ(integer((*n)[0][0]), writers * each);

    std::string inner;
    ASSERT_TRUE(db.transact(tx_mode::write, [&](connection&) -> result<tx_end> {
      auto nested = db.transact(tx_mode::write, [](connection&) -> result<tx_end> { return tx_end::commit; });
      if (!nested) inner = nested.error().code;
      return tx_end::rollback;
    }));
    EXPECT_EQ(inner, failed);
  }
}

}  // namespace
}  // namespace qalamor::server::db
