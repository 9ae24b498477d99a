/*
 * Stores companies and their memberships in SQL and turns the rows back into domain records. The
 * reads share one list of company columns and one decoder that works by position, so the order of
 * that list, the decoder's indexes and the membership columns put in front must stay in step.
 * Reads tell a failed query (an error) from a missing row (an empty optional or vector). Writes
 * report only whether the statement ran; the number of rows changed is dropped. No method opens a
 * transaction, each runs on the connection it was given.
 */
#include "db/companies_repository.hpp"

namespace qalamor::server::db {
namespace {

// Company columns in the order read by to_company, prefixed by the table alias "c".
constexpr const char* company_columns =
    "c.id, c.name_ar, c.name, c.email, c.phone, c.country_code, c.province, c.tax_number, c.address_ar, "
    "c.address, c.currency, c.timezone, c.whatsapp, c.website, c.description, c.logo_url, c.modules, "
    "c.is_sales_tax_registered, c.gross_pricing, c.default_tax_rate, c.use_warehouse_in_sales, "
    "c.jofotara_linked, c.v2_enabled, c.v2_self_switch_open, c.v2_switched_at, c.created_at, c.updated_at, "
    "c.business_type";
// Kept by hand next to the list. Raising it after adding a column stops insert from compiling
// until its own statement is looked at.
constexpr std::size_t company_column_count = 28;

// Decodes a list kept as JSON text. Null and JSON that is not an array both give nullopt, while an
// empty array gives an empty list. Items that are not strings are dropped, so ["a", 3, "b"] comes
// back as a and b.
std::optional<std::vector<std::string>> string_list(const value& v) {
  if (is_null(v)) return std::nullopt;
  const json j = parse_json(text(v));
  if (!j.is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& item : j)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

// The reverse of string_list: no list becomes null and an empty one becomes [], so the two stay
// apart after a round trip.
value list_value(const std::optional<std::vector<std::string>>& list) {
  if (!list) return nullptr;
  return dump(json(*list));
}

// The company columns begin at index at, so one decoder serves both a row of the company alone (0)
// and a row with other columns in front.
domain::company_record to_company(const row& r, std::size_t at) {
  domain::company_record c;
  auto t = [&](std::size_t i) { return text(r[at + i]); };
  c.id = t(0);
  // Filled by position: the order must match the select list and the field order of the profile.
  // These are all read as text, so the compiler cannot notice two that are swapped.
  c.profile = {t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11), t(12), t(13), t(14)};
  c.logo_url = opt_text(r[at + 15]);
  c.modules = string_list(r[at + 16]);
  c.is_sales_tax_registered = integer(r[at + 17]) != 0;
  c.gross_pricing = integer(r[at + 18]) != 0;
  c.default_tax_rate = integer(r[at + 19]);
  c.use_warehouse_in_sales = integer(r[at + 20]) != 0;
  c.jofotara_linked = integer(r[at + 21]) != 0;
  c.v2_enabled = integer(r[at + 22]) != 0;
  c.v2_self_switch_open = integer(r[at + 23]) != 0;
  // Null stays an empty optional here, distinct from a time of 0.
  c.v2_switched_at = opt_integer(r[at + 24]);
  c.created_at = integer(r[at + 25]);
  c.updated_at = integer(r[at + 26]);
  // Selected last, after the timestamps, so it is set apart from the other profile fields.
  c.profile.business_type = text(r[at + 27]);
  return c;
}

// The membership takes columns 0 to 4 and the company starts at 5, which puts business_type at 5 +
// 27 = 32. A column added to the membership part moves that offset.
member_company to_member_company(const row& r) {
  member_company mc;
  mc.member = {text(r[0]), text(r[1]), text(r[2]), string_list(r[3]), integer(r[4])};
  mc.company = to_company(r, 5);
  return mc;
}

// Ends in a space, ready for the WHERE each caller appends. The inner join leaves out a membership
// whose company row is missing.
const std::string member_select = std::string("SELECT m.company_id, m.user_id, m.role, m.permissions, m.created_at, ") +
                                  company_columns + " FROM memberships m JOIN companies c ON c.id = m.company_id ";

}  // namespace

result<std::optional<member_company>> companies_repository::membership(std::string_view company_id,
                                                                       std::string_view user_id) {
  auto found = c_.query(member_select + "WHERE m.company_id = $1 AND m.user_id = $2",
                        {std::string(company_id), std::string(user_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<member_company>{};
  return std::optional<member_company>{to_member_company(found->front())};
}

// company_id settles memberships created at the same time, so equal timestamps cannot shuffle the
// list.
result<std::vector<member_company>> companies_repository::for_user(std::string_view user_id) {
  auto found =
      c_.query(member_select + "WHERE m.user_id = $1 ORDER BY m.created_at, m.company_id", {std::string(user_id)});
  if (!found) return found.error();
  std::vector<member_company> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_member_company(r));
  return out;
}

result<std::optional<domain::company_record>> companies_repository::find(std::string_view company_id) {
  auto found = c_.query(std::string("SELECT ") + company_columns + " FROM companies c WHERE c.id = $1",
                        {std::string(company_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<domain::company_record>{};
  return std::optional<domain::company_record>{to_company(found->front(), 0)};
}

result<void> companies_repository::insert(const domain::company_record& c) {
  // Ties the constant to the 28 columns, placeholders and values below, which must agree one by
  // one in order.
  static_assert(company_column_count == 28);
  const auto& p = c.profile;
  auto r = c_.execute(
      "INSERT INTO companies (id, name_ar, name, email, phone, country_code, province, tax_number, address_ar, "
      "address, currency, timezone, whatsapp, website, description, logo_url, modules, is_sales_tax_registered, "
      "gross_pricing, default_tax_rate, use_warehouse_in_sales, jofotara_linked, v2_enabled, v2_self_switch_open, "
      "v2_switched_at, created_at, updated_at, business_type) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, "
      "$12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24, $25, $26, $27, $28)",
      {c.id,
       p.name_ar,
       p.name,
       p.email,
       p.phone,
       p.country_code,
       p.province,
       p.tax_number,
       p.address_ar,
       p.address,
       p.currency,
       p.timezone,
       p.whatsapp,
       p.website,
       p.description,
       optional_text(c.logo_url),
       list_value(c.modules),
       flag(c.is_sales_tax_registered),
       flag(c.gross_pricing),
       c.default_tax_rate,
       flag(c.use_warehouse_in_sales),
       flag(c.jofotara_linked),
       flag(c.v2_enabled),
       flag(c.v2_self_switch_open),
       optional_int(c.v2_switched_at),
       c.created_at,
       c.updated_at,
       p.business_type});
  if (!r) return r.error();
  return ok;
}

result<void> companies_repository::add_member(const domain::membership& m) {
  auto r = c_.execute(
      "INSERT INTO memberships (company_id, user_id, role, permissions, created_at) VALUES ($1, $2, $3, $4, $5)",
      {m.company_id, m.user_id, m.role, list_value(m.permissions), m.created_at});
  if (!r) return r.error();
  return ok;
}

// Leaves the logo, modules, tax flags and v2 fields as they are. An id that matches no row still
// returns ok.
result<void> companies_repository::update_profile(std::string_view company_id, const domain::company_profile& p,
                                                  std::int64_t now) {
  auto r = c_.execute(
      "UPDATE companies SET name_ar = $2, name = $3, email = $4, phone = $5, country_code = $6, province = $7, "
      "tax_number = $8, address_ar = $9, address = $10, currency = $11, timezone = $12, whatsapp = $13, "
      "website = $14, description = $15, updated_at = $16, business_type = $17 WHERE id = $1",
      {std::string(company_id), p.name_ar, p.name, p.email, p.phone, p.country_code, p.province, p.tax_number,
       p.address_ar, p.address, p.currency, p.timezone, p.whatsapp, p.website, p.description, now, p.business_type});
  if (!r) return r.error();
  return ok;
}

// The condition on v2_enabled makes a repeated call harmless: enabled at 100 and called again at
// 200, the row keeps 100 as its switch time. Both calls return ok, so the result does not tell
// whether this one made the switch.
result<void> companies_repository::enable_v2(std::string_view company_id, std::int64_t now) {
  auto r = c_.execute(
      "UPDATE companies SET v2_enabled = 1, v2_switched_at = $2, updated_at = $2 WHERE id = $1 AND v2_enabled = 0",
      {std::string(company_id), now});
  if (!r) return r.error();
  return ok;
}

// gross_pricing is not written here, though it is stored beside these flags.
result<void> companies_repository::update_tax(std::string_view company_id, bool registered, std::int64_t default_rate,
                                              bool use_warehouse_in_sales, std::int64_t now) {
  auto r = c_.execute(
      "UPDATE companies SET is_sales_tax_registered = $2, default_tax_rate = $3, use_warehouse_in_sales = $4, "
      "updated_at = $5 WHERE id = $1",
      {std::string(company_id), flag(registered), default_rate, flag(use_warehouse_in_sales), now});
  if (!r) return r.error();
  return ok;
}

}  // namespace qalamor::server::db
