// SQLite backend of the storage interface: a pool of connections in WAL mode with foreign
// keys on, prepared statements cached per connection, parameters bound by number. Write
// transactions queue in the process (one at a time, in arrival order, on one connection)
// instead of spinning on SQLite's busy handler, writes queued together share one commit, and
// the WAL is kept small by checkpoints made beside the writes rather than in them.
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "db/database.hpp"
#include "db/statement_cache.hpp"

namespace qalamor::server::db {
namespace {

error sqlite_error(sqlite3* handle, int rc) {
  const int primary = rc & 0xff;
  const std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
  if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return {std::string(conflict), message};
  if (primary == SQLITE_CONSTRAINT) return {std::string(constraint), message};
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return {std::string(busy), message};
  return {std::string(failed), message};
}

class sqlite_connection final : public connection {
 public:
  explicit sqlite_connection(sqlite3* handle) : handle_(handle) {}
  ~sqlite_connection() override {
    statements_.clear();
    sqlite3_close_v2(handle_);
  }
  sqlite_connection(const sqlite_connection&) = delete;
  sqlite_connection& operator=(const sqlite_connection&) = delete;

  void checkpoint(int mode) { sqlite3_wal_checkpoint_v2(handle_, nullptr, mode, nullptr, nullptr); }
  sqlite3* handle() const { return handle_; }

  result<void> plain(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return ok;
    error e = sqlite_error(handle_, rc);
    if (message) {
      e.detail = message;
      sqlite3_free(message);
    }
    return e;
  }

 protected:
  result<rows> run_query(std::string_view sql, std::span<const value> params) override {
    rows out;
    auto r = run(sql, params, &out);
    if (!r) return r.error();
    return out;
  }

  result<std::int64_t> run_execute(std::string_view sql, std::span<const value> params) override {
    auto r = run(sql, params, nullptr);
    if (!r) return r.error();
    return static_cast<std::int64_t>(sqlite3_changes64(handle_));
  }

  result<void> run_script(std::string_view sql) override { return plain(std::string(sql).c_str()); }

 private:
  result<sqlite3_stmt*> prepare(std::string_view sql) {
    if (sqlite3_stmt* found = statements_.find(sql)) return found;
    std::string key(sql);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(handle_, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) return sqlite_error(handle_, rc);
    if (!stmt) return error{std::string(failed), "empty statement"};
    if (tail && std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos) {
      sqlite3_finalize(stmt);
      return error{std::string(failed), "one statement at a time"};
    }
    const auto held = static_cast<std::size_t>(sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_MEMUSED, 0));
    statements_.keep(std::move(key), stmt, held + sql.size());
    return stmt;
  }

  // "$3" binds params[2]; a bare "?" binds by position.
  static result<void> bind(sqlite3_stmt* stmt, std::span<const value> params) {
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
      std::size_t index = static_cast<std::size_t>(i);
      if (const char* name = sqlite3_bind_parameter_name(stmt, i)) {
        const std::string_view n(name);
        std::size_t number = 0;
        if (n.size() < 2 || n[0] != '$' ||
            std::from_chars(n.data() + 1, n.data() + n.size(), number).ptr != n.data() + n.size())
          return error{std::string(failed), "parameters are written $1, $2, ..."};
        index = number;
      }
      if (index == 0 || index > params.size()) return error{std::string(failed), "missing parameter"};
      const value& v = params[index - 1];
      int rc = SQLITE_OK;
      if (std::holds_alternative<std::nullptr_t>(v)) rc = sqlite3_bind_null(stmt, i);
      else if (const auto* n = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(stmt, i, *n);
      else if (const auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(stmt, i, *d);
      else {
        const auto& s = std::get<std::string>(v);
        rc = sqlite3_bind_text64(stmt, i, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      }
      if (rc != SQLITE_OK) return error{std::string(failed), sqlite3_errstr(rc)};
    }
    return ok;
  }

  result<void> run(std::string_view sql, std::span<const value> params, rows* out) {
    auto prepared = prepare(sql);
    if (!prepared) return prepared.error();
    sqlite3_stmt* stmt = *prepared;
    struct reset_on_exit {
      sqlite3_stmt* s;
      ~reset_on_exit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
      }
    } guard{stmt};
    if (auto b = bind(stmt, params); !b) return b.error();
    const int columns = sqlite3_column_count(stmt);
    for (;;) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) return ok;
      if (rc != SQLITE_ROW) return sqlite_error(handle_, sqlite3_extended_errcode(handle_));
      if (!out) continue;
      row r;
      r.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_INTEGER: r.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c))); break;
          case SQLITE_FLOAT: r.emplace_back(sqlite3_column_double(stmt, c)); break;
          case SQLITE_NULL: r.emplace_back(nullptr); break;
          default: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            r.emplace_back(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
          }
        }
      }
      out->push_back(std::move(r));
    }
  }

  struct finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
  };
  sqlite3* handle_;
  statement_cache<sqlite3_stmt*, finalize> statements_{finalize{}};
};

// Write transactions in arrival order: a ticket each, served one at a time. SQLite admits one
// writer anyway; queueing here keeps the others off the busy handler's sleep-and-retry loop,
// whose waits grow with the number of writers.
class writer_queue {
 public:
  // False when the turn did not come within `limit`; that ticket is then skipped. A turn
  // taken without `joins` is never handed over with a transaction open (the checkpoints).
  bool enter(std::chrono::milliseconds limit, bool joins = true) {
    std::unique_lock lock(mutex_);
    const std::uint64_t mine = next_ticket_++;
    if (!joins) apart_.push_back(mine);
    const bool served = turn_.wait_for(lock, limit, [&] { return serving_ == mine; });
    if (!joins) apart_.erase(std::find(apart_.begin(), apart_.end(), mine));
    if (!served) abandoned_.push_back(mine);
    return served;
  }
  void leave() {
    {
      std::lock_guard lock(mutex_);
      advance();
    }
    turn_.notify_all();
  }
  // Passes the turn to the next write still waiting, if it joins groups; false (the turn kept)
  // when there is none.
  bool hand_over() {
    {
      std::lock_guard lock(mutex_);
      std::uint64_t next = serving_ + 1;
      while (next < next_ticket_ && std::find(abandoned_.begin(), abandoned_.end(), next) != abandoned_.end()) ++next;
      if (next == next_ticket_ || std::find(apart_.begin(), apart_.end(), next) != apart_.end()) return false;
      advance();
    }
    turn_.notify_all();
    return true;
  }

 private:
  void advance() {
    ++serving_;
    for (auto it = std::find(abandoned_.begin(), abandoned_.end(), serving_); it != abandoned_.end();
         it = std::find(abandoned_.begin(), abandoned_.end(), serving_)) {
      abandoned_.erase(it);
      ++serving_;
    }
  }

  std::mutex mutex_;
  std::condition_variable turn_;
  std::uint64_t next_ticket_ = 0, serving_ = 0;
  std::vector<std::uint64_t> abandoned_, apart_;
};

// The writes sharing one transaction. Those that kept their writes wait for its commit.
struct write_group {
  std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
  std::size_t members = 0;

  void settle(result<void> r) {
    {
      std::lock_guard lock(mutex_);
      outcome_ = std::move(r);
      done_ = true;
    }
    settled_.notify_all();
  }
  result<void> wait() {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [&] { return done_; });
    return outcome_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable settled_;
  bool done_ = false;
  result<void> outcome_;
};

// The global memory statistics take one mutex on every allocation of every connection; with
// dozens of workers that mutex is where they wait. Nothing here reads the statistics.
void configure_library_once() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
  });
}

// Every connection: the database file read through a memory map rather than copied into each
// connection's own cache, and the WAL cut back to 64 MiB whenever a writer restarts it.
constexpr const char* file_pragmas =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA mmap_size = 4294967296; "
    "PRAGMA journal_size_limit = 67108864;";
// The WAL is checkpointed off the write path, by a thread of its own: when a commit leaves it
// at this many pages (4 MiB at the default page size), and at least this often. Past the
// size limit (16384 pages of 4 KiB) writes pause for one checkpoint that waits for readers,
// so that the next write starts the WAL again from the beginning.
constexpr int checkpoint_pages = 1000;
constexpr int restart_pages = 16384;
constexpr auto checkpoint_every = std::chrono::seconds(1);
// How long a write waits for its turn, as long as SQLite's busy timeout before it.
constexpr auto writer_wait = std::chrono::milliseconds(5000);

result<std::unique_ptr<sqlite_connection>> open_connection(const std::string& path, bool memory) {
  sqlite3* handle = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error e = sqlite_error(handle, rc);
    sqlite3_close_v2(handle);
    return e;
  }
  auto conn = std::make_unique<sqlite_connection>(handle);
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, 5000);
  if (auto r = conn->plain("PRAGMA foreign_keys = ON;"); !r) return r.error();
  if (!memory)
    if (auto r = conn->plain(file_pragmas); !r) return r.error();
  return conn;
}

// A pool of reading connections and, for a file, one writing connection: writes are served
// one at a time anyway, and one connection keeps its cache warm for all of them.
class sqlite_database final : public database {
 public:
  ~sqlite_database() override {
    {
      std::lock_guard lock(checkpoint_mutex_);
      stopping_ = true;
    }
    checkpoint_wake_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
  }

  result<void> open(const std::string& path, std::size_t pool_size, write_groups groups) {
    configure_library_once();
    groups_ = groups;
    const bool memory = path == ":memory:";
    const std::size_t n = memory ? 1 : std::max<std::size_t>(1, pool_size);
    for (std::size_t i = 0; i < n; ++i) {
      auto conn = open_connection(path, memory);
      if (!conn) return conn.error();
      free_.push_back(conn->get());
      all_.push_back(std::move(*conn));
    }
    if (memory) return ok;
    auto writer = open_connection(path, false);
    if (!writer) return writer.error();
    writer_ = std::move(*writer);
    // A savepoint keeps the pages its write changes for a possible undo: in memory, as a temporary
    // file costs a write for each of them.
    if (auto r = writer_->plain("PRAGMA temp_store = MEMORY;"); !r) return r.error();
    // The writer keeps SQLite's default page cache: the file is mapped, so the cache holds little
    // more than the pages a write dirties, and every commit walks the whole cache (a larger one
    // made each commit slower rather than saving reads).
    auto checkpointing = open_connection(path, false);
    if (!checkpointing) return checkpointing.error();
    // The hook replaces the automatic checkpoint of the committing writer.
    sqlite3_wal_hook(writer_->handle(), &sqlite_database::after_commit, this);
    checkpointer_ =
        std::thread([this, c = std::shared_ptr<sqlite_connection>(std::move(*checkpointing))] { checkpoint_loop(*c); });
    return ok;
  }

  result<void> transact(tx_mode mode, const std::function<result<tx_end>(connection&)>& body) override {
    if (mode == tx_mode::write && writing_here)
      return error{std::string(failed), "a write transaction inside another one on the same thread"};
    if (mode == tx_mode::write && writer_) return write_in_group(body);
    struct writer_turn {
      sqlite_database* db;
      bool held = false;
      ~writer_turn() {
        if (!held) return;
        writing_here = false;
        db->writers_.leave();
      }
    } turn{this};
    if (mode == tx_mode::write) {
      if (!writers_.enter(writer_wait)) return error{std::string(busy), "no turn to write within the wait"};
      turn.held = true;
      writing_here = true;
    }
    sqlite_connection* conn = acquire();
    struct release_on_exit {
      sqlite_database* db;
      sqlite_connection* c;
      ~release_on_exit() { db->release(c); }
    } guard{this, conn};
    return run(*conn, mode, body);
  }

 private:
  // A write on the writer connection. The first of a group begins the transaction and has it
  // to itself: when it does not commit, the whole transaction is rolled back. Each later one runs
  // in a savepoint of its own, so that one that does not commit undoes only its own writes. The
  // holder of the turn then hands it on with the transaction open to the next write waiting,
  // or, when none waits or the group is full or old, commits for the whole group.
  result<void> write_in_group(const std::function<result<tx_end>(connection&)>& body) {
    if (!writers_.enter(writer_wait)) return error{std::string(busy), "no turn to write within the wait"};
    writing_here = true;
    sqlite_connection& conn = *writer_;
    // Only the holder of the turn touches open_group_; handing the turn over publishes it.
    std::shared_ptr<write_group> group = std::move(open_group_);
    const bool first = !group;
    if (first) {
      if (auto r = conn.plain("BEGIN IMMEDIATE"); !r) {
        writing_here = false;
        writers_.leave();
        return r.error();
      }
      group = std::make_shared<write_group>();
    }
    ++group->members;

    result<tx_end> outcome = tx_end::rollback;
    std::exception_ptr thrown;
    if (auto r = first ? result<void>(ok) : conn.plain("SAVEPOINT group_member"); !r) {
      outcome = r.error();
    } else {
      try {
        outcome = body(conn);
      } catch (...) {
        thrown = std::current_exception();
      }
      if (!first) {
        bool keep = !thrown && outcome && *outcome == tx_end::commit;
        if (keep)
          if (auto released = conn.plain("RELEASE group_member"); !released) {
            outcome = released.error();
            keep = false;
          }
        if (!keep) {
          conn.plain("ROLLBACK TO group_member");
          conn.plain("RELEASE group_member");
        }
      }
    }
    const bool kept = !thrown && outcome && *outcome == tx_end::commit;
    const auto own = [&]() -> result<void> {
      if (thrown) std::rethrow_exception(thrown);
      if (!outcome) return outcome.error();
      return ok;
    };
    if (first && !kept) {
      conn.plain("ROLLBACK");
      writing_here = false;
      writers_.leave();
      return own();
    }

    // A failure SQLite answers by rolling the whole transaction back leaves nothing to commit.
    const bool lost = sqlite3_get_autocommit(conn.handle()) != 0;
    const bool may_grow =
        group->members < groups_.members && std::chrono::steady_clock::now() - group->began < groups_.age;
    if (!lost && may_grow) {
      open_group_ = group;
      if (writers_.hand_over()) {
        writing_here = false;
        if (!kept) return own();
        return group->wait();
      }
      open_group_.reset();
    }
    result<void> committed = ok;
    if (lost) {
      committed = error{std::string(failed), "the transaction ended before its commit"};
    } else if (auto r = conn.plain("COMMIT"); !r) {
      conn.plain("ROLLBACK");
      committed = r.error();
    }
    group->settle(committed);
    writing_here = false;
    writers_.leave();
    if (!kept) return own();
    return committed;
  }

  static result<void> run(sqlite_connection& conn, tx_mode mode,
                          const std::function<result<tx_end>(connection&)>& body) {
    if (auto r = conn.plain(mode == tx_mode::write ? "BEGIN IMMEDIATE" : "BEGIN"); !r) return r.error();
    result<tx_end> outcome = tx_end::rollback;
    try {
      outcome = body(conn);
    } catch (...) {
      conn.plain("ROLLBACK");
      throw;
    }
    if (outcome && *outcome == tx_end::commit) {
      if (auto r = conn.plain("COMMIT"); !r) {
        conn.plain("ROLLBACK");
        return r.error();
      }
      return ok;
    }
    conn.plain("ROLLBACK");
    if (!outcome) return outcome.error();
    return ok;
  }

  static int after_commit(void* self, sqlite3*, const char*, int pages) {
    auto* db = static_cast<sqlite_database*>(self);
    db->wal_pages_.store(pages, std::memory_order_relaxed);
    if (pages >= checkpoint_pages) db->checkpoint_wake_.notify_one();
    return SQLITE_OK;
  }

  // A passive checkpoint never waits for readers or the writer: it moves what no reader still
  // needs, and the next writer restarts (and cuts back) a WAL that was moved completely.
  void checkpoint_loop(sqlite_connection& c) {
    std::unique_lock lock(checkpoint_mutex_);
    while (!stopping_) {
      checkpoint_wake_.wait_for(lock, checkpoint_every);
      if (stopping_) break;
      lock.unlock();
      if (wal_pages_.load(std::memory_order_relaxed) >= restart_pages && writers_.enter(writer_wait, false)) {
        c.checkpoint(SQLITE_CHECKPOINT_RESTART);
        wal_pages_.store(0, std::memory_order_relaxed);
        writers_.leave();
      } else {
        c.checkpoint(SQLITE_CHECKPOINT_PASSIVE);
      }
      lock.lock();
    }
  }

  sqlite_connection* acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !free_.empty(); });
    sqlite_connection* c = free_.back();
    free_.pop_back();
    return c;
  }
  void release(sqlite_connection* c) {
    {
      std::lock_guard lock(mutex_);
      free_.push_back(c);
    }
    available_.notify_one();
  }

  static thread_local bool writing_here;

  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<sqlite_connection*> free_;
  std::vector<std::unique_ptr<sqlite_connection>> all_;
  std::unique_ptr<sqlite_connection> writer_;  // none for an in-memory database
  writer_queue writers_;
  write_groups groups_;
  std::shared_ptr<write_group> open_group_;  // between the writes of a group
  std::mutex checkpoint_mutex_;
  std::condition_variable checkpoint_wake_;
  bool stopping_ = false;
  std::atomic<int> wal_pages_{0};
  std::thread checkpointer_;
};

thread_local bool sqlite_database::writing_here = false;

}  // namespace

result<std::unique_ptr<database>> open_sqlite(const std::string& path, std::size_t pool_size, write_groups groups) {
  auto db = std::make_unique<sqlite_database>();
  if (auto r = db->open(path, pool_size, groups); !r) return r.error();
  return std::unique_ptr<database>(std::move(db));
}

}  // namespace qalamor::server::db
