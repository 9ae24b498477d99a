// The document store on a small kind of its own (lines without a company column, a dependent
// table, a hook that sees every write), and the writes the invoice and quote kinds differ in.
#include <gtest/gtest.h>

#include <stdexcept>

#include "db/document_store.hpp"
#include "db/invoices_repository.hpp"
#include "db/migrations.hpp"
#include "db/quotes_repository.hpp"

namespace qalamor::server::db {
namespace {

// The optional text stands for a column that may be NULL, so the tests can tell a missing body
// from an empty one.
struct note_line {
  std::string id, note_id;
  std::int64_t line_no = 0;
  std::optional<std::string> text;
};

struct note {
  std::string id, company_id, title;
  std::optional<std::int64_t> amount;
  bool done = false;
  std::string serial;  // kept: an update leaves it
  std::vector<note_line> lines;
};

// Global because the hook is a free function with no object to write to. SetUp empties it,
// otherwise one test would see the writes of another.
std::vector<std::string> writes;  // what the hook saw: "company/id"

// Wraps the write of a header row. The write happens in w(), so a hook must call it and pass its
// result back, or the failure of a write would be lost. The entry is noted beforehand and
// therefore does not depend on the outcome.
result<void> count_writes(connection&, std::string_view company_id, std::string_view id, const header_write& w) {
  writes.push_back(std::string(company_id) + "/" + std::string(id));
  return w();
}

// The mapping is built once and handed out by reference. Each field is tied to a column and, where
// it needs one, a role: key, company, parent or kept. Column names need not match the members, as
// text is stored in body.
const document_kind<note, note_line>& note_kind() {
  static const document_kind<note, note_line> kind{
      {.header = "notes", .alias = "n", .lines = "note_lines", .dependents = {{"note_marks", "note_id"}}},
      {field<&note::id>("id", stored_as::key), field<&note::company_id>("company_id", stored_as::company),
       field<&note::title>("title"), field<&note::amount>("amount"), field<&note::done>("done"),
       field<&note::serial>("serial", stored_as::kept)},
      &note::lines,
      {field<&note_line::id>("id", stored_as::key), field<&note_line::note_id>("note_id", stored_as::parent),
       field<&note_line::line_no>("line_no"), field<&note_line::text>("body")},
      count_writes};
  return kind;
}

class document_store_test : public ::testing::Test {
 protected:
  void SetUp() override {
    writes.clear();
    // An in-memory SQLite database belongs to the connection that opened it and disappears with
    // it, so each test starts with no tables.
    auto opened = open_sqlite(":memory:", 1);
    ASSERT_TRUE(opened) << opened.error().detail;
    db = std::move(*opened);
  }
  // Runs the body in one write transaction and commits it. A failed ASSERT inside the body returns
  // from the body only: the transaction is still committed and the test goes on after this call.
  void in_write(const std::function<void(connection&)>& body) {
    auto r = db->transact(tx_mode::write, [&](connection& c) -> result<tx_end> {
      body(c);
      return tx_end::commit;
    });
    ASSERT_TRUE(r) << r.error().detail;
  }
  std::unique_ptr<database> db;
};

TEST_F(document_store_test, writes_reads_updates_and_removes_a_header_with_its_lines) {
  in_write([](connection& c) {
    // Lines go with their header through the foreign key's cascade. The marks have no foreign key,
    // so only the store's list of dependent tables can get them removed.
    ASSERT_TRUE(c.execute_script(
        "CREATE TABLE notes (id TEXT PRIMARY KEY, company_id TEXT NOT NULL, title TEXT NOT NULL, amount BIGINT, "
        "done INTEGER NOT NULL, serial TEXT NOT NULL);"
        "CREATE TABLE note_lines (id TEXT PRIMARY KEY, note_id TEXT NOT NULL REFERENCES notes(id) ON DELETE CASCADE, "
        "line_no INTEGER NOT NULL, body TEXT);"
        "CREATE TABLE note_marks (company_id TEXT NOT NULL, note_id TEXT NOT NULL);"));
    document_store<note, note_line> store(c, note_kind());
    // The lines name no note: the store binds the header's key.
    note n{"n1", "c1", "first", std::nullopt, true, "S-1", {{"l2", "", 2, "two"}, {"l1", "", 1, std::nullopt}}};
    // The lines are handed over as number 2 and then number 1, so reading them back in order shows
    // that the store sorts by line number and not by insertion.
    ASSERT_TRUE(store.insert(n));
    note other{"n2", "c2", "other", 5, false, "S-2", {{"l3", "", 1, "three"}}};
    ASSERT_TRUE(store.insert(other));

    auto found = store.find("c1", "n1");
    // Two layers are checked: the outer one says the query worked, the inner one whether a row was
    // found. A missing note is an empty inner value and not an error.
    ASSERT_TRUE(found && *found);
    EXPECT_EQ((*found)->title, "first");
    EXPECT_FALSE((*found)->amount);
    EXPECT_TRUE((*found)->done);
    EXPECT_EQ((*found)->serial, "S-1");
    ASSERT_EQ((*found)->lines.size(), 2u);  // in line order
    EXPECT_EQ((*found)->lines[0].id, "l1");
    EXPECT_EQ((*found)->lines[0].note_id, "n1");
    EXPECT_FALSE((*found)->lines[0].text);
    EXPECT_EQ((*found)->lines[1].text, "two");
    auto elsewhere = store.find("c2", "n1");
    ASSERT_TRUE(elsewhere);
    EXPECT_FALSE(*elsewhere);  // another company's note reads as missing

    // Every field but the kept one; the lines stay until they are replaced.
    n.title = "changed";
    n.amount = 7;
    n.done = false;
    n.serial = "S-9";
    n.lines = {{"l9", "", 1, "nine"}};
    ASSERT_TRUE(store.update(n));
    auto updated = store.find("c1", "n1");
    ASSERT_TRUE(updated && *updated);
    EXPECT_EQ((*updated)->title, "changed");
    EXPECT_EQ((*updated)->amount, 7);
    EXPECT_FALSE((*updated)->done);
    EXPECT_EQ((*updated)->serial, "S-1");
    EXPECT_EQ((*updated)->lines.size(), 2u);
    // Replacing removes both old lines and writes the ones in the record, so l9 alone is left.
    ASSERT_TRUE(store.replace_lines(n));
    auto lines = store.lines_of("c1", "n1");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1u);
    EXPECT_EQ(lines->front().id, "l9");
    // Passing false leaves the lines unread. The list is empty here although l9 is still stored.
    auto bare = store.find("c1", "n1", false);
    ASSERT_TRUE(bare && *bare);
    EXPECT_TRUE((*bare)->lines.empty());
    auto untouched = store.find("c2", "n2");
    ASSERT_TRUE(untouched && *untouched);
    EXPECT_EQ((*untouched)->title, "other");
    EXPECT_EQ((*untouched)->lines.size(), 1u);

    // Both marks carry the id n1 but belong to different companies, so a removal that matched on
    // the id alone would also take the mark of c2.
    ASSERT_TRUE(c.execute("INSERT INTO note_marks (company_id, note_id) VALUES ('c1', 'n1'), ('c2', 'n2')"));
    ASSERT_TRUE(store.remove("c1", "n1"));
    auto gone = store.find("c1", "n1");
    ASSERT_TRUE(gone);
    EXPECT_FALSE(*gone);
    auto left = c.query("SELECT (SELECT count(*) FROM note_marks), (SELECT count(*) FROM note_lines)");
    ASSERT_TRUE(left);
    // What is left is the mark of c2 and, in the next check, line l3 of the other company's note.
    EXPECT_EQ(integer((*left)[0][0]), 1);
    EXPECT_EQ(integer((*left)[0][1]), 1);
    // A kind without a uuid column finds nothing by one.
    auto by_uuid = store.find_by_uuid("n2");
    ASSERT_TRUE(by_uuid);
    EXPECT_FALSE(*by_uuid);
  });
  // The header's writes, each through the hook (line writes are not header writes).
  EXPECT_EQ(writes, (std::vector<std::string>{"c1/n1", "c2/n2", "c1/n1", "c1/n1"}));
}

TEST(document_layout, refuses_a_kind_without_its_keys) {
  using column = document_layout::column;
  const std::vector<column> header{{"id", stored_as::key}, {"company_id", stored_as::company}};
  const std::vector<column> lines{{"id", stored_as::key}, {"note_id", stored_as::parent}};
  const document_tables tables{.header = "notes", .alias = "n", .lines = "note_lines"};
  // The complete layout has to be accepted first, so that each refusal below can be put down to
  // the one thing changed in it.
  EXPECT_NO_THROW(document_layout(tables, header, lines, nullptr));
  struct bad {
    std::vector<column> header, lines;
  };
  // Each case breaks one rule. The header lacks its company, lacks its key, has two keys or has a
  // parent column, and then the lines lack their parent or lack their key.
  const bad cases[] = {
      {{{"id", stored_as::key}}, lines},
      {{{"company_id", stored_as::company}}, lines},
      {{{"id", stored_as::key}, {"id2", stored_as::key}, {"company_id", stored_as::company}}, lines},
      {{{"id", stored_as::key}, {"company_id", stored_as::company}, {"p", stored_as::parent}}, lines},
      {header, {{"id", stored_as::key}}},
      {header, {{"note_id", stored_as::parent}}},
  };
  for (const auto& c : cases) EXPECT_THROW(document_layout(tables, c.header, c.lines, nullptr), std::logic_error);
}

// What the two sales kinds keep on an update: a quote its number, reference and author (and
// its lines follow the record); an invoice its uuid and creation (its lines are replaced apart).
TEST_F(document_store_test, invoice_and_quote_updates_keep_what_their_kind_keeps) {
  // Unlike the notes above, these repositories work on the real tables, which the migrations
  // create.
  ASSERT_TRUE(migrate(*db));
  in_write([](connection& c) {
    ASSERT_TRUE(c.execute("INSERT INTO companies (id, created_at, updated_at) VALUES ('c1', 1, 1)"));
    // Two customers, because the quote is moved from k1 to k2 further down.
    ASSERT_TRUE(
        c.execute("INSERT INTO customers (id, company_id, name, created_at, updated_at) VALUES "
                  "('k1', 'c1', 'A', 1, 1), ('k2', 'c1', 'B', 1, 1)"));
    // One unit at 500 fils: 1000 thousandths times 500, divided by 1000, gives the gross of 500.
    // The document and company ids are left blank, and the checks on the stored lines expect the
    // repository to fill them in.
    const document_line_record line{.id = "ql1",
                                    .line_no = 1,
                                    .description = "x",
                                    .quantity = 1000,
                                    .unit_price = 500,
                                    .gross = 500,
                                    .line_total = 500};
    quote_record q{.id = "q1",
                   .company_id = "c1",
                   .uuid = "u-q1",
                   .number = 4,
                   .reference = "QT-4",
                   .issue_date = "2026-01-02",
                   .customer_id = "k1",
                   .created_at = 10,
                   .updated_at = 10,
                   .created_by = "me",
                   .lines = {line}};
    quotes_repository quotes(c);
    ASSERT_TRUE(quotes.insert(q));
    // The next five assignments change what a quote must keep, and the ones after them what it
    // must take over. Setting both before a single update shows that the two groups are told
    // apart.
    q.number = 99;
    q.reference = "QT-99";
    q.uuid = "u-other";
    q.created_at = 20;
    q.created_by = "someone";
    q.customer_id = "k2";
    q.status = "sent";
    q.expiry_date = "2026-02-01";
    q.updated_at = 30;
    // A copy carries the same figures, so only the id and the line number need to differ.
    auto second = line;
    second.id = "ql2";
    second.line_no = 2;
    q.lines.push_back(second);
    // No separate call for the lines is made here: updating a quote also stores the line that was
    // just added.
    ASSERT_TRUE(quotes.update(q));
    auto got = quotes.find("c1", "q1");
    ASSERT_TRUE(got && *got);
    EXPECT_EQ((*got)->number, 4);
    EXPECT_EQ((*got)->reference, "QT-4");
    EXPECT_EQ((*got)->uuid, "u-q1");
    EXPECT_EQ((*got)->created_at, 10);
    EXPECT_EQ((*got)->created_by, "me");
    EXPECT_EQ((*got)->customer_id, "k2");
    EXPECT_EQ((*got)->status, "sent");
    EXPECT_EQ((*got)->expiry_date, "2026-02-01");
    EXPECT_EQ((*got)->updated_at, 30);
    ASSERT_EQ((*got)->lines.size(), 2u);
    EXPECT_EQ((*got)->lines[1].document_id, "q1");
    EXPECT_EQ((*got)->lines[1].company_id, "c1");
    // Looked up by the first uuid, since the changed one was never stored. This way of finding a
    // quote loads its lines too.
    auto by_uuid = quotes.find_by_uuid("u-q1");
    ASSERT_TRUE(by_uuid && *by_uuid);
    EXPECT_EQ((*by_uuid)->lines.size(), 2u);

    invoice_record i{.id = "i1",
                     .company_id = "c1",
                     .uuid = "u-i1",
                     .issue_date = "2026-01-02",
                     .customer_id = "k1",
                     .created_at = 10,
                     .updated_at = 10,
                     .created_by = "me"};
    i.lines = {{.id = "il1",
                .line_no = 1,
                .description = "x",
                .quantity = 1000,
                .unit_price = 500,
                .gross = 500,
                .line_total = 500,
                .original_item_id = "orig"}};
    invoices_repository invoices(c);
    ASSERT_TRUE(invoices.insert(i));
    i.uuid = "u-other";
    i.created_at = 20;
    i.created_by = "someone";
    i.number = 7;
    i.reference = "INV-7";
    i.restock = true;
    // The record now has no lines, yet the update must leave the stored one in place. The same
    // step on a quote would change its lines.
    i.lines.clear();
    ASSERT_TRUE(invoices.update(i));
    auto inv = invoices.find("c1", "i1");
    ASSERT_TRUE(inv && *inv);
    EXPECT_EQ((*inv)->uuid, "u-i1");
    EXPECT_EQ((*inv)->created_at, 10);
    // The two kinds differ here: an invoice takes over the new author while a quote keeps its
    // first one. Of an invoice's creation only the time is kept.
    EXPECT_EQ((*inv)->created_by, "someone");
    EXPECT_EQ((*inv)->number, 7);
    EXPECT_EQ((*inv)->reference, "INV-7");
    EXPECT_TRUE((*inv)->restock);
    ASSERT_EQ((*inv)->lines.size(), 1u);
    EXPECT_EQ((*inv)->lines[0].original_item_id, "orig");
    // The double quotes make the reference one phrase, because a bare hyphen would be read as
    // query syntax. The invoice was inserted without a reference, so a match can come only from
    // the update.
    auto by_reference =
        c.query("SELECT invoice_id FROM invoice_reference_search WHERE invoice_reference_search MATCH '\"INV-7\"'");
    ASSERT_TRUE(by_reference);
    EXPECT_EQ(by_reference->size(), 1u);  // the invoice's hook indexed its new reference
  });
}

}  // namespace
}  // namespace qalamor::server::db
