#pragma once
// What the invoice operations share among themselves: ids, the day, the document's history
// and saving, and the savepoint of a posting JoFotara may still turn down.
#include <optional>
#include <string>

#include "books/context.hpp"
#include "db/invoices_repository.hpp"
#include "sales/sales_env.hpp"

namespace qalamor::server::sales::invoice_parts {

books::outcome<std::string> new_id();
std::string today(const sales_env& env);

// The journal source and the counter of a document.
std::string source_of(const db::invoice_record& r);
std::string counter_of(const db::invoice_record& r);
// The reference shown in texts: its reference, its number, or "مسودة".
std::string ref_of(const db::invoice_record& r);

domain::refusal rule(std::string reason, std::string text);

// A new document's id (the client's, refused when taken, or a new one), its public token and
// its company.
books::outcome<void> name_new(sales_env& env, db::invoice_record& r, const std::optional<std::string>& given);

// One line of the document's history.
books::outcome<void> note(sales_env& env, const std::string& invoice_id, const std::string& kind,
                          std::optional<std::string> detail);
// The header and lines as they are now.
books::outcome<void> save(sales_env& env, db::invoice_record& r);
// The header alone, when the lines are as stored: rewriting them would change nothing.
books::outcome<void> save_header(sales_env& env, db::invoice_record& r);
// What the invoice has been paid: at the sale (cash or bank) and by its active receipts.
books::outcome<std::int64_t> paid_of(books::context& ctx, const db::invoice_record& r);
// An original's credited amount after one of its credit notes changed.
books::outcome<void> refresh_credited(sales_env& env, const std::string& original_id);

// Whether the company's documents are sent to JoFotara.
books::outcome<bool> company_linked(sales_env& env);

// A savepoint inside the request's transaction: the posting of a document that JoFotara then
// turns down is undone while the numbered draft and the record of the attempt stay.
class savepoint {
 public:
  explicit savepoint(db::connection& c) : c_(c) {}
  books::outcome<void> begin() { return run("SAVEPOINT sales_post"); }
  books::outcome<void> keep() { return run("RELEASE SAVEPOINT sales_post"); }
  books::outcome<void> undo() {
    if (auto r = run("ROLLBACK TO SAVEPOINT sales_post"); !r) return r;
    return run("RELEASE SAVEPOINT sales_post");
  }

 private:
  books::outcome<void> run(const char* sql) {
    if (auto r = c_.execute(sql); !r) return books::storage(r.error());
    return ok;
  }
  db::connection& c_;
};

}  // namespace qalamor::server::sales::invoice_parts
