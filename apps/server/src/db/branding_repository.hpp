#pragma once
// The company's print templates and logos, and the logo address on the company record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json.hpp"
#include "db/database.hpp"

namespace qalamor::server::db {

struct logo_record {
  std::string id;
  std::string company_id;
  std::string content_type;
  std::string bytes;  // decoded
  std::int64_t byte_size = 0;
  std::string digest;  // SHA-256, hexadecimal
  std::int64_t created_at = 0;
  std::optional<std::string> created_by;
};

class branding_repository {
 public:
  explicit branding_repository(connection& c) : c_(c) {}

  // The saved record, {} when the company saved none.
  result<json> print_settings(std::string_view company_id);
  result<void> save_print_settings(std::string_view company_id, const json& settings, std::int64_t now);

  result<void> insert_logo(const logo_record& logo);
  // Any company's logo by its id (the public route).
  result<std::optional<logo_record>> find_logo(std::string_view id);
  // The logo of this company, without its bytes.
  result<std::optional<logo_record>> company_logo(std::string_view company_id, std::string_view id);
  // Removes the company's logos other than `keep` (none: all of them).
  result<void> remove_logos_except(std::string_view company_id, const std::optional<std::string>& keep);
  // Uploads kept while a company has not chosen one yet: the oldest beyond `keep` go.
  result<void> trim_logos(std::string_view company_id, const std::optional<std::string>& current, std::int64_t keep);
  result<void> set_company_logo_url(std::string_view company_id, const std::optional<std::string>& url,
                                    std::int64_t now);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
