#pragma once
// What a new company starts its books with: the default chart, a main cash box and a main
// warehouse. Safe to run again: what exists is kept.
#include "books/context.hpp"

namespace qalamor::server::books {

outcome<void> set_up_company(context& ctx);

}  // namespace qalamor::server::books
