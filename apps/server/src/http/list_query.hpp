#pragma once
// The list conventions of every /v1 list: page and page_size, or limit and an opaque cursor;
// include with the names of extra blocks; at most 10000 rows reachable; the answer envelope
// with data, total, total_pages, next_cursor and the asked-for aggregates.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "common/json.hpp"
#include "domain/refusal.hpp"
#include "http/problem.hpp"
#include "http/request.hpp"
#include "shared/result.hpp"

namespace qalamor::server::http {

using domain::list_window;
inline constexpr std::int64_t default_page_size = 20;
inline constexpr std::int64_t max_page_size = 100;
// The field error of a cursor that is not one of ours.
inline constexpr std::string_view invalid_cursor_ar = "مؤشر الصفحة غير صالح";

struct list_query {
  bool by_cursor = false;                 // limit/cursor rather than page/page_size
  std::int64_t page = 1;                  // page mode
  std::int64_t size = default_page_size;  // page_size or limit
  std::int64_t offset = 0;                // first row of this page
  std::string after;                      // a keyset cursor's key: the page starts after that row
  std::set<std::string, std::less<>> include;

  bool wants(std::string_view block) const;
  // Rows a repository should read: the page and one more, to know whether a next one exists.
  std::int64_t fetch() const { return size + 1; }
};

// 422 with fields for malformed numbers or cursors; result_too_large for a page beyond
// the window.
result<list_query, problem> parse_list_query(const request& req);
// The same with the page number read from another parameter (a second list on one screen:
// "tpage", "epage", ...).
result<list_query, problem> parse_list_query(const request& req, std::string_view page_param);

std::string encode_cursor(std::int64_t offset);
std::optional<std::int64_t> decode_cursor(std::string_view cursor);
// A cursor that names the last row read (a list's own key text) with the offset it reached,
// so that the next page starts there in index order and the window still holds.
std::string encode_keyset_cursor(std::int64_t offset, std::string_view key);
std::optional<std::pair<std::int64_t, std::string>> decode_keyset_cursor(std::string_view cursor);

// The list answer. `rows` holds up to fetch() rows; `total` is the count of the whole filtered
// list when the caller has it. `aggregate` is asked for each of summary, tab_counts and
// status_counts that the query includes ("summary" also when it includes "attention").
json list_envelope(const list_query& q, json rows, std::optional<std::int64_t> total,
                   const std::function<json(std::string_view block)>& aggregate = {});
// The same, with next_cursor naming the last row of the page by `last_key` (keyset paging).
json list_envelope(const list_query& q, json rows, std::optional<std::int64_t> total,
                   const std::function<json(std::string_view block)>& aggregate, std::string_view last_key);

}  // namespace qalamor::server::http
