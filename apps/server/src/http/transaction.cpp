/*
 * Runs a handler's work inside one database transaction and passes its answer out through a
 * captured variable. A read transaction ends in rollback whatever the answer.
 */
#include "http/transaction.hpp"

namespace qalamor::server::http {

handler_result in_transaction(services& s, db::tx_mode mode,
                              const std::function<handler_result(db::connection&)>& body) {
  handler_result out = internal_error();
  auto t = s.app.store.transact(mode, [&](db::connection& c) -> result<db::tx_end> {
    out = body(c);
    return out && out->status < 400 && mode == db::tx_mode::write ? db::tx_end::commit : db::tx_end::rollback;
  });
  // A storage failure replaces the handler's answer, even a successful one.
  if (!t) {
    problem p = from_db_error(t.error());
    p.note = t.error().detail;
    return p;
  }
  return out;
}

}  // namespace qalamor::server::http
