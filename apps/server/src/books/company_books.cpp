/*
 * Gives a company its chart, default cash box and warehouse, looking for each before creating it.
 * The steps run in that order on ctx.db, and the first failure returns at once, leaving earlier
 * writes to the caller's transaction.
 */
#include "books/company_books.hpp"

#include "books/chart.hpp"
#include "books/treasury.hpp"
#include "common/crypto.hpp"
#include "db/catalog_repository.hpp"

namespace qalamor::server::books {

outcome<void> set_up_company(context& ctx) {
  auto chart = create_default_chart(ctx);
  // Only a failure stops the setup; a result of false, for a company that already has accounts,
  // goes on.
  if (!chart) return chart.error();
  auto boxes = db::treasury_repository(ctx.db).default_of(ctx.company_id, "cash");
  if (!boxes) return storage(boxes.error());
  if (!*boxes) {
    treasury_account_input box;
    box.kind = "cash";
    box.name = "الصندوق الرئيسي";
    box.is_default = true;
    if (auto made = create_treasury_account(ctx, box); !made) return made.error();
  }
  db::catalog_repository catalog(ctx.db);
  auto warehouses = catalog.warehouses(ctx.company_id);
  if (!warehouses) return storage(warehouses.error());
  // Any warehouse at all, default or not, skips this step.
  if (warehouses->empty()) {
    auto id = crypto::random_uuid();
    if (!id) return domain::internal_error();
    db::warehouse_record w;
    w.id = *id;
    w.company_id = ctx.company_id;
    w.name_ar = "المستودع الرئيسي";
    w.is_default = true;
    w.created_at = w.updated_at = ctx.now;
    if (auto r = catalog.insert(w); !r) return storage(r.error());
  }
  return ok;
}

}  // namespace qalamor::server::books
