/*
 * Builds the SQL for a kind of document from its column lists and runs it against the header and
 * line tables. A document_layout composes its statements once, in its constructor; document_rows
 * then executes them with the values a caller supplies. Values are matched by position, so they
 * must follow the column order for inserts and the key, company, fields order for updates. Writes
 * to the header pass through the layout's optional hook, while line writes go straight to the
 * connection.
 */
#include "db/document_store.hpp"

#include <stdexcept>

#include "db/sql_params.hpp"

namespace qalamor::server::db {
namespace {

using column = document_layout::column;

// Keeps the order of the columns, which is also the order of an insert's values and of a selected
// row. With alias i, the columns id and total give "i.id, i.total".
std::string column_names(const std::vector<column>& columns, std::string_view alias = {}) {
  std::string out;
  for (const auto& c : columns) {
    if (!out.empty()) out += ", ";
    if (!alias.empty()) out.append(alias).append(".");
    out += c.name;
  }
  return out;
}

// Numbers from 1, as SQL parameters do: a count of 3 gives parameters 1 to 3, separated by commas.
std::string placeholders(std::size_t count) {
  std::string out;
  for (std::size_t i = 1; i <= count; ++i) out += sql_part(i > 1 ? ", " : "", i);
  return out;
}

// The one column of `role`; a kind without it (or with two) is a fault of its configuration.
const column& only(const std::vector<column>& columns, stored_as role, const char* what) {
  const column* found = nullptr;
  for (const auto& c : columns)
    if (c.role == role) {
      if (found) throw std::logic_error(std::string("document kind with two ") + what);
      found = &c;
    }
  if (!found) throw std::logic_error(std::string("document kind without ") + what);
  return *found;
}

// Takes the result by value so that the row can be moved out. An error stays an error, and no rows
// gives an empty optional.
result<std::optional<row>> first_row(result<rows> found) {
  if (!found) return found.error();
  if (found->empty()) return std::optional<row>{};
  return std::optional<row>{std::move(found->front())};
}

}  // namespace

// The parent column is passed in because its name differs between line tables. The order of this
// list sets the column order wherever a layout is built from it.
std::vector<stored_field<document_line_record>> priced_line_fields(const char* parent) {
  using L = document_line_record;
  return {field<&L::id>("id", stored_as::key),
          field<&L::document_id>(parent, stored_as::parent),
          field<&L::company_id>("company_id", stored_as::company),
          field<&L::line_no>("line_no"),
          field<&L::product_id>("product_id"),
          field<&L::description>("description"),
          field<&L::quantity>("quantity"),
          field<&L::unit_price>("unit_price"),
          field<&L::tax_rate>("tax_rate"),
          field<&L::tax_category>("tax_category"),
          field<&L::unit>("unit"),
          field<&L::discount_type>("discount_type"),
          field<&L::discount_value>("discount_value"),
          field<&L::own_discount>("own_discount"),
          field<&L::invoice_share>("invoice_share"),
          field<&L::discount_amount>("discount_amount"),
          field<&L::gross>("gross"),
          field<&L::line_total>("line_total"),
          field<&L::tax_amount>("tax_amount")};
}

// Throws logic_error on a wrong column list, before any statement can run: the header needs
// exactly one key, one company and no parent, the lines exactly one key and one parent. A company
// column on the lines is optional.
document_layout::document_layout(document_tables tables, const std::vector<column>& header,
                                 const std::vector<column>& lines, write_hook hook)
    : tables_(std::move(tables)), hook_(hook) {
  const std::string h = tables_.header, a = tables_.alias, l = tables_.lines;
  const std::string key = only(header, stored_as::key, "a header key").name;
  const std::string company = only(header, stored_as::company, "a header company").name;
  // Remembers where the key and company stand so that insert_header can find them among its
  // values.
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i].role == stored_as::key) key_ = i;
    if (header[i].role == stored_as::company) company_ = i;
    if (header[i].role == stored_as::parent) throw std::logic_error("document header with a parent");
  }
  select_ = column_names(header, a);
  insert_ = "INSERT INTO " + h + " (" + column_names(header) + ") VALUES (" + placeholders(header.size()) + ")";
  // $1 the key and $2 the company, then each field an update writes.
  std::string set;
  // Starts at 2 because the first two numbers belong to the WHERE. For the columns id, company_id,
  // status and total, the fields become status = $3 and total = $4. Columns with a role other than
  // value are inserted but not updated.
  std::size_t n = 2;
  for (const auto& c : header)
    if (c.role == stored_as::value) set += sql_part((set.empty() ? "" : ", ") + std::string(c.name) + " = ", ++n);
  // Key first and company second, the reverse of find_ and remove_; the two orders cannot share
  // one array of keys.
  update_ = "UPDATE " + h + " SET " + set + " WHERE " + key + " = $1 AND " + company + " = $2";
  find_ = "SELECT " + select_ + " FROM " + h + " " + a + " WHERE " + a + "." + company + " = $1 AND " + a + "." + key +
          " = $2";
  if (tables_.uuid)
    find_by_uuid_ = "SELECT " + select_ + " FROM " + h + " " + a + " WHERE " + a + "." + tables_.uuid + " = $1";
  // Reuses the header's company column name, so each dependent table must have a column of that
  // name.
  for (const auto& [table, parent] : tables_.dependents)
    remove_dependents_.push_back("DELETE FROM " + std::string(table) + " WHERE " + company + " = $1 AND " + parent +
                                 " = $2");
  remove_ = "DELETE FROM " + h + " WHERE " + company + " = $1 AND " + key + " = $2";

  // Called only for its check; the column it returns is not needed.
  only(lines, stored_as::key, "a line key");
  const std::string parent = only(lines, stored_as::parent, "a line parent").name;
  // Without a company column the parent is $1; with one the company takes $1 and the parent moves
  // to $2. lines_have_company_ tells document_rows which of the two to bind.
  std::string of_header = parent + " = $1";
  for (const auto& c : lines)
    if (c.role == stored_as::company) {
      lines_have_company_ = true;
      of_header = std::string(c.name) + " = $1 AND " + parent + " = $2";
    }
  select_lines_ =
      "SELECT " + column_names(lines) + " FROM " + l + " WHERE " + of_header + " ORDER BY " + tables_.line_order;
  delete_lines_ = "DELETE FROM " + l + " WHERE " + of_header;
  insert_line_ = "INSERT INTO " + l + " (" + column_names(lines) + ") VALUES (" + placeholders(lines.size()) + ")";
}

// Each filter adds its value first and then uses the new size of params as its number, so the text
// and the values cannot drift apart. With one value already present and only the two dates given,
// they become $2 and $3. The text starts with AND, so it must follow an existing condition, and it
// is empty when no filter is set.
std::string document_layout::party_and_dates(const std::optional<std::string>& party,
                                             const std::optional<std::string>& from,
                                             const std::optional<std::string>& to, std::vector<value>& params) const {
  const std::string a = std::string(" AND ") + tables_.alias + ".";
  std::string w;
  if (party) {
    params.emplace_back(*party);
    w += sql_part(a + tables_.party + " = ", params.size());
  }
  if (from) {
    params.emplace_back(*from);
    w += sql_part(a + tables_.date + " >= ", params.size());
  }
  if (to) {
    params.emplace_back(*to);
    w += sql_part(a + tables_.date + " <= ", params.size());
  }
  return w;
}

// The number of today's parameter is handed to shown, which writes the SQL expression around it.
// The parentheses keep that expression whole when it is compared with the status.
std::string shown_status_is(std::string (*shown)(std::size_t today), std::string_view today, const std::string& status,
                            std::vector<value>& params) {
  params.emplace_back(std::string(today));
  const std::string expression = shown(params.size());
  params.emplace_back(status);
  return " AND (" + expression + sql_part(") = ", params.size());
}

// Belongs at the end of a statement, after the filters have added their values: with three
// present, the limit is $4 and the offset $5. The order text goes into the SQL as it stands.
std::string page_of(std::string_view order, std::int64_t limit, std::int64_t offset, std::vector<value>& params) {
  params.emplace_back(limit);
  std::string out = sql_part(std::string(order) + " LIMIT ", params.size());
  params.emplace_back(offset);
  return out + sql_part(" OFFSET ", params.size());
}

// The hook receives the write as a callback and decides when to run it, so it can act before and
// after; without a hook the write runs directly.
result<void> document_rows::through_hook(std::string_view company_id, std::string_view id, const header_write& w) {
  return layout_.hook_ ? layout_.hook_(c_, company_id, id, w) : w();
}

result<void> document_rows::write(std::string_view company_id, std::string_view id, const header_write& w) {
  return through_hook(company_id, id, w);
}

result<void> document_rows::insert_header(std::span<const value> values) {
  return through_hook(text(values[layout_.company_]), text(values[layout_.key_]), [&]() -> result<void> {
    if (auto w = c_.execute(layout_.insert_, values); !w) return w.error();
    return ok;
  });
}

// Expects the key at 0, the company at 1 and then the updated fields, as update_ numbers them. An
// id that matches no row still returns ok.
result<void> document_rows::update_header(std::span<const value> values) {
  return through_hook(text(values[1]), text(values[0]), [&]() -> result<void> {
    if (auto w = c_.execute(layout_.update_, values); !w) return w.error();
    return ok;
  });
}

// Dependents go first, in the order the layout lists them, so that no row is left pointing at a
// deleted header. The first failure stops the rest; what was already deleted is undone only if the
// transaction rolls back.
result<void> document_rows::remove(std::string_view company_id, std::string_view id) {
  return through_hook(company_id, id, [&]() -> result<void> {
    const value keys[] = {std::string(company_id), std::string(id)};
    for (const auto& sql : layout_.remove_dependents_)
      if (auto r = c_.execute(sql, keys); !r) return r.error();
    if (auto r = c_.execute(layout_.remove_, keys); !r) return r.error();
    return ok;
  });
}

// Skips the company when the line table has no such column, because delete_lines_ then takes the
// parent id as its only parameter.
result<void> document_rows::clear_lines(std::string_view company_id, std::string_view id) {
  const value keys[] = {std::string(company_id), std::string(id)};
  auto d = c_.execute(layout_.delete_lines_, std::span<const value>(keys).subspan(layout_.lines_have_company_ ? 0 : 1));
  if (!d) return d.error();
  return ok;
}

result<void> document_rows::insert_line(std::span<const value> values) {
  if (auto w = c_.execute(layout_.insert_line_, values); !w) return w.error();
  return ok;
}

result<std::optional<row>> document_rows::header_row(std::string_view company_id, std::string_view id) {
  return first_row(c_.query(layout_.find_, {std::string(company_id), std::string(id)}));
}

// A kind without a uuid column gives an empty optional, the same answer as an unknown uuid.
result<std::optional<row>> document_rows::header_row_by_uuid(std::string_view uuid) {
  if (layout_.find_by_uuid_.empty()) return std::optional<row>{};
  return first_row(c_.query(layout_.find_by_uuid_, {std::string(uuid)}));
}

// Binds its keys as clear_lines does; the rows come in the line order set by the layout.
result<rows> document_rows::line_rows(std::string_view company_id, std::string_view id) {
  const value keys[] = {std::string(company_id), std::string(id)};
  return c_.query(layout_.select_lines_, std::span<const value>(keys).subspan(layout_.lines_have_company_ ? 0 : 1));
}

}  // namespace qalamor::server::db
