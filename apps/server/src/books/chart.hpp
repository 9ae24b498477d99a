#pragma once
// The default chart of accounts of a Jordanian trading company, with the well-known codes the
// posting rules and the screens rely on.
#include <span>

#include "books/context.hpp"

namespace qalamor::server::books {

struct chart_account {
  const char* code;
  const char* name;
  const char* name_en;
  const char* type;
  const char* parent;  // code, or nullptr for a root
  bool header;
  bool system;
};

std::span<const chart_account> default_chart();

// Creates the default chart when the company has no accounts; false when it already had some.
outcome<bool> create_default_chart(context& ctx);

}  // namespace qalamor::server::books
