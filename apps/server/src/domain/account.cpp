/*
 * Builds the JSON answer for a signed-in user from the user record and the membership and company
 * pairs. account_json writes the user part and calls account_company_json once per pair, keeping
 * the order of the list. Empty currency, country and time zone texts are replaced by defaults,
 * while an unset logo, module list or business type goes out as null.
 */
#include "domain/account.hpp"

#include "domain/v2_status.hpp"

namespace qalamor::server::domain {

json account_company_json(const company_record& c, const membership& m) {
  const auto& p = c.profile;
  json out{{"id", c.id},     {"name", p.name},     {"name_ar", p.name_ar},
           {"role", m.role}, {"city", p.province}, {"logo_url", c.logo_url ? json(*c.logo_url) : json(nullptr)}};
  if (m.role == "custom") out["permissions"] = m.permissions.value_or(std::vector<std::string>{});
  // null means no list is stored and every module is on, which differs from an empty list.
  out["modules"] = c.modules ? json(*c.modules) : json(nullptr);
  out["v2"] = {{"enabled", c.v2_enabled}, {"can_switch", can_switch(c, m.role)}};
  out["currency"] = p.currency.empty() ? "JOD" : p.currency;
  out["tax_number"] = p.tax_number;
  out["is_sales_tax_registered"] = c.is_sales_tax_registered;
  out["gross_pricing"] = c.gross_pricing;
  out["default_tax_rate"] = c.default_tax_rate;
  out["use_warehouse_in_sales"] = c.use_warehouse_in_sales;
  out["jofotara_linked"] = c.jofotara_linked;
  out["address"] = p.address;
  out["address_ar"] = p.address_ar;
  out["country_code"] = p.country_code.empty() ? "JO" : p.country_code;
  out["timezone"] = p.timezone.empty() ? "Asia/Amman" : p.timezone;
  out["phone"] = p.phone;
  out["email"] = p.email;
  out["business_type"] = p.business_type.empty() ? json(nullptr) : json(p.business_type);
  return out;
}

json account_json(const auth::user_record& user, const std::vector<std::pair<membership, company_record>>& companies) {
  // Metadata is free-form JSON, so a missing or non-string full_name is sent as "".
  const auto name = user.metadata.find("full_name");
  json list = json::array();
  for (const auto& [m, c] : companies) list.push_back(account_company_json(c, m));
  return json{{"user",
               {{"id", user.id},
                {"email", user.email},
                {"full_name", name != user.metadata.end() && name->is_string() ? name->get<std::string>() : ""}}},
              {"companies", std::move(list)}};
}

}  // namespace qalamor::server::domain
