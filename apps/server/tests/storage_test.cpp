// The storage interface on SQLite: migrations, transactions, bound parameters, constraints.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/crypto.hpp"

#include "db/database.hpp"
#include "db/migrations.hpp"

namespace qalamor::server::db {
namespace {

// Each call opens a new database without tables, so a test has to create them before it uses any.
std::unique_ptr<database> memory_db() {
  auto db = open_sqlite(":memory:", 4);
  EXPECT_TRUE(db) << db.error().detail;
  return std::move(*db);
}

// Runs one query in a read transaction of its own. The body can return just how to end, so the
// rows leave it through out; an error returned by the body becomes the error of transact and
// reaches the caller with its code. Rollback loses nothing after a read and counts as success.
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
  // The migration at index 0 must have version 1, the next 2, and so on, which rules out gaps,
  // duplicates and disorder.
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
  // migrate returns how many migrations it applied: the whole embedded list on a new database, 0
  // on the second run.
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
  const std::string period =
      "WHERE i.company_id = 'c' AND i.issue_date >= '2026-01-01' AND i.issue_date <= '2026-01-31' "
      "AND i.status IN ('issued', 'sent') ";
  // COVERING INDEX in a plan means that SQLite answers from the index and does not visit the
  // table. The last case selects all columns, so there the index is expected to find the lines but
  // not to cover the query.
  const plan_case cases[] = {
      {"SELECT i.issue_date, SUM(CASE WHEN i.payment_type = 'credit' THEN 0 ELSE i.total END), "
       "SUM(CASE WHEN i.invoice_type = 'credit_note' THEN 0 ELSE 1 END) FROM invoices i " +
           period + "GROUP BY i.issue_date ORDER BY i.issue_date",
       "COVERING INDEX invoices_in_list_order"},
      {"SELECT l.product_id, SUM(l.quantity), SUM(l.line_total + l.tax_amount) FROM invoices i "
       "JOIN invoice_lines l ON l.invoice_id = i.id " +
           period + "AND l.product_id IS NOT NULL GROUP BY l.product_id",
       "COVERING INDEX invoice_lines_by_invoice"},
      {"SELECT id FROM invoices i WHERE i.company_id = 'c' ORDER BY i.issue_date DESC, i.created_at DESC, i.id LIMIT "
       "20",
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
    // A SCAN reads through a whole table or index, so it fails a case even when it uses the right
    // index. The next check refuses a separate sort for ORDER BY, which the order of the index
    // should spare; a temporary tree for GROUP BY is let through.
    EXPECT_EQ(steps.find("SCAN"), std::string::npos) << c.sql << "\n" << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE FOR ORDER BY"), std::string::npos) << c.sql << "\n" << steps;
  }
  // Indexes that SQLite makes itself for primary keys and unique constraints have no sql and are
  // left out. Ordering by name puts invoice_lines before invoices, as the underscore sorts before
  // s. Adding an index to either table means changing the counts below.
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
  // Version and name are as in v1 and the SQL alone differs, so an applied migration is recognised
  // as changed by its text.
  const migration edited[] = {{1, "one", "CREATE TABLE a (x INTEGER, y INTEGER)"}};
  // Despite its name the list is not empty: it lacks the second version, which the database of the
  // later block has already applied.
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
  // The first statement succeeds and the second fails on the table just made. SQLite can roll back
  // a CREATE TABLE, so the count of 0 below shows that the first was undone along with the second.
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
  // The second body asks for its rollback, so its transact still counts as a success. The third
  // names a commit but returns an error before its end is read, and its row must not stand.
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
  // Joined into the SQL, the quote would close the literal and the rest would run as statements.
  // Bound as a value, it comes back unchanged.
  const std::string hostile = "x'); DROP TABLE users; --";
  auto t = db->transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
    auto r =
        c.execute("INSERT INTO users (id, email, password_hash, created_at, updated_at) VALUES ($1, $2, $3, $4, $4)",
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
    return c.execute(
        "INSERT INTO users (id, email, password_hash, created_at, updated_at) VALUES ('a', 'a@x.io', 'h', 1, 1)");
  };
  ASSERT_TRUE(db->transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
    auto r = insert_user(c);
    if (!r) return r.error();
    return tx_end::commit;
  }));
  std::string dup_code, fk_code;
  // Both failures happen in one transaction, so a failed statement does not keep the next one from
  // running. The first repeats a committed id, the second names a user that does not exist; SQLite
  // checks the latter just on connections where foreign keys are switched on.
  db->transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
    auto r = insert_user(c);
    if (!r) dup_code = r.error().code;
    auto fk =
        c.execute("INSERT INTO auth_sessions (id, user_id, created_at, method) VALUES ('s', 'nobody', 1, 'password')");
    if (!fk) fk_code = fk.error().code;
    return tx_end::rollback;
  });
  EXPECT_EQ(dup_code, conflict);
  EXPECT_EQ(fk_code, constraint);
}

TEST_F(storage, refuses_a_statement_with_a_missing_parameter) {
  std::string code;
  db->transact(tx_mode::read, [&](connection& c) -> result<tx_end> {
    // SQLite itself would read the unbound $2 as NULL and run the query; here a missing value has
    // to be an error instead.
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
  // Declared outside the inner block, so the database opened in that block is closed before the
  // directory and its files are removed.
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
            // Reads and writes back in one transaction. Were two writers to overlap, both could
            // read 7 and store 8, and one step would be lost; the pause widens that gap. With no
            // overlap, 10 writers of 30 steps each reach 300.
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
        // Each reader compares with its own last value, since another thread may have seen a newer
        // one. A failed read is passed over and not counted.
        std::int64_t last = 0;
        while (writing) {
          auto n = read(db, "SELECT n FROM counter");
          if (!n) continue;
          const std::int64_t seen = integer((*n)[0][0]);
          if (seen < last) ++went_back;
          last = seen;
        }
      });
    // The writers are the first ten threads and are joined first. The readers loop until writing
    // is cleared, so joining them before that would wait forever.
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

// A database file of its own for a test, removed afterwards.
class temp_db {
 public:
  explicit temp_db(write_groups groups = {}) {
    dir_ = std::filesystem::temp_directory_path() / ("qalamor-storage-" + *crypto::random_uuid());
    std::filesystem::create_directories(dir_);
    auto opened = open_sqlite((dir_ / "test.db").string(), 4, groups);
    EXPECT_TRUE(opened) << opened.error().detail;
    if (opened) db_ = std::move(*opened);
  }
  ~temp_db() {
    // Members are destroyed after this body has run, so the database is closed by hand first;
    // otherwise its files would be removed while still open.
    db_.reset();
    std::filesystem::remove_all(dir_);
  }
  database& operator*() { return *db_; }
  database* operator->() { return db_.get(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<database> db_;
};

result<void> script(database& db, std::string_view sql) {
  return db.transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
    if (auto r = c.execute_script(sql); !r) return r.error();
    return tx_end::commit;
  });
}

// The first write holds its turn until the others are queued behind it, so that they all
// join its group; each of the others runs on a thread of its own, in the order given.
struct queued_write {
  std::function<result<tx_end>(connection&)> body;
  // Stays ok when the body throws, because transact then returns nothing to assign; threw has to
  // be read for that case.
  result<void> answer = ok;
  bool threw = false;
};
// Opens the first write and, from inside it, starts a thread for each of the rest, whose transact
// has to wait for the turn. The body of first runs after that, so its rows are written before
// those of the others. For five writes the turn is held at least 5 × 30 + 100 = 250 ms. rest must
// not grow or move while this runs, because the threads keep references to its elements.
void write_together(database& db, const std::function<result<tx_end>(connection&)>& first, result<void>& first_answer,
                    std::vector<queued_write>& rest) {
  std::atomic<std::size_t> started{0};
  std::vector<std::thread> threads;
  first_answer = db.transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
    for (auto& w : rest) {
      // Read before the thread exists, so that its increment cannot be missed by the wait below.
      const std::size_t before = started;
      threads.emplace_back([&db, &w, &started] {
        ++started;
        // An exception that leaves a thread's function ends the whole process, so it is caught and
        // noted here.
        try {
          w.answer = db.transact(tx_mode::write, w.body);
        } catch (const std::exception&) {
          w.threw = true;
        }
      });
      while (started == before) std::this_thread::yield();
      // Past the count the thread still has to take its ticket: a moment is plenty.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return first(c);
  });
  // Joined after the first transaction is over: the threads wait for the turn it holds, so joining
  // inside the body would never return.
  for (auto& t : threads) t.join();
}

result<tx_end> insert_row(connection& c, std::string_view id) {
  if (auto r = c.execute("INSERT INTO item (id) VALUES ($1)", {std::string(id)}); !r) return r.error();
  return tx_end::commit;
}

std::vector<std::string> ids(database& db, std::string_view table) {
  std::vector<std::string> out;
  auto r = read(db, "SELECT id FROM " + std::string(table) + " ORDER BY id");
  EXPECT_TRUE(r);
  if (r)
    for (const auto& row : *r) out.push_back(text(row[0]));
  return out;
}

// Writes queued behind one another share a transaction and its commit, and one that fails,
// rolls back or throws inside the group undoes only its own writes: the others stand, and
// each is told its own outcome.
TEST(storage_groups, a_write_that_fails_inside_a_group_leaves_the_others_writes) {
  // With room for 32 members, the six writes of this test fit into one group.
  temp_db db({32, std::chrono::milliseconds(60'000)});
  ASSERT_TRUE(script(*db, "CREATE TABLE item (id TEXT PRIMARY KEY);"));
  bool shared = false;
  std::vector<queued_write> rest(5);
  rest[0].body = [](connection& c) -> result<tx_end> {
    if (auto r = insert_row(c, "b"); !r) return r;
    return error{"test", "fails after its write"};
  };
  rest[1].body = [](connection& c) { return insert_row(c, "a"); };  // taken by the first: a conflict
  rest[2].body = [](connection& c) -> result<tx_end> {
    if (auto r = insert_row(c, "d"); !r) return r;
    throw std::runtime_error("thrown after its write");
  };
  rest[3].body = [](connection& c) -> result<tx_end> {
    if (auto r = insert_row(c, "r"); !r) return r;
    return tx_end::rollback;
  };
  rest[4].body = [&](connection& c) -> result<tx_end> {
    // The group's writes so far are not committed yet: a reader does not see them.
    auto seen = read(*db, "SELECT count(*) FROM item");
    // The reader runs beside the group. Had the row a been committed separately, the count would
    // be 1; 0 means that it still waits for the shared commit.
    shared = seen && integer((*seen)[0][0]) == 0;
    return insert_row(c, "e");
  };
  result<void> first = ok;
  write_together(
      *db, [](connection& c) { return insert_row(c, "a"); }, first, rest);
  EXPECT_TRUE(first);
  EXPECT_TRUE(shared) << "the writes did not share a transaction";
  EXPECT_EQ(rest[0].answer.error().code, "test");
  EXPECT_EQ(rest[1].answer.error().code, conflict);
  EXPECT_TRUE(rest[2].threw);
  EXPECT_TRUE(rest[3].answer);
  EXPECT_TRUE(rest[4].answer);
  // The six writes tried a, b, a again, d, r and e; b was undone by its error, the second a was
  // refused as a conflict, d was undone by the exception and r by the rollback.
  EXPECT_EQ(ids(*db, "item"), (std::vector<std::string>{"a", "e"}));
}

// A commit that fails fails every write of its group that kept its writes: none of them is
// reported saved, nothing of theirs stands, and the next write starts afresh.
TEST(storage_groups, a_failed_commit_fails_every_write_of_its_group) {
  temp_db db({32, std::chrono::milliseconds(60'000)});
  // The reference from part to item is deferred, so SQLite checks it at COMMIT: the insert of p
  // succeeds in its turn, and the fault shows up when the whole group commits.
  ASSERT_TRUE(script(*db,
                     "CREATE TABLE item (id TEXT PRIMARY KEY); "
                     "CREATE TABLE part (id TEXT PRIMARY KEY, item_id TEXT NOT NULL "
                     "REFERENCES item (id) DEFERRABLE INITIALLY DEFERRED);"));
  std::vector<queued_write> rest(3);
  // Checked only when the group commits: the whole commit fails.
  rest[0].body = [](connection& c) -> result<tx_end> {
    if (auto r = c.execute("INSERT INTO part (id, item_id) VALUES ('p', 'missing')"); !r) return r.error();
    return tx_end::commit;
  };
  rest[1].body = [](connection& c) -> result<tx_end> {
    if (auto r = insert_row(c, "b"); !r) return r;
    return error{"test", "fails on its own"};
  };
  rest[2].body = [](connection& c) { return insert_row(c, "c"); };
  result<void> first = ok;
  write_together(
      *db, [](connection& c) { return insert_row(c, "a"); }, first, rest);
  // The first write did nothing wrong and still gets the constraint error, since its row was in
  // the commit that failed. The write that failed by itself had no row left in that commit and
  // keeps its own code.
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error().code, constraint);
  ASSERT_FALSE(rest[0].answer);
  EXPECT_EQ(rest[0].answer.error().code, constraint);
  EXPECT_EQ(rest[1].answer.error().code, "test");
  ASSERT_FALSE(rest[2].answer);
  EXPECT_EQ(rest[2].answer.error().code, constraint);
  EXPECT_TRUE(ids(*db, "item").empty());
  EXPECT_TRUE(ids(*db, "part").empty());
  // Succeeds only if the failed commit left no transaction open behind it.
  EXPECT_TRUE(db->transact(tx_mode::write, [](connection& c) { return insert_row(c, "after"); }));
  EXPECT_EQ(ids(*db, "item"), (std::vector<std::string>{"after"}));
}

// The first write of a group has the transaction to itself: when it fails, the writes queued
// behind it still stand.
TEST(storage_groups, a_first_write_that_fails_leaves_the_writes_behind_it) {
  temp_db db({32, std::chrono::milliseconds(60'000)});
  ASSERT_TRUE(script(*db, "CREATE TABLE item (id TEXT PRIMARY KEY);"));
  std::vector<queued_write> rest(2);
  rest[0].body = [](connection& c) { return insert_row(c, "b"); };
  rest[1].body = [](connection& c) { return insert_row(c, "c"); };
  result<void> first = ok;
  write_together(
      *db,
      [](connection& c) -> result<tx_end> {
        if (auto r = insert_row(c, "a"); !r) return r;
        return error{"test", "fails after its write"};
      },
      first, rest);
  EXPECT_EQ(first.error().code, "test");
  EXPECT_TRUE(rest[0].answer);
  EXPECT_TRUE(rest[1].answer);
  EXPECT_EQ(ids(*db, "item"), (std::vector<std::string>{"b", "c"}));
}

// A group takes at most its number of members, and a write alone commits at once.
TEST(storage_groups, a_group_takes_at_most_its_members) {
  // Two places for three writes: a and b share the first group, and c has to wait for the next.
  temp_db db({2, std::chrono::milliseconds(60'000)});
  ASSERT_TRUE(script(*db, "CREATE TABLE item (id TEXT PRIMARY KEY);"));
  std::vector<queued_write> rest(2);
  bool third_saw_both = true;
  rest[0].body = [](connection& c) { return insert_row(c, "b"); };
  // The third write starts a group of its own, after the first two committed.
  rest[1].body = [&](connection& c) {
    // Inside a shared group this reader would count 0, as in the test of failing writes; 2 means
    // that a and b are already committed.
    auto seen = read(*db, "SELECT count(*) FROM item");
    third_saw_both = seen && integer((*seen)[0][0]) == 2;
    return insert_row(c, "c");
  };
  result<void> first = ok;
  write_together(
      *db, [](connection& c) { return insert_row(c, "a"); }, first, rest);
  EXPECT_TRUE(first);
  EXPECT_TRUE(rest[0].answer);
  EXPECT_TRUE(rest[1].answer);
  EXPECT_TRUE(third_saw_both);
  EXPECT_EQ(ids(*db, "item"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace qalamor::server::db
