#pragma once
// What every sales operation works with: the books of the request, the company, who acts,
// and the e-invoicing pieces.
#include <optional>
#include <string>
#include <string_view>

#include "books/context.hpp"
#include "common/secret_box.hpp"
#include "domain/company.hpp"
#include "domain/permissions.hpp"
#include "sales/einvoicing.hpp"

namespace qalamor::server::sales {

struct actor {
  std::string user_id, label;
  domain::member_rights rights;
  bool can(std::string_view key) const { return domain::can(rights, key); }
};

// What the lifecycle policy knows of the company on this request: read once, used by every
// operation and every answered record.
struct company_facts {
  bool einvoicing_linked = false;  // JoFotara credentials stored: documents are sent on issue
  bool jordanian = true;           // the company issues in Jordan (JoFotara applies)
  std::string today;               // yyyy-mm-dd in Amman
};

struct sales_env {
  books::context& ctx;
  const domain::company_record& company;
  actor who;
  const crypto::secret_box& secrets;
  einvoicing& jofotara;
  std::string public_web_url;  // where a customer opens a shared document ("" when unset)
  bool confirm_negative = false;
  std::optional<company_facts> facts;  // filled by facts_of() on first use
};

}  // namespace qalamor::server::sales
