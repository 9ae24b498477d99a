#pragma once
// The one shape of a list route: its filter's query parameters (each with its check and field
// error), the page (page/page_size or limit/cursor, a keyset cursor where the list has one,
// the 10000-row window) or the whole list, then the rows, the count, the rendering of each
// row and the asked-for aggregates in the list envelope.
//
//   auto l = read_list(req, customer_list);                // 422 / result_too_large
//   if (!l) return l.error();
//   return answer_list<db::customer_record>(*l, {
//       .rows = [&] { return stored(repo.customers(company, l->filter)); },
//       .count = [&] { return stored(repo.count_customers(company, l->filter)); },
//       .row = [&](const db::customer_record& c) { return customer_json(c); }});
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/context.hpp"
#include "common/json.hpp"
#include "domain/field_error.hpp"
#include "http/list_query.hpp"
#include "http/router.hpp"
#include "routes/books_common.hpp"
#include "shared/result.hpp"

namespace qalamor::server::routes {

// One query parameter of a list: reads its value into the filter, or adds its field error.
template <class Filter>
using list_param = std::function<void(const http::request&, Filter&, domain::field_errors&)>;

// The paging of a list that has no filter struct of its own.
struct list_page {
  std::int64_t offset = 0;
  std::int64_t limit = http::default_page_size;
};

template <class Filter>
struct list_shape {
  // In the order their field errors are listed.
  std::vector<list_param<Filter>> params;
  // Where the page number is read from ("tpage" for a second list of a screen).
  std::string_view page_param = "page";
  // The whole list in one answer, {data, total}: no paging parameters, at most the window.
  bool whole = false;
  // A list with keyset paging: puts a cursor's row key into the filter; false when the key
  // names no row this list could have written (a 422 on cursor).
  std::function<bool(std::string_view key, Filter&)> keyset;
};

template <class Filter>
struct list_request {
  http::list_query query;
  Filter filter;  // its offset and limit set from the page, where it has them
  bool whole = false;
};

// A storage failure of a repository read as the problem the list answers.
template <class T>
result<T, http::problem> stored(result<T> r) {
  if (!r) return books::storage(r.error());
  return std::move(*r);
}

template <class Row>
struct list_source {
  // The page's rows (up to query.fetch()), or the whole list.
  std::function<result<std::vector<Row>, http::problem>()> rows;
  // The count of the whole filtered list (total, total_pages); none: the list is not counted.
  std::function<result<std::int64_t, http::problem>()> count;
  // Whether this answer reads the count; none: always.
  std::function<bool(const http::list_query&)> counted;
  // Reads the rendering needs for the page as a whole, once, before its rows are rendered.
  std::function<result<void, http::problem>(const std::vector<Row>&)> prepare;
  std::function<result<json, http::problem>(const Row&)> row;
  // The blocks of include= (summary, tab_counts, status_counts); none: the list has none.
  std::function<result<json, http::problem>(std::string_view block)> aggregate;
  // Keyset paging: the key text of a row, which next_cursor names.
  std::function<std::string(const Row&)> key;
  // Fields of the answer beside the envelope's.
  std::function<result<void, http::problem>(json& out)> finish;
};

// A malformed page, then the filter's field errors, then a keyset cursor that names no row.
template <class Filter>
result<list_request<Filter>, http::problem> read_list(const http::request& req, const list_shape<Filter>& shape) {
  list_request<Filter> l;
  l.whole = shape.whole;
  if (!shape.whole) {
    auto q = http::parse_list_query(req, shape.page_param);
    if (!q) return q.error();
    l.query = std::move(*q);
  }
  domain::field_errors errors;
  for (const auto& param : shape.params) param(req, l.filter, errors);
  if (!errors.empty()) return http::invalid_fields(std::move(errors));
  if (shape.keyset && !l.query.after.empty() && !shape.keyset(l.query.after, l.filter))
    return http::invalid_fields({{"cursor", std::string(http::invalid_cursor_ar)}});
  if constexpr (requires(Filter & f) {
                  f.offset = std::int64_t{};
                  f.limit = std::int64_t{};
                }) {
    if (!shape.whole) {
      l.filter.offset = l.query.offset;
      l.filter.limit = l.query.fetch();
    }
  }
  return l;
}

// Rows, count, rendering and aggregates in that order; the first failure is the answer.
template <class Row, class Filter>
http::handler_result answer_list(const list_request<Filter>& l, const list_source<Row>& src) {
  auto rows = src.rows();
  if (!rows) return rows.error();
  if (l.whole && static_cast<std::int64_t>(rows->size()) > http::list_window) return http::result_too_large();
  std::optional<std::int64_t> total;
  if (!l.whole && src.count && (!src.counted || src.counted(l.query))) {
    auto n = src.count();
    if (!n) return n.error();
    total = *n;
  }
  if (src.prepare)
    if (auto p = src.prepare(*rows); !p) return p.error();
  json data = json::array();
  for (const auto& r : *rows) {
    auto one = src.row(r);
    if (!one) return one.error();
    data.push_back(std::move(*one));
  }
  json out;
  if (l.whole) {
    const auto n = static_cast<std::int64_t>(data.size());
    out = json{{"data", std::move(data)}, {"total", n}};
  } else {
    std::optional<http::problem> failed;
    std::function<json(std::string_view)> aggregate;
    if (src.aggregate)
      aggregate = [&](std::string_view block) -> json {
        if (failed) return nullptr;
        auto a = src.aggregate(block);
        if (!a) {
          failed = std::move(a.error());
          return nullptr;
        }
        return std::move(*a);
      };
    const std::string last = src.key && static_cast<std::int64_t>(rows->size()) > l.query.size
                                 ? src.key((*rows)[static_cast<std::size_t>(l.query.size - 1)])
                                 : std::string();
    out = http::list_envelope(l.query, std::move(data), total, aggregate, last);
    if (failed) return *failed;
  }
  if (src.finish)
    if (auto f = src.finish(out); !f) return f.error();
  return http::response::of_json(out);
}

// The usual parameters, with the checks and texts of books_common's query readers.
template <class Filter>
list_param<Filter> date_param(std::string_view name, std::optional<std::string> Filter::*into) {
  return [name, into](const http::request& req, Filter& f, domain::field_errors& e) {
    f.*into = date_query(req, name, e);
  };
}
template <class Filter>
list_param<Filter> id_param(std::string_view name, std::optional<std::string> Filter::*into) {
  return
      [name, into](const http::request& req, Filter& f, domain::field_errors& e) { f.*into = id_query(req, name, e); };
}
template <class Filter>
list_param<Filter> flag_param(std::string_view name, std::optional<bool> Filter::*into) {
  return [name, into](const http::request& req, Filter& f, domain::field_errors& e) {
    f.*into = flag_query(req, name, e);
  };
}
// The search text `q`.
template <class Filter>
list_param<Filter> search_param(std::optional<std::string> Filter::*into) {
  return [into](const http::request& req, Filter& f, domain::field_errors& e) { f.*into = search_query(req, e); };
}
// Any text that is not empty, unchecked.
template <class Filter>
list_param<Filter> text_param(std::string_view name, std::optional<std::string> Filter::*into) {
  return [name, into](const http::request& req, Filter& f, domain::field_errors&) {
    if (const auto v = req.query_value(name); v && !v->empty()) f.*into = std::string(*v);
  };
}

// One of a few values; empty is none, and so is "all" where `all_is_none`.
struct list_choice {
  std::vector<std::string_view> values;
  std::string_view message_ar = "قيمة غير معروفة";
  bool all_is_none = false;
  bool (*known)(std::string_view) = nullptr;  // instead of `values`
};

template <class Filter>
list_param<Filter> choice_param(std::string_view name, std::optional<std::string> Filter::*into, list_choice c) {
  return [name, into, c = std::move(c)](const http::request& req, Filter& f, domain::field_errors& e) {
    const auto v = req.query_value(name);
    if (!v || v->empty() || (c.all_is_none && *v == "all")) return;
    const bool known = c.known ? c.known(*v) : std::find(c.values.begin(), c.values.end(), *v) != c.values.end();
    if (!known) e.push_back({std::string(name), std::string(c.message_ar)});
    else f.*into = std::string(*v);
  };
}

}  // namespace qalamor::server::routes
