/*
 * Reads the paging parameters of a list request into a list_query, and builds the answer from the
 * rows fetched with it. parse_list_query chooses cursor or page mode, gathers every field error
 * before refusing, and then applies the row window. list_envelope treats a row beyond the page
 * size as the sign that another page exists, drops it and writes a next_cursor. That cursor comes
 * back through the decoders here on the next request.
 */
#include "http/list_query.hpp"

#include <algorithm>
#include <charconv>

#include "common/crypto.hpp"
#include "common/text.hpp"

namespace qalamor::server::http {
namespace {

std::optional<std::int64_t> whole_number(std::string_view s) {
  s = text::trim(s);
  std::int64_t v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so the pointer test refuses "12x", and
  // a number too large for 64 bits sets ec. A negative number does parse; callers check the range.
  if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// The prefixes differ, so each decoder refuses the other kind of cursor.
constexpr std::string_view cursor_prefix = "o1.";
constexpr std::string_view keyset_prefix = "k1.";

}  // namespace

bool list_query::wants(std::string_view block) const {
  if (include.contains(block)) return true;
  return block == "summary" && include.contains("attention");
}

std::string encode_cursor(std::int64_t offset) {
  return crypto::base64url_encode(std::string(cursor_prefix) + std::to_string(offset));
}

std::optional<std::int64_t> decode_cursor(std::string_view cursor) {
  const auto raw = crypto::base64url_decode(cursor);
  if (!raw || raw->rfind(cursor_prefix, 0) != 0) return std::nullopt;
  const auto v = whole_number(std::string_view(*raw).substr(cursor_prefix.size()));
  if (!v || *v < 0) return std::nullopt;
  return v;
}

std::string encode_keyset_cursor(std::int64_t offset, std::string_view key) {
  // Offset 40 with key "a.b" is encoded from "k1.40.a.b". The key may hold dots, because the
  // decoder splits at the first one after the prefix.
  return crypto::base64url_encode(std::string(keyset_prefix) + std::to_string(offset) + "." + std::string(key));
}

std::optional<std::pair<std::int64_t, std::string>> decode_keyset_cursor(std::string_view cursor) {
  if (cursor.size() > 1024) return std::nullopt;
  const auto raw = crypto::base64url_decode(cursor);
  if (!raw || raw->rfind(keyset_prefix, 0) != 0) return std::nullopt;
  const std::string_view rest = std::string_view(*raw).substr(keyset_prefix.size());
  const auto dot = rest.find('.');
  // A keyset cursor without a key is refused: "40." has its dot at the end.
  if (dot == std::string_view::npos || dot + 1 >= rest.size()) return std::nullopt;
  const auto v = whole_number(rest.substr(0, dot));
  if (!v || *v < 0 || *v >= list_window) return std::nullopt;
  return std::pair<std::int64_t, std::string>{*v, std::string(rest.substr(dot + 1))};
}

result<list_query, problem> parse_list_query(const request& req) { return parse_list_query(req, "page"); }

result<list_query, problem> parse_list_query(const request& req, std::string_view page_param) {
  list_query q;
  domain::field_errors errors;
  const auto number = [&](std::string_view name, std::int64_t lo, std::int64_t hi) -> std::optional<std::int64_t> {
    const auto raw = req.query_value(name);
    if (!raw) return std::nullopt;
    const auto v = whole_number(*raw);
    if (!v || *v < lo || *v > hi) {
      errors.push_back(
          {std::string(name), "رقم غير صالح (من " + std::to_string(lo) + " إلى " + std::to_string(hi) + ")"});
      return std::nullopt;
    }
    return v;
  };

  const auto limit = number("limit", 1, max_page_size);
  const auto cursor = req.query_value("cursor");
  // An empty cursor still selects cursor mode and starts at the first row. A malformed limit does
  // not select it, but its recorded error refuses the request below.
  q.by_cursor = limit.has_value() || cursor.has_value();
  if (q.by_cursor) {
    q.size = limit.value_or(default_page_size);
    if (cursor && !cursor->empty()) {
      if (const auto keyset = decode_keyset_cursor(*cursor)) {
        q.offset = keyset->first;
        q.after = keyset->second;
      } else if (const auto offset = decode_cursor(*cursor)) {
        q.offset = *offset;
      } else {
        errors.push_back({"cursor", std::string(invalid_cursor_ar)});
      }
    }
  } else {
    q.page = number(page_param, 1, list_window).value_or(1);
    q.size = number("page_size", 1, max_page_size).value_or(default_page_size);
    // Page 3 of size 20 starts at row 40. Both factors were range-checked, so the product stays
    // small.
    q.offset = (q.page - 1) * q.size;
  }
  if (const auto inc = req.query_value("include")) {
    std::string_view rest = *inc;
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const auto name = text::trim(rest.substr(0, comma));
      // Empty names are dropped, so "summary,,tab_counts" gives two entries.
      if (!name.empty()) q.include.emplace(name);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  if (!errors.empty()) return invalid_fields(std::move(errors));
  // Nothing past the 10000th row is served; the window ends the last reachable page. A cursor's
  // offset is any number a client wrote, so it is compared before anything is added to it.
  if (q.by_cursor) {
    if (q.offset >= list_window) return result_too_large();
    // The last cursor page is shortened to fit the window: offset 9990 with limit 20 serves 10
    // rows. Page mode refuses such a page instead.
    q.size = std::min(q.size, list_window - q.offset);
  } else if (q.offset + q.size > list_window) {
    return result_too_large();
  }
  return q;
}

json list_envelope(const list_query& q, json rows, std::optional<std::int64_t> total,
                   const std::function<json(std::string_view)>& aggregate) {
  return list_envelope(q, std::move(rows), total, aggregate, {});
}

json list_envelope(const list_query& q, json rows, std::optional<std::int64_t> total,
                   const std::function<json(std::string_view)>& aggregate, std::string_view last_key) {
  const bool more = rows.is_array() && static_cast<std::int64_t>(rows.size()) > q.size;
  if (more) rows.erase(rows.begin() + q.size, rows.end());
  json out{{"data", std::move(rows)}};
  if (total) {
    out["total"] = *total;
    // Rounds up: 41 rows at size 20 make 3 pages. An empty list still reports one page.
    out["total_pages"] = std::max<std::int64_t>(1, (*total + q.size - 1) / q.size);
  }
  const std::int64_t next = q.offset + q.size;
  // No cursor is given at the end of the window, since parse_list_query would refuse it.
  if (more && next < list_window)
    out["next_cursor"] = last_key.empty() ? encode_cursor(next) : encode_keyset_cursor(next, last_key);
  if (aggregate)
    for (const char* block : {"summary", "tab_counts", "status_counts"})
      if (q.wants(block)) out[block] = aggregate(block);
  return out;
}

}  // namespace qalamor::server::http
