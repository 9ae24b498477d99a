#pragma once
// For handlers of routes that open their own transactions (tx_kind::own): one transaction
// around `body`, committed only when it answers with success.
#include <functional>

#include "db/database.hpp"
#include "http/router.hpp"

namespace qalamor::server::http {

handler_result in_transaction(services& s, db::tx_mode mode,
                              const std::function<handler_result(db::connection&)>& body);

}  // namespace qalamor::server::http
