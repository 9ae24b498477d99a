// What a detail answer shows beside the record: its customer and the blocks it asks for.
#include "db/journal_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/receipts_repository.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::sales {

// Loads only the blocks the include flags ask for, and the first storage error ends the whole
// answer. The customer is looked up whatever the flags say.
books::outcome<invoice_details> details_of(sales_env& env, db::invoice_record r, const invoice_includes& include) {
  invoice_details out;
  out.include = include;
  if (r.customer_id) {
    auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, *r.customer_id);
    if (!c) return books::storage(c.error());
    // A customer id that finds no row leaves the customer empty rather than failing the request.
    out.customer = std::move(*c);
  }
  db::invoices_repository repo(env.ctx.db);
  if (include.related) {
    auto receipts = db::receipts_repository(env.ctx.db).for_invoice(env.ctx.company_id, r.id);
    if (!receipts) return books::storage(receipts.error());
    out.receipts = std::move(*receipts);
    auto notes = repo.credit_notes_of(env.ctx.company_id, r.id);
    if (!notes) return books::storage(notes.error());
    out.credit_notes = std::move(*notes);
    // Only a document that points at an original has one to load; for others the field stays
    // empty.
    if (r.original_invoice_id) {
      auto o = repo.find(env.ctx.company_id, *r.original_invoice_id, false);
      if (!o) return books::storage(o.error());
      out.original = std::move(*o);
    }
  }
  if (include.events) {
    auto events = repo.events_of(env.ctx.company_id, r.id);
    if (!events) return books::storage(events.error());
    out.events = std::move(*events);
  }
  if (include.journal) {
    db::journal_repository journal(env.ctx.db);
    // Entries are filed under a source name as well as the document id, so each source must be
    // asked separately. The journal follows the order of this list, with cancellations last.
    const std::vector<std::string> sources =
        is_credit_note(r) ? std::vector<std::string>{"credit_note", "credit_note_cancellation"}
                          : std::vector<std::string>{"invoice", "invoice_edit", "invoice_cancellation"};
    for (const auto& source : sources) {
      auto entries = journal.for_source(env.ctx.company_id, source, r.id);
      if (!entries) return books::storage(entries.error());
      for (auto& e : *entries) {
        // Uses the entry's id, so it must run before the entry is moved into the result.
        auto lines = journal.lines(env.ctx.company_id, e.id);
        if (!lines) return books::storage(lines.error());
        out.journal.push_back({std::move(e), std::move(*lines)});
      }
    }
  }
  // Moved last because the blocks above still read the record's id, type and links.
  out.record = std::move(r);
  return out;
}

}  // namespace qalamor::server::sales
