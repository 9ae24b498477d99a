/*
 * Reads and writes stock levels, stock movements and inventory adjustments through one connection,
 * with every query limited to a company. Levels and movements are stored independently: writing a
 * movement does not change a level, nor the reverse, so a caller that moves stock has to take a
 * sequence number, insert the movement and set the new level itself. List queries share SQL
 * fragments whose column order is tied to the row mappers and whose placeholder numbers follow the
 * parameter vector. A database error is returned to the caller at once, while a query without rows
 * gives an empty list, an empty optional or 0.
 */
#include "db/stock_repository.hpp"

#include "db/sql_params.hpp"

namespace qalamor::server::db {
namespace {

// Builds the filter shared by movements and count_movements, so a page and its total follow the
// same conditions. The clause refers to the table as `m`, and `params` must already hold the
// company id as its only element, because $1 is fixed in the text.
std::string where_of(const movement_filter& f, std::vector<value>& params) {
  std::string w = " WHERE m.company_id = $1";
  const auto add = [&](const std::optional<std::string>& v, const char* clause) {
    // An absent filter adds neither text nor parameter, which keeps the numbering free of gaps.
    if (!v) return;
    // Push first, then number: the size after the push is the placeholder of the value just added.
    // With only warehouse_id and to set, they become $2 and $3.
    params.emplace_back(*v);
    w += std::string(" AND ") + clause + sql_part(" ", params.size());
  };
  add(f.movement_type, "m.movement_type =");
  add(f.warehouse_id, "m.warehouse_id =");
  add(f.product_id, "m.product_id =");
  // Both date bounds are inclusive, so equal from and to values select a single date.
  add(f.from, "m.movement_date >=");
  add(f.to, "m.movement_date <=");
  return w;
}

// Reduces a query result to the first column of its first row, passing an error through and
// turning an empty result into 0.
result<std::int64_t> scalar(result<rows> found) {
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

// The select list for the level queries, to be followed by a FROM clause that defines the aliases
// p, w and s. The COALESCE calls on s matter when product_levels finds no stock row for a
// warehouse. The subquery adds up the product over all warehouses of the company, so a filter on
// one warehouse does not reduce it: with 3000 in one and 2000 in another, both rows carry 5000.
constexpr const char* level_columns =
    "SELECT p.id, p.name, p.name_ar, p.code, p.unit, w.id, w.name_ar, w.is_active, COALESCE(s.quantity, 0), "
    "COALESCE(s.min_qty, 0), p.stock_alert_at, "
    "(SELECT COALESCE(SUM(t.quantity), 0) FROM stock_levels t WHERE t.company_id = p.company_id AND t.product_id = "
    "p.id), "
    "p.cost, p.barcode, p.category, p.is_active ";

// Reads by position, so a column added to or moved in level_columns must be changed here too. The
// warehouse name comes from name_ar.
stock_level_row to_level(const row& r) {
  stock_level_row l;
  l.product_id = text(r[0]);
  l.product_name = text(r[1]);
  l.product_name_ar = text(r[2]);
  l.product_code = opt_text(r[3]);
  l.unit = text(r[4]);
  l.warehouse_id = text(r[5]);
  l.warehouse_name = text(r[6]);
  l.warehouse_active = integer(r[7]) != 0;
  l.quantity = integer(r[8]);
  l.min_qty = integer(r[9]);
  l.product_alert_at = integer(r[10]);
  l.product_qty = integer(r[11]);
  l.cost = integer(r[12]);
  l.barcode = opt_text(r[13]);
  l.category = opt_text(r[14]);
  l.product_active = integer(r[15]) != 0;
  return l;
}

}  // namespace

// Keeps a missing row apart from a stored quantity of 0: the first gives an empty optional, the
// second an optional holding 0.
result<std::optional<std::int64_t>> stock_repository::level(std::string_view company_id, std::string_view product_id,
                                                            std::string_view warehouse_id) {
  auto found =
      c_.query("SELECT quantity FROM stock_levels WHERE company_id = $1 AND product_id = $2 AND warehouse_id = $3",
               {std::string(company_id), std::string(product_id), std::string(warehouse_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<std::int64_t>{};
  return std::optional<std::int64_t>{integer(found->front()[0])};
}

// Writes an absolute quantity, not a change. The minimum of 0 applies only when the row is
// created; on conflict just the quantity is replaced, so a minimum set earlier survives.
result<void> stock_repository::set_level(std::string_view company_id, std::string_view product_id,
                                         std::string_view warehouse_id, std::int64_t quantity) {
  auto r = c_.execute(
      "INSERT INTO stock_levels (company_id, product_id, warehouse_id, quantity, min_qty) VALUES ($1, $2, $3, $4, 0) "
      "ON CONFLICT (company_id, product_id, warehouse_id) DO UPDATE SET quantity = $4",
      {std::string(company_id), std::string(product_id), std::string(warehouse_id), quantity});
  if (!r) return r.error();
  return ok;
}

// The mirror of set_level: an existing row keeps its quantity and only the minimum changes.
result<void> stock_repository::set_min_qty(std::string_view company_id, std::string_view product_id,
                                           std::string_view warehouse_id, std::int64_t min_qty) {
  auto r = c_.execute(
      "INSERT INTO stock_levels (company_id, product_id, warehouse_id, quantity, min_qty) VALUES ($1, $2, $3, 0, $4) "
      "ON CONFLICT (company_id, product_id, warehouse_id) DO UPDATE SET min_qty = $4",
      {std::string(company_id), std::string(product_id), std::string(warehouse_id), min_qty});
  if (!r) return r.error();
  return ok;
}

// SUM over no rows is NULL in SQL, so COALESCE is what makes a product without stock rows count as
// 0.
result<std::int64_t> stock_repository::product_quantity(std::string_view company_id, std::string_view product_id) {
  return scalar(
      c_.query("SELECT COALESCE(SUM(quantity), 0) FROM stock_levels WHERE company_id = $1 AND product_id = $2",
               {std::string(company_id), std::string(product_id)}));
}

// Numbers run per company and start at 1, since an empty table gives 0 + 1. Nothing is reserved
// here: the number counts as used only after insert_movement has stored it, and a second call
// before that returns the same one.
result<std::int64_t> stock_repository::next_movement_seq(std::string_view company_id) {
  auto top = scalar(
      c_.query("SELECT COALESCE(MAX(seq), 0) FROM stock_movements WHERE company_id = $1", {std::string(company_id)}));
  if (!top) return top.error();
  return *top + 1;
}

// Stores quantity_after as given, without computing it from the level. The product and warehouse
// names of the record are not written, as movements takes them from the joined tables.
result<void> stock_repository::insert_movement(const stock_movement_record& m) {
  auto r = c_.execute(
      "INSERT INTO stock_movements (id, company_id, seq, product_id, warehouse_id, movement_type, quantity, "
      "quantity_after, reference_type, reference_id, notes, movement_date, created_at) VALUES ($1, $2, $3, $4, $5, $6, "
      "$7, $8, $9, $10, $11, $12, $13)",
      {m.id, m.company_id, m.seq, m.product_id, m.warehouse_id, m.movement_type, m.quantity, m.quantity_after,
       optional_text(m.reference_type), optional_text(m.reference_id), optional_text(m.notes), m.movement_date,
       m.created_at});
  if (!r) return r.error();
  return ok;
}

// Returns one page of movements, highest sequence number first. The product name is the Arabic one
// unless that is empty or NULL, in which case the other name is used.
result<std::vector<stock_movement_record>> stock_repository::movements(std::string_view company_id,
                                                                       const movement_filter& f) {
  std::vector<value> params{std::string(company_id)};
  std::string sql =
      "SELECT m.id, m.company_id, m.seq, m.product_id, m.warehouse_id, m.movement_type, m.quantity, m.quantity_after, "
      "m.reference_type, m.reference_id, m.notes, m.movement_date, m.created_at, "
      "CASE WHEN p.name_ar <> '' THEN p.name_ar ELSE p.name END, w.name_ar FROM stock_movements m "
      "JOIN products p ON p.id = m.product_id JOIN warehouses w ON w.id = m.warehouse_id" +
      where_of(f, params);
  // Limit and offset are pushed after where_of has added its values, so their numbers continue
  // from there. With two filters set, the limit is $4 and the offset $5.
  params.emplace_back(f.limit);
  sql += sql_part(" ORDER BY m.seq DESC LIMIT ", params.size());
  params.emplace_back(f.offset);
  sql += sql_part(" OFFSET ", params.size());
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<stock_movement_record> out;
  out.reserve(found->size());
  for (const auto& r : *found) {
    stock_movement_record m;
    m.id = text(r[0]);
    m.company_id = text(r[1]);
    m.seq = integer(r[2]);
    m.product_id = text(r[3]);
    m.warehouse_id = text(r[4]);
    m.movement_type = text(r[5]);
    m.quantity = integer(r[6]);
    m.quantity_after = integer(r[7]);
    m.reference_type = opt_text(r[8]);
    m.reference_id = opt_text(r[9]);
    m.notes = opt_text(r[10]);
    m.movement_date = text(r[11]);
    m.created_at = integer(r[12]);
    m.product_name = text(r[13]);
    m.warehouse_name = text(r[14]);
    out.push_back(std::move(m));
  }
  return out;
}

// Ignores the limit and offset of the filter and counts all matches. No joins are needed because
// where_of refers only to columns of m.
result<std::int64_t> stock_repository::count_movements(std::string_view company_id, const movement_filter& f) {
  std::vector<value> params{std::string(company_id)};
  const std::string sql = "SELECT COUNT(*) FROM stock_movements m" + where_of(f, params);
  return scalar(c_.query(sql, std::span<const value>(params)));
}

// Fills only part of each record: the company and reference come from the arguments, while seq,
// notes, the dates and the names keep their defaults. A caller must not read seq 0 here as a
// stored number.
result<std::vector<stock_movement_record>> stock_repository::for_reference(std::string_view company_id,
                                                                           std::string_view reference_type,
                                                                           std::string_view reference_id) {
  auto found = c_.query(
      "SELECT id, product_id, warehouse_id, movement_type, quantity, quantity_after FROM stock_movements "
      "WHERE company_id = $1 AND reference_type = $2 AND reference_id = $3 ORDER BY seq",
      {std::string(company_id), std::string(reference_type), std::string(reference_id)});
  if (!found) return found.error();
  std::vector<stock_movement_record> out;
  for (const auto& r : *found) {
    stock_movement_record m;
    m.id = text(r[0]);
    m.company_id = std::string(company_id);
    m.product_id = text(r[1]);
    m.warehouse_id = text(r[2]);
    m.movement_type = text(r[3]);
    m.quantity = integer(r[4]);
    m.quantity_after = integer(r[5]);
    m.reference_type = std::string(reference_type);
    m.reference_id = std::string(reference_id);
    out.push_back(std::move(m));
  }
  return out;
}

// Quantities are signed, so movements of 5000 and -2000 give 3000. The result is computed from the
// movements alone and does not look at the stored level.
result<std::int64_t> stock_repository::movement_total(std::string_view company_id, std::string_view product_id,
                                                      std::string_view warehouse_id) {
  return scalar(
      c_.query("SELECT COALESCE(SUM(quantity), 0) FROM stock_movements WHERE company_id = $1 AND product_id = $2 AND "
               "warehouse_id = $3",
               {std::string(company_id), std::string(product_id), std::string(warehouse_id)}));
}

// Starts from stock_levels, so a tracked product without a stock row does not appear. Inactive
// products and warehouses are included and can be told apart by their flags.
result<std::vector<stock_level_row>> stock_repository::levels(std::string_view company_id,
                                                              std::optional<std::string> warehouse_id) {
  std::vector<value> params{std::string(company_id)};
  std::string sql =
      std::string(level_columns) +
      "FROM stock_levels s JOIN products p ON p.id = s.product_id JOIN warehouses w ON w.id = s.warehouse_id "
      "WHERE s.company_id = $1 AND p.product_type = 'product' AND p.track_stock = 1";
  if (warehouse_id) {
    params.emplace_back(*warehouse_id);
    // The fixed $2 holds because this is the only optional parameter; another one would need
    // numbers taken from the vector size.
    sql += " AND s.warehouse_id = $2";
  }
  sql += " ORDER BY p.name_ar, p.id, w.name_ar";
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<stock_level_row> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_level(r));
  return out;
}

result<std::vector<stock_level_row>> stock_repository::levels_for(std::string_view company_id,
                                                                  const std::vector<std::string>& product_ids) {
  // Without ids the list would become `IN ()`, which standard SQL does not allow, and nothing
  // could match, so no query is sent.
  if (product_ids.empty()) return std::vector<stock_level_row>{};
  std::vector<value> params{std::string(company_id)};
  std::string in;
  // Each id gets its own placeholder, starting at $2 after the company: three ids use $2, $3 and
  // $4. The ids travel as parameters and never become part of the SQL text.
  for (const auto& id : product_ids) {
    params.emplace_back(id);
    in += sql_part(in.empty() ? "" : ", ", params.size());
  }
  auto found =
      c_.query(std::string(level_columns) +
                   "FROM stock_levels s JOIN products p ON p.id = s.product_id JOIN warehouses w ON w.id = "
                   "s.warehouse_id WHERE s.company_id = $1 AND p.product_type = 'product' AND p.track_stock = 1 "
                   "AND s.product_id IN (" +
                   in + ") ORDER BY w.is_default DESC, w.name_ar",
               std::span<const value>(params));
  if (!found) return found.error();
  std::vector<stock_level_row> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_level(r));
  return out;
}

// Starts from warehouses and left joins the stock, so a warehouse without a row still appears,
// with quantity and minimum 0. A product id that is not in the company joins nothing and gives an
// empty list. Unlike levels, this does not check the product type or stock tracking.
result<std::vector<stock_level_row>> stock_repository::product_levels(std::string_view company_id,
                                                                      std::string_view product_id) {
  auto found = c_.query(
      std::string(level_columns) +
          "FROM warehouses w JOIN products p ON p.id = $2 AND p.company_id = w.company_id "
          "LEFT JOIN stock_levels s ON s.company_id = w.company_id AND s.product_id = p.id AND s.warehouse_id = w.id "
          "WHERE w.company_id = $1 ORDER BY w.is_default DESC, w.name_ar",
      {std::string(company_id), std::string(product_id)});
  if (!found) return found.error();
  std::vector<stock_level_row> out;
  for (const auto& r : *found) out.push_back(to_level(r));
  return out;
}

// Any quantity other than 0 counts, negative ones included, while rows that only hold a minimum do
// not. One matching row is enough to answer, hence the LIMIT.
result<bool> stock_repository::warehouse_has_stock(std::string_view company_id, std::string_view warehouse_id) {
  auto found =
      c_.query("SELECT 1 FROM stock_levels WHERE company_id = $1 AND warehouse_id = $2 AND quantity <> 0 LIMIT 1",
               {std::string(company_id), std::string(warehouse_id)});
  if (!found) return found.error();
  return !found->empty();
}

// Stores only the adjustment itself. The movement and entry it points to are linked by id, and the
// stock level has to be updated by a separate call.
result<void> stock_repository::insert_adjustment(const adjustment_record& a) {
  auto r = c_.execute(
      "INSERT INTO inventory_adjustments (id, company_id, warehouse_id, product_id, direction, quantity, delta, "
      "unit_cost, notes, adjustment_date, movement_id, entry_id, created_at, created_by) VALUES ($1, $2, $3, $4, $5, "
      "$6, $7, $8, $9, $10, $11, $12, $13, $14)",
      {a.id, a.company_id, a.warehouse_id, a.product_id, a.direction, a.quantity, a.delta, optional_int(a.unit_cost),
       optional_text(a.notes), a.adjustment_date, optional_text(a.movement_id), optional_text(a.entry_id), a.created_at,
       optional_text(a.created_by)});
  if (!r) return r.error();
  return ok;
}

}  // namespace qalamor::server::db
