// The one list route shape: which refusal comes first, what is counted, the window of a whole
// list, the first failure answered, and the keyset cursor of the page's last row.
#include <gtest/gtest.h>

#include "common/crypto.hpp"
#include "routes/list_endpoint.hpp"

namespace qalamor::server::routes {
namespace {

using http::list_query;
using http::problem;

http::request with_query(std::vector<std::pair<std::string, std::string>> q) {
  http::request r;
  r.query = std::move(q);
  return r;
}

// Offset and limit start at -1, a value no accepted page produces, so a test can tell a filter
// that paging never touched from one set to 0.
struct sample_filter {
  std::optional<std::string> status, from, q;
  std::optional<bool> active;
  std::string after;
  std::int64_t offset = -1, limit = -1;
};

// The order of the parameters matters: it is the order in which refused fields are reported,
// whatever their order in the request. With all_is_none the value "all" is accepted although it is
// not among the choices.
const list_shape<sample_filter> sample_list{
    .params = {choice_param("status", &sample_filter::status, {.values = {"open", "closed"}, .all_is_none = true}),
               date_param("from", &sample_filter::from), flag_param("active", &sample_filter::active),
               search_param(&sample_filter::q)},
    .keyset = [](std::string_view key, sample_filter& f) {
      // The key is stored before it is judged. Returning false makes read_list refuse the request
      // with "cursor" as the field.
      f.after = std::string(key);
      return key.starts_with("row-");
    }};

std::vector<std::string> fields_of(const problem& p) {
  std::vector<std::string> out;
  for (const auto& f : p.fields) out.push_back(f.path);
  return out;
}

TEST(list_endpoint, refuses_the_page_first_then_the_filter_in_order_then_the_cursor_key) {
  struct row {
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::string> fields;  // empty: accepted
  };
  // The first row reports the page alone although the status is wrong too. The second sends its
  // fields in another order than the one declared and gets all four back in declared order. In the
  // fourth the wrong status hides the foreign cursor key, which the fifth then shows by itself.
  const row rows[] = {
      {{{"page", "0"}, {"status", "odd"}}, {"page"}},
      {{{"q", std::string(201, 'x')}, {"status", "odd"}, {"active", "maybe"}, {"from", "yesterday"}},
       {"status", "from", "active", "q"}},
      {{{"status", "all"}, {"active", "all"}}, {}},
      {{{"cursor", http::encode_keyset_cursor(40, "elsewhere")}, {"status", "odd"}}, {"status"}},
      {{{"cursor", http::encode_keyset_cursor(40, "elsewhere")}}, {"cursor"}},
      {{{"cursor", http::encode_keyset_cursor(40, "row-7")}, {"limit", "5"}}, {}},
  };
  for (const auto& r : rows) {
    auto l = read_list(with_query(r.query), sample_list);
    if (r.fields.empty()) {
      ASSERT_TRUE(l) << r.query.front().first;
      continue;
    }
    ASSERT_FALSE(l) << r.query.front().first;
    EXPECT_EQ(l.error().status, 422);
    EXPECT_EQ(fields_of(l.error()), r.fields) << r.query.front().first;
  }

  auto paged =
      read_list(with_query({{"cursor", http::encode_keyset_cursor(40, "row-7")}, {"limit", "5"}}), sample_list);
  ASSERT_TRUE(paged);
  EXPECT_EQ(paged->filter.after, "row-7");
  // A keyset cursor carries the offset next to the key, so both reach the filter from one value.
  EXPECT_EQ(paged->filter.offset, 40);
  EXPECT_EQ(paged->filter.limit, 6);  // one more row than the page tells whether a next one exists
  // A list without keyset paging takes such a cursor for its offset alone.
  auto plain =
      read_list(with_query({{"cursor", http::encode_keyset_cursor(40, "elsewhere")}}), list_shape<sample_filter>{});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->filter.offset, 40);
  EXPECT_TRUE(plain->filter.after.empty());
  // A whole list reads no paging parameters, and its filter keeps its own offset and limit.
  auto whole = read_list(with_query({{"page", "abc"}}), list_shape<sample_filter>{.whole = true});
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->filter.offset, -1);
}

// Dereferences the result without a check, so it is meant for answers that succeeded.
json body_of(const http::handler_result& r) { return json::parse(r->body); }

TEST(list_endpoint, reads_the_count_only_when_the_rule_says_and_keys_the_next_cursor) {
  // Four rows against a limit of 3: the extra one is how the answer learns that a next page
  // exists.
  std::vector<int> stored_rows = {1, 2, 3, 4};
  int counted = 0;
  // Numbered pages are always counted, cursor pages only when the summary is asked for. The comma
  // in the count records the call and then yields 9, and the aggregate echoes its block name so
  // the checks can tell which block was filled.
  const list_source<int> source{.rows = [&] { return result<std::vector<int>, problem>(stored_rows); },
                                .count = [&]() -> result<std::int64_t, problem> { return ++counted, 9; },
                                .counted = [](const list_query& q) { return !q.by_cursor || q.wants("summary"); },
                                .row = [](int n) { return json(n * 10); },
                                .aggregate = [](std::string_view block) { return json(std::string(block)); },
                                .key = [](int n) { return "row-" + std::to_string(n); }};

  auto by_cursor = read_list(with_query({{"limit", "3"}}), sample_list);
  ASSERT_TRUE(by_cursor);
  auto out = answer_list(*by_cursor, source);
  ASSERT_TRUE(out);
  json body = body_of(out);
  EXPECT_EQ(counted, 0);
  EXPECT_FALSE(body.contains("total"));
  // The fourth row is cut off before rendering reaches the answer; it shows only through
  // next_cursor.
  EXPECT_EQ(body["data"], json::array({10, 20, 30}));
  // The offset is 0 + 3 and the key is that of the last row shown, not of the extra fourth row,
  // which would otherwise be skipped by the next page.
  EXPECT_EQ(http::decode_keyset_cursor(body["next_cursor"].get<std::string>()),
            (std::pair<std::int64_t, std::string>{3, "row-3"}));

  auto asked = read_list(with_query({{"limit", "3"}, {"include", "summary"}}), sample_list);
  ASSERT_TRUE(asked);
  body = body_of(answer_list(*asked, source));
  // The counter is never reset, so 1 here and 2 below each stand for exactly one further count.
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(body["total"], 9);
  EXPECT_EQ(body["summary"], "summary");

  auto numbered = read_list(with_query({{"page_size", "4"}}), sample_list);
  ASSERT_TRUE(numbered);
  body = body_of(answer_list(*numbered, source));
  EXPECT_EQ(counted, 2);
  // Nine rows at four a page round up to 3 pages.
  EXPECT_EQ(body["total_pages"], 3);
  EXPECT_FALSE(body.contains("next_cursor"));  // the four rows are the whole page
}

TEST(list_endpoint, answers_the_first_failure_and_asks_nothing_after_it) {
  auto l = read_list(with_query({{"include", "summary,tab_counts"}}), sample_list);
  ASSERT_TRUE(l);
  std::vector<std::string> asked;
  const auto failing = [&](std::string_view block) -> result<json, problem> {
    // Noted before failing, so the list shows every block that was asked for, including the one
    // that refused.
    asked.emplace_back(block);
    return problem{409, "first_" + std::string(block)};
  };
  auto r = answer_list(*l, list_source<int>{.rows = [] { return result<std::vector<int>, problem>(std::vector{1}); },
                                            .row = [](int n) { return json(n); },
                                            .aggregate = failing});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, "first_summary");
  // tab_counts was requested too, but the failure of summary ends the answer before it is reached.
  EXPECT_EQ(asked, std::vector<std::string>{"summary"});

  int rendered = 0;
  auto bad_row = answer_list(*l, list_source<int>{.rows =
                                                      [] {
                                                        return result<std::vector<int>, problem>(std::vector{1, 2});
                                                      },
                                                  .row = [&](int) -> result<json, problem> {
                                                    ++rendered;
                                                    return problem{500, "render"};
                                                  },
                                                  .aggregate = failing});
  ASSERT_FALSE(bad_row);
  // The aggregate would fail as well; getting "render" shows that rows are rendered before the
  // aggregates are asked. The count of 1 below shows that the second row was not tried.
  EXPECT_EQ(bad_row.error().code, "render");
  EXPECT_EQ(rendered, 1);
}

TEST(list_endpoint, serves_a_whole_list_up_to_the_window) {
  auto l = read_list(with_query({}), list_shape<sample_filter>{.whole = true});
  ASSERT_TRUE(l);
  // Exactly as many rows as the window holds, the largest list that is still answered. The source
  // captures this vector by reference, so the row added later changes what the same source
  // returns.
  std::vector<int> rows(http::list_window, 1);
  bool prepared = false;
  const list_source<int> source{.rows = [&] { return result<std::vector<int>, problem>(rows); },
                                .prepare = [&](const std::vector<int>&) -> result<void, problem> {
                                  prepared = true;
                                  return ok;
                                },
                                .row = [](int n) { return json(n); }};
  auto full = answer_list(*l, source);
  ASSERT_TRUE(full);
  const json body = body_of(full);
  // The source has no count function: the total of a whole list is the number of its rows.
  EXPECT_EQ(body["total"], http::list_window);
  EXPECT_EQ(body.size(), 2u);  // data and total only
  EXPECT_TRUE(prepared);

  rows.push_back(1);
  // The first answer left this true; without the reset the last check could not tell whether
  // prepare ran again.
  prepared = false;
  auto over = answer_list(*l, source);
  ASSERT_FALSE(over);
  EXPECT_EQ(over.error().code, "result_too_large");
  EXPECT_FALSE(prepared);  // refused before the page-wide reads
}

}  // namespace
}  // namespace qalamor::server::routes
