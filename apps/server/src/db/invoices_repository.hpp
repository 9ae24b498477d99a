#pragma once
// Invoices, debit notes and credit notes with their lines and history: a kind of the document
// store, whose hook keeps the list's counters and the reference index with every write.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"
#include "db/document_store.hpp"

namespace qalamor::server::db {

struct invoice_record {
  std::string id;
  std::string company_id;
  std::string uuid;
  std::string type = "standard";  // standard, debit_note, credit_note
  std::string status = "draft";   // draft, issued, sent, cancelled
  std::optional<std::int64_t> number;
  std::optional<std::string> reference;
  std::string issue_date;
  std::optional<std::string> due_date;
  std::optional<std::string> customer_id;
  std::optional<std::string> customer_name;
  std::optional<std::string> customer_tax_number;  // a customer named on the document only
  std::string payment_type = "credit";             // credit, cash, bank
  std::optional<std::string> cash_account_id;      // treasury account
  std::string locale = "local";
  std::optional<std::string> notes;
  std::optional<std::string> warehouse_id;
  std::optional<std::string> discount_type;
  std::optional<std::int64_t> discount_value;
  std::int64_t gross = 0, line_discount = 0, invoice_discount = 0, subtotal = 0, tax = 0, total = 0;
  std::int64_t paid = 0, credited = 0;
  bool stock_applied = false;
  bool restock = false;
  std::optional<std::string> original_invoice_id, original_reference, original_uuid;
  std::optional<std::int64_t> original_total;
  std::optional<std::string> original_kind;  // invoice, pos (an outside original)
  bool post_to_books = true;
  std::optional<std::string> not_posted_reason;
  std::string jofotara_status = "not_submitted";  // not_submitted, submitted, approved, rejected
  std::optional<std::string> jofotara_error;
  std::optional<std::int64_t> jofotara_unknown_at;
  std::optional<std::string> jofotara_uuid, jofotara_qr;
  std::optional<std::int64_t> jofotara_submitted_at;
  std::optional<std::string> quote_id;
  std::optional<std::int64_t> issued_at, sent_at, cancelled_at;
  std::optional<std::string> cancel_reason;
  std::int64_t created_at = 0, updated_at = 0;
  std::optional<std::string> created_by;
  std::vector<document_line_record> lines;  // filled by lines_of / find with lines
};

// Where a page of the list starts: after this row, in list order (newest date, newest made, id).
struct invoice_list_key {
  std::string issue_date;
  std::int64_t created_at = 0;
  std::string id;
};

struct invoice_filter {
  std::optional<std::string> view, status, type, q, from, to, customer_id;
  std::string today;  // yyyy-mm-dd in Amman, for overdue
  std::int64_t offset = 0;
  std::int64_t limit = 20;
  std::optional<invoice_list_key> after;  // a page after this row (offset unused)
};

struct invoice_summary {
  std::int64_t remaining = 0, overdue_amount = 0, overdue_count = 0, needs_fix_count = 0;
  std::int64_t subtotal = 0, tax = 0, total = 0;
};

// The list's count, its tab counts (every filter but the view) and its summary, in one read.
struct invoice_aggregates {
  std::int64_t listed = 0;
  std::int64_t all = 0, unpaid = 0, overdue = 0, draft = 0;
  invoice_summary summary;
};

struct invoice_event {
  std::string id, company_id, invoice_id, kind;
  std::optional<std::string> detail, user_id, user_label;
  std::int64_t created_at = 0;
};

// What earlier credit notes took of one original line.
struct credited_line {
  std::string original_item_id;
  std::int64_t quantity = 0, net = 0, tax = 0, discount = 0;
};

class invoices_repository {
 public:
  explicit invoices_repository(connection& c) : c_(c) {}

  result<void> insert(const invoice_record& r);
  // Every field but the id, the company and the creation.
  result<void> update(const invoice_record& r);
  result<void> replace_lines(const invoice_record& r);
  result<void> remove(std::string_view company_id, std::string_view id);

  result<std::optional<invoice_record>> find(std::string_view company_id, std::string_view id, bool with_lines = true);
  result<std::optional<invoice_record>> find_by_uuid(std::string_view uuid);
  result<std::vector<document_line_record>> lines_of(std::string_view company_id, std::string_view id);

  result<std::vector<invoice_record>> list(std::string_view company_id, const invoice_filter& f);
  result<std::int64_t> count(std::string_view company_id, const invoice_filter& f);
  // Read from the kept counters when only the view or the type is chosen, otherwise from
  // the filtered invoices.
  result<invoice_aggregates> aggregates(std::string_view company_id, const invoice_filter& f);

  // Issued (or sent) credit notes written against an invoice.
  result<std::vector<invoice_record>> credit_notes_of(std::string_view company_id, std::string_view original_id);
  // Per original line: what the posted credit notes of an invoice took.
  result<std::vector<credited_line>> credited_lines(std::string_view company_id, std::string_view original_id);
  // Recomputes an invoice's credited amount from its posted credit notes.
  result<void> refresh_credited(std::string_view company_id, std::string_view original_id, std::int64_t now);
  result<void> add_paid(std::string_view company_id, std::string_view id, std::int64_t amount, std::int64_t now);

  // Unpaid posted invoices of a customer, the amount overdue on `today`, and other figures of
  // the customer's card.
  struct customer_figures {
    std::int64_t overdue_amount = 0, invoice_count = 0, sales_total = 0;
    std::optional<std::string> last_invoice_date, last_payment_date;
  };
  result<customer_figures> customer_figures_of(std::string_view company_id, std::string_view customer_id,
                                               std::string_view today);

  result<void> add_event(const invoice_event& e);
  result<std::vector<invoice_event>> events_of(std::string_view company_id, std::string_view invoice_id);

 private:
  connection& c_;
};

// The invoice's stage as shown (draft, issued, sent, partially_paid, paid, overdue, credited,
// cancelled) on `today`; the SQL of the list filters says the same.
std::string display_status(const invoice_record& r, std::string_view today);
// What is left to pay on a posted invoice (credit notes: 0).
std::int64_t remaining_of(const invoice_record& r);

}  // namespace qalamor::server::db
