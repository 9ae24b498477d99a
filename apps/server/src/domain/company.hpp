#pragma once
// A company as the service keeps it, and a user's membership in it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"

namespace qalamor::server::domain {

// The editable profile of settings/company; empty texts are stored as "".
struct company_profile {
  std::string name_ar;
  std::string name;
  std::string email;
  std::string phone;
  std::string country_code = "JO";
  std::string province;
  std::string tax_number;
  std::string address_ar;
  std::string address;
  std::string currency = "JOD";
  std::string timezone = "Asia/Amman";
  std::string whatsapp;
  std::string website;
  std::string description;
  std::string business_type;  // one of business_types() or ""
  bool operator==(const company_profile&) const = default;
};

struct company_record {
  std::string id;
  company_profile profile;
  std::optional<std::string> logo_url;
  std::optional<std::vector<std::string>> modules;  // none: every module is on
  bool is_sales_tax_registered = true;
  bool gross_pricing = false;
  std::int64_t default_tax_rate = 16;  // percent
  bool use_warehouse_in_sales = false;
  bool jofotara_linked = false;
  bool v2_enabled = false;
  bool v2_self_switch_open = true;
  std::optional<std::int64_t> v2_switched_at;
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
};

struct membership {
  std::string company_id;
  std::string user_id;
  std::string role;
  std::optional<std::vector<std::string>> permissions;  // custom roles only
  std::int64_t created_at = 0;
};

}  // namespace qalamor::server::domain
