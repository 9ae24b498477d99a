/*
 * Checks receipt bodies field by field and builds the engine's commands from them. Errors are
 * gathered so that a form can show them together, and a command is returned only when there are
 * none. Whether the customer, invoice or account exists is not looked up here.
 */
#include "routes/receipt_commands.hpp"

#include "domain/money.hpp"
#include "http/field_reader.hpp"

namespace qalamor::server::routes {

using http::field_reader;

books::outcome<sales::receipt_command> read_receipt(const json& body, const std::string& today) {
  field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  sales::receipt_command cmd;
  cmd.id = f.id("id");
  const auto customer = f.id("customer_id");
  // The reader is not told that the field is required, so its absence is reported here with a
  // clearer text. The failed test keeps an error already given for a malformed id. Amount, account
  // and the cancel reason follow the same pattern.
  if (!customer && !f.failed("customer_id")) f.fail("customer_id", "اختر العميل");
  cmd.invoice_id = f.id("invoice_id");
  // The range is in thousandths, so the least amount is 1, that is 0.001, and zero is refused.
  const auto amount = f.thousandths("amount", false, 1, domain::max_amount_fils);
  if (!amount && !f.failed("amount")) f.fail("amount", "أدخل المبلغ");
  cmd.payment_method = f.one_of("payment_method", {"cash", "bank_transfer", "cliq", "card", "cheque"}).value_or("cash");
  // cheque stays in the list above so that it gets this hint to the cheques page instead of a
  // general error.
  if (cmd.payment_method == "cheque") f.fail("payment_method", "الشيك يُستلم من صفحة الشيكات");
  cmd.payment_date = f.date("payment_date").value_or(today);
  // Year, month and day have fixed widths, so comparing the texts gives calendar order. Today
  // itself is accepted.
  if (cmd.payment_date > today) f.fail("payment_date", "التاريخ بعد اليوم");
  const auto account = f.id("cash_account_id");
  if (!account && !f.failed("cash_account_id")) f.fail("cash_account_id", "اختر الصندوق أو الحساب");
  cmd.reference_number = f.text("reference_number", 100);
  cmd.notes = f.text("notes", 2000);
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  // These three have a value here because each missing one has recorded an error, which returned
  // above.
  cmd.customer_id = *customer;
  cmd.amount = *amount;
  cmd.cash_account_id = *account;
  return cmd;
}

books::outcome<sales::cancel_receipt_command> read_cancel_receipt(const json& body) {
  field_reader f(body);
  const auto reason = f.text("reason", 300);
  if (!reason && !f.failed("reason")) f.fail("reason", "اكتب السبب");
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  return sales::cancel_receipt_command{*reason};
}

}  // namespace qalamor::server::routes
