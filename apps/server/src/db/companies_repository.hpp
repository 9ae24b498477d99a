#pragma once
// Companies and memberships.
#include <optional>
#include <string_view>
#include <vector>

#include "db/database.hpp"
#include "domain/company.hpp"

namespace qalamor::server::db {

struct member_company {
  domain::membership member;
  domain::company_record company;
};

class companies_repository {
 public:
  explicit companies_repository(connection& c) : c_(c) {}

  // The user's membership in the company with the company itself; nothing when the user is
  // not a member (or the company does not exist).
  result<std::optional<member_company>> membership(std::string_view company_id, std::string_view user_id);
  // Every company of the user, oldest membership first.
  result<std::vector<member_company>> for_user(std::string_view user_id);
  result<std::optional<domain::company_record>> find(std::string_view company_id);

  result<void> insert(const domain::company_record& company);
  result<void> add_member(const domain::membership& member);
  result<void> update_profile(std::string_view company_id, const domain::company_profile& profile, std::int64_t now);
  result<void> enable_v2(std::string_view company_id, std::int64_t now);
  // The sales-tax flags of settings/tax that live with the company.
  result<void> update_tax(std::string_view company_id, bool registered, std::int64_t default_rate,
                          bool use_warehouse_in_sales, std::int64_t now);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
