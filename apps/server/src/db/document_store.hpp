#pragma once
// One store for a document made of a header row and numbered line rows. A kind configures it
// with its table names and one entry per stored field (the column, and what the column is to
// the store); what a kind keeps beside its rows (counters, a search index) follows every write
// of a header through the kind's hook. The statements are built once per kind from those
// compiled-in names, so a call always sends the same text and reuses the connection's prepared
// statement; values are always bound, never part of the text.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

// One line of a priced document (invoice, quote): what was typed and the stored figures.
struct document_line_record {
  std::string id;
  std::string document_id;
  std::string company_id;
  std::int64_t line_no = 0;
  std::optional<std::string> product_id;
  std::string description;
  std::int64_t quantity = 0;    // thousandths
  std::int64_t unit_price = 0;  // fils, before tax
  std::int64_t tax_rate = 0;
  std::optional<std::string> tax_category;  // zero_rated, exempt (registered companies at 0%)
  std::optional<std::string> unit;
  std::optional<std::string> discount_type;
  std::optional<std::int64_t> discount_value;
  std::int64_t own_discount = 0, invoice_share = 0, discount_amount = 0;
  std::int64_t gross = 0, line_total = 0, tax_amount = 0;  // line_total is the net before tax
  std::optional<std::string> original_item_id;             // credit-note lines
};

// What a column is to the store.
enum class stored_as {
  value,    // written on insert and by every update
  kept,     // written on insert only (the uuid, the creation)
  key,      // the row's id
  company,  // the row's company; on a line, bound from its header
  parent,   // on a line, its header's key
};

template <class Record>
struct stored_field {
  const char* column;
  value (*get)(const Record&);
  void (*set)(Record&, const value&);
  stored_as role = stored_as::value;
};

namespace stored {
template <class M>
struct member;
template <class R, class T>
struct member<T R::*> {
  using record = R;
  using type = T;
};

template <class T>
value to_value(const T& v) {
  if constexpr (std::is_same_v<T, bool>) return flag(v);
  else if constexpr (std::is_same_v<T, std::optional<std::string>>) return optional_text(v);
  else if constexpr (std::is_same_v<T, std::optional<std::int64_t>>) return optional_int(v);
  else return value{v};
}

template <class T>
T from_value(const value& v) {
  if constexpr (std::is_same_v<T, bool>) return integer(v) != 0;
  else if constexpr (std::is_same_v<T, std::string>) return text(v);
  else if constexpr (std::is_same_v<T, std::int64_t>) return integer(v);
  else if constexpr (std::is_same_v<T, std::optional<std::string>>) return opt_text(v);
  else {
    static_assert(std::is_same_v<T, std::optional<std::int64_t>>,
                  "a stored field is text, an integer, a flag or an optional text or integer");
    return opt_integer(v);
  }
}
}  // namespace stored

// The field `Member` of a record, stored in `column`.
template <auto Member>
stored_field<typename stored::member<decltype(Member)>::record> field(const char* column,
                                                                      stored_as role = stored_as::value) {
  using record = typename stored::member<decltype(Member)>::record;
  using type = typename stored::member<decltype(Member)>::type;
  return {column, [](const record& r) -> value { return stored::to_value(r.*Member); },
          [](record& r, const value& v) { r.*Member = stored::from_value<type>(v); }, role};
}

// The columns of document_line_record every priced document's lines have, `parent` naming
// the header.
std::vector<stored_field<document_line_record>> priced_line_fields(const char* parent);

// The discount and the totals of a priced header (members of these names).
template <class Header>
std::vector<stored_field<Header>> priced_total_fields() {
  return {field<&Header::discount_type>("discount_type"),
          field<&Header::discount_value>("discount_value"),
          field<&Header::gross>("gross"),
          field<&Header::line_discount>("line_discount"),
          field<&Header::invoice_discount>("invoice_discount"),
          field<&Header::subtotal>("subtotal"),
          field<&Header::tax>("tax_amount"),
          field<&Header::total>("total")};
}

// The fields of several lists, in order.
template <class Record>
std::vector<stored_field<Record>> fields_of(std::initializer_list<std::vector<stored_field<Record>>> parts) {
  std::vector<stored_field<Record>> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The names of a kind's tables and of the columns its lists filter on: the only names the
// store puts into SQL.
struct document_tables {
  const char* header;  // the header table
  const char* alias;   // its alias in every read of headers and in list filters
  const char* lines;   // the line table
  const char* line_order = "line_no";
  const char* uuid = nullptr;         // the column that finds a header in any company
  const char* party = "customer_id";  // compared by a list's party filter
  const char* date = "issue_date";    // compared by a list's date range
  // (table, column naming the header) of rows that go with a removed header, emptied first;
  // the table has the header's company column too.
  std::vector<std::pair<const char*, const char*>> dependents;
};

// Runs one write of a header so that what the kind keeps beside its rows follows it.
using header_write = std::function<result<void>()>;
using write_hook = result<void> (*)(connection& c, std::string_view company_id, std::string_view id,
                                    const header_write& write);

// The statements of a kind, built once from its names.
class document_layout {
 public:
  struct column {
    const char* name;
    stored_as role;
  };
  document_layout(document_tables tables, const std::vector<column>& header, const std::vector<column>& lines,
                  write_hook hook);

  const document_tables& tables() const { return tables_; }
  // "a.id, a.company_id, ...": the header's columns in field order, as every read of headers
  // selects them.
  const std::string& select_list() const { return select_; }

  // " AND a.<party> = $n AND a.<date> >= $n AND a.<date> <= $n" for those given, each bound
  // as the next parameter.
  std::string party_and_dates(const std::optional<std::string>& party, const std::optional<std::string>& from,
                              const std::optional<std::string>& to, std::vector<value>& params) const;

 protected:
  std::size_t key_ = 0, company_ = 0;  // positions among the header's fields

 private:
  friend class document_rows;
  document_tables tables_;
  write_hook hook_;
  bool lines_have_company_ = false;
  std::string select_, insert_, update_, find_, find_by_uuid_, remove_;
  std::vector<std::string> remove_dependents_;
  std::string select_lines_, delete_lines_, insert_line_;
};

// " AND (<shown status on $today>) = $status": a list's status filter on the status as shown,
// which may follow from the date.
std::string shown_status_is(std::string (*shown)(std::size_t today), std::string_view today, const std::string& status,
                            std::vector<value>& params);
// `order` and " LIMIT $n OFFSET $m".
std::string page_of(std::string_view order, std::int64_t limit, std::int64_t offset, std::vector<value>& params);

// A kind: its layout and how its records' fields cross the storage interface.
template <class Header, class Line = document_line_record>
class document_kind : public document_layout {
 public:
  document_kind(document_tables tables, std::vector<stored_field<Header>> header, std::vector<Line> Header::*lines,
                std::vector<stored_field<Line>> line, write_hook hook = nullptr)
      : document_layout(std::move(tables), columns_of(header), columns_of(line), hook),
        header_(std::move(header)),
        lines_(lines),
        line_(std::move(line)) {}

  // Every field, in order: what an insert binds.
  row values_of(const Header& h) const {
    row out;
    out.reserve(header_.size());
    for (const auto& f : header_) out.push_back(f.get(h));
    return out;
  }
  // The key, the company and each field an update writes.
  row update_values_of(const Header& h) const {
    row out{key_of(h), company_of(h)};
    for (const auto& f : header_)
      if (f.role == stored_as::value) out.push_back(f.get(h));
    return out;
  }
  row line_values_of(const Header& h, const Line& l) const {
    row out;
    out.reserve(line_.size());
    for (const auto& f : line_) {
      if (f.role == stored_as::parent) out.push_back(key_of(h));
      else if (f.role == stored_as::company) out.push_back(company_of(h));
      else out.push_back(f.get(l));
    }
    return out;
  }
  value key_of(const Header& h) const { return header_[key_].get(h); }
  value company_of(const Header& h) const { return header_[company_].get(h); }

  // A row selected as select_list() (from its first cell on).
  Header header_of(const row& r) const { return read(header_, r); }
  Line line_of(const row& r) const { return read(line_, r); }
  const std::vector<Line>& lines_of(const Header& h) const { return h.*lines_; }
  std::vector<Line>& lines_of(Header& h) const { return h.*lines_; }

 private:
  template <class R>
  static std::vector<column> columns_of(const std::vector<stored_field<R>>& fields) {
    std::vector<column> out;
    out.reserve(fields.size());
    for (const auto& f : fields) out.push_back({f.column, f.role});
    return out;
  }
  template <class R>
  static R read(const std::vector<stored_field<R>>& fields, const row& r) {
    R out;
    for (std::size_t i = 0; i < fields.size() && i < r.size(); ++i) fields[i].set(out, r[i]);
    return out;
  }
  std::vector<stored_field<Header>> header_;
  std::vector<Line> Header::*lines_;
  std::vector<stored_field<Line>> line_;
};

// The rows of one kind on one connection, as the store reads and writes them.
class document_rows {
 public:
  document_rows(connection& c, const document_layout& layout) : c_(c), layout_(layout) {}

  // A write of the kind's own (a paid amount, a refreshed figure) to one header, through its
  // hook.
  result<void> write(std::string_view company_id, std::string_view id, const header_write& w);
  // The header with its dependents (its lines go with it by the schema's cascade).
  result<void> remove(std::string_view company_id, std::string_view id);

 protected:
  result<void> insert_header(std::span<const value> values);
  result<void> update_header(std::span<const value> values);
  result<void> clear_lines(std::string_view company_id, std::string_view id);
  result<void> insert_line(std::span<const value> values);
  result<std::optional<row>> header_row(std::string_view company_id, std::string_view id);
  result<std::optional<row>> header_row_by_uuid(std::string_view uuid);
  result<rows> line_rows(std::string_view company_id, std::string_view id);
  result<rows> query(std::string_view sql, std::span<const value> params) { return c_.query(sql, params); }

 private:
  result<void> through_hook(std::string_view company_id, std::string_view id, const header_write& w);

  connection& c_;
  const document_layout& layout_;
};

template <class Header, class Line = document_line_record>
class document_store : public document_rows {
 public:
  document_store(connection& c, const document_kind<Header, Line>& kind) : document_rows(c, kind), kind_(kind) {}

  // The header, then its lines.
  result<void> insert(const Header& h) {
    const row values = kind_.values_of(h);
    if (auto w = insert_header(values); !w) return w;
    return replace_lines(h);
  }
  // Every field of the header but the kept ones; the lines stay.
  result<void> update(const Header& h) { return update_header(kind_.update_values_of(h)); }
  result<void> replace_lines(const Header& h) {
    const std::string company = text(kind_.company_of(h)), id = text(kind_.key_of(h));
    if (auto d = clear_lines(company, id); !d) return d;
    for (const auto& l : kind_.lines_of(h))
      if (auto w = insert_line(kind_.line_values_of(h, l)); !w) return w;
    return ok;
  }

  result<std::optional<Header>> find(std::string_view company_id, std::string_view id, bool with_lines = true) {
    return complete(header_row(company_id, id), with_lines);
  }
  result<std::optional<Header>> find_by_uuid(std::string_view uuid) { return complete(header_row_by_uuid(uuid), true); }
  result<std::vector<Line>> lines_of(std::string_view company_id, std::string_view id) {
    return each(line_rows(company_id, id), &document_kind<Header, Line>::line_of);
  }
  // The headers a statement selects as select_list(), without their lines.
  result<std::vector<Header>> headers(std::string_view sql, std::span<const value> params) {
    return each(query(sql, params), &document_kind<Header, Line>::header_of);
  }

 private:
  template <class R>
  result<std::vector<R>> each(result<rows> found, R (document_kind<Header, Line>::*read)(const row&) const) {
    if (!found) return found.error();
    std::vector<R> out;
    out.reserve(found->size());
    for (const auto& r : *found) out.push_back((kind_.*read)(r));
    return out;
  }
  result<std::optional<Header>> complete(result<std::optional<row>> found, bool with_lines) {
    if (!found) return found.error();
    if (!*found) return std::optional<Header>{};
    Header h = kind_.header_of(**found);
    if (with_lines) {
      auto lines = lines_of(text(kind_.company_of(h)), text(kind_.key_of(h)));
      if (!lines) return lines.error();
      kind_.lines_of(h) = std::move(*lines);
    }
    return std::optional<Header>{std::move(h)};
  }

  const document_kind<Header, Line>& kind_;
};

}  // namespace qalamor::server::db
