#pragma once
// The storage interface. Repositories write portable SQL with numbered parameters ($1, $2, ...)
// and run it through a connection that is always inside one transaction; the backend behind
// it (SQLite now) is chosen at start-up.
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "db/value.hpp"
#include "shared/result.hpp"

namespace qalamor::server::db {

// Error codes of the storage layer.
inline constexpr std::string_view conflict = "db_conflict";      // a unique key is taken
inline constexpr std::string_view constraint = "db_constraint";  // a foreign key or check failed
inline constexpr std::string_view busy = "db_busy";              // the write lock was not free in time
inline constexpr std::string_view failed = "db_error";

class connection {
 public:
  virtual ~connection() = default;

  result<rows> query(std::string_view sql, std::initializer_list<value> params = {}) {
    return run_query(sql, std::span<const value>(params.begin(), params.size()));
  }
  // For statements whose parameters are assembled at run time (optional list filters).
  result<rows> query(std::string_view sql, std::span<const value> params) { return run_query(sql, params); }
  // Number of rows changed.
  result<std::int64_t> execute(std::string_view sql, std::initializer_list<value> params = {}) {
    return run_execute(sql, std::span<const value>(params.begin(), params.size()));
  }
  result<std::int64_t> execute(std::string_view sql, std::span<const value> params) { return run_execute(sql, params); }
  // Several statements without parameters (migrations only).
  result<void> execute_script(std::string_view sql) { return run_script(sql); }

 protected:
  virtual result<rows> run_query(std::string_view sql, std::span<const value> params) = 0;
  virtual result<std::int64_t> run_execute(std::string_view sql, std::span<const value> params) = 0;
  virtual result<void> run_script(std::string_view sql) = 0;
};

enum class tx_mode { read, write };
enum class tx_end { commit, rollback };

class database {
 public:
  virtual ~database() = default;
  // Runs `body` in one transaction on a connection of the pool: committed when it returns
  // tx_end::commit, rolled back when it returns rollback or an error. Write transactions take
  // the write lock at the start, so that two writers never fail each other half-way. A write
  // may share its transaction with the writes queued behind it (each undone on its own when it
  // does not commit); it returns only once the commit holding its writes is done, and a failed
  // commit fails every write of it. Never call transact from inside a body: the pool may have
  // a single connection.
  virtual result<void> transact(tx_mode mode, const std::function<result<tx_end>(connection&)>& body) = 0;
};

// Writes waiting for their turn join the transaction of the one before them and commit with it:
// one commit for the group rather than one for each. A group takes at most `members` writes,
// and none joins it once it is `age` old, so that the first one's answer is not held long.
// One member is a transaction per write.
struct write_groups {
  std::size_t members = 32;
  std::chrono::milliseconds age{10};
};

// path ":memory:" gives a private in-memory database with one connection (tests), and one
// transaction per write.
result<std::unique_ptr<database>> open_sqlite(const std::string& path, std::size_t pool_size, write_groups groups = {});

}  // namespace qalamor::server::db
