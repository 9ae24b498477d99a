#pragma once
// The prepared statements of one connection, by SQL text, bounded by count and by the memory
// they hold: beyond either, the least recently used ones are released. Filters assembled from
// what the caller typed make a new text per shape (one LIKE per search word), and a cache that
// only grows holds every one of them, on every connection of the pool, for the life of the
// process.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace qalamor::server::db {

inline constexpr std::size_t statement_cache_capacity = 256;
inline constexpr std::size_t statement_cache_max_bytes = 512 * 1024;

template <class Handle, class Release>
class statement_cache {
 public:
  explicit statement_cache(Release release, std::size_t capacity = statement_cache_capacity,
                           std::size_t max_bytes = statement_cache_max_bytes)
      : release_(std::move(release)), capacity_(capacity == 0 ? 1 : capacity), max_bytes_(max_bytes) {}
  ~statement_cache() { clear(); }
  statement_cache(const statement_cache&) = delete;
  statement_cache& operator=(const statement_cache&) = delete;

  // The handle kept for `sql`, now the most recently used; a null handle when none is kept.
  Handle find(std::string_view sql) {
    const auto it = index_.find(sql);
    if (it == index_.end()) return Handle{};
    order_.splice(order_.begin(), order_, it->second);
    return it->second->handle;
  }

  // Keeps `handle` (holding about `bytes`) for `sql`, which is not kept yet; the least recently
  // used go while the cap or the memory budget is passed, though never the one just kept.
  void keep(std::string sql, Handle handle, std::size_t bytes) {
    order_.push_front(entry{std::move(sql), handle, bytes});
    index_.emplace(std::string_view(order_.front().sql), order_.begin());
    bytes_ += bytes;
    while (order_.size() > 1 && (order_.size() > capacity_ || bytes_ > max_bytes_)) {
      entry& last = order_.back();
      index_.erase(std::string_view(last.sql));
      bytes_ -= last.bytes;
      release_(last.handle);
      order_.pop_back();
    }
  }

  void clear() {
    for (auto& e : order_) release_(e.handle);
    index_.clear();
    order_.clear();
    bytes_ = 0;
  }

  std::size_t size() const { return order_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  struct entry {
    std::string sql;
    Handle handle;
    std::size_t bytes;
  };
  Release release_;
  std::size_t capacity_;
  std::size_t max_bytes_;
  std::size_t bytes_ = 0;
  std::list<entry> order_;  // most recently used first; the index's keys view these texts
  std::unordered_map<std::string_view, typename std::list<entry>::iterator> index_;
};

}  // namespace qalamor::server::db
