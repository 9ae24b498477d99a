// The list conventions: paging by page or cursor, the 10000-row window, the envelope.
#include <gtest/gtest.h>

#include "common/crypto.hpp"
#include "http/list_query.hpp"

namespace qalamor::server::http {
namespace {

request with_query(std::vector<std::pair<std::string, std::string>> q) {
  request r;
  r.query = std::move(q);
  return r;
}

TEST(list_query, reads_pages_cursors_and_includes) {
  struct row {
    std::vector<std::pair<std::string, std::string>> query;
    bool by_cursor;
    std::int64_t size, offset;
  };
  // The offset is (page - 1) * size, so page 3 of 50 starts at 100. Either limit or cursor
  // switches to cursor paging. Near the end the size shrinks to what the window still holds: 10000
  // - 9995 leaves 5 rows, and 10000 - 9999 leaves 1 even with a limit of 100.
  const row rows[] = {
      {{}, false, 20, 0},
      {{{"page", "3"}, {"page_size", "50"}}, false, 50, 100},
      {{{"page", "500"}, {"page_size", "20"}}, false, 20, 9980},  // the last page inside the window
      {{{"page", "200"}, {"page_size", "50"}}, false, 50, 9950},
      {{{"limit", "10"}}, true, 10, 0},
      {{{"limit", "10"}, {"cursor", encode_cursor(40)}}, true, 10, 40},
      {{{"cursor", encode_cursor(9995)}}, true, 5, 9995},  // cut at the window's end
      {{{"limit", "100"}, {"cursor", encode_cursor(9999)}}, true, 1, 9999},
      {{{"limit", "100"}, {"cursor", encode_cursor(9900)}}, true, 100, 9900},
  };
  for (const auto& r : rows) {
    auto q = parse_list_query(with_query(r.query));
    ASSERT_TRUE(q) << r.offset;
    EXPECT_EQ(q->by_cursor, r.by_cursor);
    EXPECT_EQ(q->size, r.size);
    EXPECT_EQ(q->offset, r.offset);
  }
}

TEST(list_query, refuses_pages_beyond_the_window_and_bad_numbers) {
  struct row {
    std::vector<std::pair<std::string, std::string>> query;
    std::string code;
  };
  // Two refusals are kept apart. A well-formed position at or past 10000 is result_too_large: page
  // 501 of 20 would start at 500 * 20 = 10000. Text that is no valid number, or is out of range,
  // is validation_failed. The largest 64-bit value still parses and is judged by the window, while
  // one more no longer fits and counts as malformed.
  const row rows[] = {
      {{{"page", "501"}, {"page_size", "20"}}, "result_too_large"},
      {{{"page", "201"}, {"page_size", "50"}}, "result_too_large"},
      {{{"cursor", encode_cursor(10000)}}, "result_too_large"},
      {{{"page", "0"}}, "validation_failed"},
      {{{"page", "two"}}, "validation_failed"},
      {{{"page_size", "101"}}, "validation_failed"},
      {{{"limit", "-1"}}, "validation_failed"},
      {{{"cursor", "not-a-cursor"}}, "validation_failed"},
      {{{"cursor", crypto::base64url_encode("o1.-5")}}, "validation_failed"},
      // Offsets a client wrote: past the window however large, never added to before the check.
      {{{"cursor", crypto::base64url_encode("o1.9223372036854775807")}, {"limit", "100"}}, "result_too_large"},
      {{{"cursor", crypto::base64url_encode("o1.9223372036854775707")}, {"limit", "100"}}, "result_too_large"},
      {{{"cursor", crypto::base64url_encode("o1.10000")}, {"limit", "1"}}, "result_too_large"},
      {{{"cursor", crypto::base64url_encode("o1.9223372036854775808")}}, "validation_failed"},
      {{{"cursor", crypto::base64url_encode("o1.99999999999999999999999")}}, "validation_failed"},
      {{{"cursor", crypto::base64url_encode("o1.-9223372036854775808")}}, "validation_failed"},
      {{{"cursor", crypto::base64url_encode("o1.")}}, "validation_failed"},
      {{{"cursor", crypto::base64url_encode("o1.1e3")}}, "validation_failed"},
      {{{"cursor", crypto::base64url_encode("o2.40")}}, "validation_failed"},
      {{{"cursor", "%%%"}}, "validation_failed"},
      {{{"limit", "9223372036854775807"}}, "validation_failed"},
      {{{"limit", "0"}}, "validation_failed"},
      {{{"page", "9223372036854775807"}, {"page_size", "100"}}, "validation_failed"},
      {{{"page", "10000"}, {"page_size", "100"}}, "result_too_large"},
      {{{"page_size", "-9223372036854775808"}}, "validation_failed"},
  };
  for (const auto& r : rows) {
    auto q = parse_list_query(with_query(r.query));
    ASSERT_FALSE(q) << r.query.front().first;
    EXPECT_EQ(q.error().code, r.code) << r.query.front().first << "=" << r.query.front().second;
  }
}

TEST(list_query, builds_the_envelope_with_totals_next_cursor_and_aggregates) {
  // Page 2 of size 2 starts at offset 2. The space after the comma is deliberate input: the name
  // behind it must still be recognised.
  auto q = parse_list_query(with_query({{"page", "2"}, {"page_size", "2"}, {"include", "attention, tab_counts"}}));
  ASSERT_TRUE(q);
  EXPECT_TRUE(q->wants("summary"));  // attention brings the summary along
  EXPECT_TRUE(q->wants("tab_counts"));
  EXPECT_FALSE(q->wants("status_counts"));
  const json rows = json::array({1, 2, 3});  // fetch() rows: one more than the page
  // Echoes the block name, so the checks below prove that each block was filled by its own call.
  const json env = list_envelope(*q, rows, 5, [](std::string_view block) { return json{{"block", block}}; });
  EXPECT_EQ(env["data"], json::array({1, 2}));
  EXPECT_EQ(env["total"], 5);
  // Five rows at two a page round up to 3 pages.
  EXPECT_EQ(env["total_pages"], 3);
  // The next page starts at 2 + 2 = 4; the third row, cut from the data, is what shows that it
  // exists.
  EXPECT_EQ(decode_cursor(env["next_cursor"].get<std::string>()), 4);
  EXPECT_EQ(env["summary"]["block"], "summary");
  EXPECT_EQ(env["tab_counts"]["block"], "tab_counts");
  EXPECT_FALSE(env.contains("status_counts"));

  // One row is fewer than the page holds, so there is no next cursor. The query still wants the
  // summary, but without an aggregate function the envelope leaves it out.
  const json last = list_envelope(*q, json::array({5}), 5);
  EXPECT_FALSE(last.contains("next_cursor"));
  EXPECT_FALSE(last.contains("summary"));
}

}  // namespace
}  // namespace qalamor::server::http
