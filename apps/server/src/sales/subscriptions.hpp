#pragma once
// Recurring services as invoices sell them: a service's periods (PUT products/{id}/
// service-periods, the whole list), and the customers' subscriptions made from the lines of
// an invoice (POST invoices/{id}/service-subscriptions), one per service, starting on the
// invoice's date and running for the chosen period.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "books/context.hpp"
#include "db/subscriptions_repository.hpp"
#include "domain/field_error.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::sales {

// The whole list of a service's periods. A period without an id gets one.
struct service_period_fields {
  std::optional<std::string> id;
  std::string name;
  std::int64_t duration_months = 1;
  std::int64_t price = 0;
  bool is_active = true;
};
struct service_periods_command {
  std::vector<service_period_fields> periods;
  // What reading the list found, answered once the product is known to be a service.
  domain::field_errors errors;
};

// One subscription per line: a service of the invoice and the period it runs for.
struct subscription_line {
  std::string product_id, period_id;
  domain::field_errors errors;  // what reading the line found, answered in the line's place
};
struct subscriptions_command {
  std::vector<subscription_line> lines;
  domain::field_errors errors;  // no lines at all: answered once the invoice is known
};

// The subscriptions made now, and those the invoice had made before for the same services.
struct subscriptions_made {
  std::vector<db::subscription_record> created, existing;
};

// The product's periods as stored after the change.
books::outcome<std::vector<db::service_period_record>> set_service_periods(books::context& ctx,
                                                                           const std::string& product_id,
                                                                           const service_periods_command& cmd);
books::outcome<subscriptions_made> subscriptions_from_invoice(sales_env& env, const std::string& invoice_id,
                                                              const subscriptions_command& cmd);

}  // namespace qalamor::server::sales
