/*
 * Builds the journal lines for each kind of document without touching storage. Each rule starts
 * from a shared header, then adds debit and credit lines whose totals agree because both sides are
 * computed from the same figures. Lines that may fall on either the party or the treasury go
 * through one helper, which also decides whether the customer or supplier is attached. Tax lines
 * are added even when the tax is zero.
 */
#include "books/posting_rules.hpp"

#include "domain/ledger_rules.hpp"

namespace qalamor::server::books {
namespace {

namespace codes = domain::codes;

posting_line by_code(const char* code, std::int64_t debit, std::int64_t credit, std::string description = {}) {
  posting_line l;
  l.account_code = code;
  l.debit = debit;
  l.credit = credit;
  l.description = std::move(description);
  return l;
}

// Leaves account_code unset, which settle relies on to tell a treasury line from a party line.
posting_line by_id(const std::string& id, std::int64_t debit, std::int64_t credit, std::string description = {}) {
  posting_line l;
  l.account_id = id;
  l.debit = debit;
  l.credit = credit;
  l.description = std::move(description);
  return l;
}

// Source type and id tie the entry to its document, and is_auto marks it as not entered by hand.
// An empty reference leaves source_ref unset instead of storing an empty text.
posting base(const std::string& source_type, const std::string& id, const std::string& reference,
             const std::string& date, const std::string& description) {
  posting p;
  p.source_type = source_type;
  p.source_id = id;
  if (!reference.empty()) p.source_ref = reference;
  p.entry_date = date;
  p.description = description;
  p.is_auto = true;
  return p;
}

std::string rate_text(std::int64_t rate) {
  return rate == 0 ? "بنسبة 0%" : "خاضعة للضريبة " + std::to_string(rate) + "%";
}

// The side of a document that meets the party or the treasury.
posting_line settle(const settlement& s, const char* party_code, bool customer, const std::optional<std::string>& party,
                    std::int64_t debit, std::int64_t credit) {
  // The treasury is used only when the payment type is not credit and an account is given;
  // otherwise the amount stays on the party's account. The second test also guards the
  // dereference.
  posting_line l = s.payment_type == "credit" || !s.treasury_account ? by_code(party_code, debit, credit)
                                                                     : by_id(*s.treasury_account, debit, credit);
  // Only a line on the receivable or payable account names the party. A cash sale to a known
  // customer therefore leaves no customer on its treasury line.
  if (l.account_code == party_code) {
    if (customer) l.customer_id = party;
    else l.supplier_id = party;
  }
  return l;
}

}  // namespace

posting sales_invoice_posting(const sales_invoice_doc& d) {
  posting p = base("invoice", d.id, d.reference, d.date,
                   d.description.empty() ? "فاتورة مبيعات " + d.reference : d.description);
  std::int64_t total = 0, tax = 0;
  // The total is needed before the first line, since the debit leads the entry. Net 10000 with tax
  // 1600 plus net 5000 with tax 0 gives a debit of 16600 against credits of 10000, 5000 and 1600.
  for (const auto& g : d.groups) {
    total += g.net + g.tax;
    tax += g.tax;
  }
  p.lines.push_back(settle(d.paid, codes::receivable, true, d.customer_id, total, 0));
  for (const auto& g : d.groups) p.lines.push_back(by_code(codes::sales, 0, g.net, "مبيعات " + rate_text(g.tax_rate)));
  p.lines.push_back(by_code(codes::output_vat, 0, tax, "ضريبة المبيعات"));
  return p;
}

posting credit_note_posting(const credit_note_doc& d) {
  posting p = base("credit_note", d.id, d.reference, d.date,
                   d.description.empty() ? "إشعار دائن " + d.reference : d.description);
  // The settling line comes last here, so one loop can both add the returns lines and sum the
  // total it needs.
  std::int64_t total = 0, tax = 0;
  for (const auto& g : d.groups) {
    total += g.net + g.tax;
    tax += g.tax;
    p.lines.push_back(by_code(codes::sales_returns, g.net, 0, "مردودات مبيعات " + rate_text(g.tax_rate)));
  }
  p.lines.push_back(by_code(codes::output_vat, tax, 0, "ضريبة المبيعات على المردودات"));
  p.lines.push_back(settle(d.refund, codes::receivable, true, d.customer_id, 0, total));
  return p;
}

posting customer_receipt_posting(const customer_receipt_doc& d) {
  posting p =
      base("receipt", d.id, d.reference, d.date, d.description.empty() ? "سند قبض " + d.reference : d.description);
  p.lines.push_back(by_id(d.treasury_account, d.amount, 0));
  // Built directly instead of through settle, because a receipt always credits the receivable
  // account with its customer. The amount is not compared with what the customer owes.
  posting_line party = by_code(codes::receivable, 0, d.amount);
  party.customer_id = d.customer_id;
  p.lines.push_back(std::move(party));
  return p;
}

posting opening_balance_posting(const opening_balance_doc& d) {
  posting p = base(d.source_type, d.id, d.reference, d.date, d.description.empty() ? "رصيد افتتاحي" : d.description);
  // Any side other than "debit" is treated as credit. A credit of 700 gives the account 0/700 and
  // opening balances 700/0.
  const bool debit = d.side == "debit";
  // An account id takes precedence; the code is used only when the id is empty.
  posting_line l = d.account_id.empty() ? by_code(d.account_code.c_str(), debit ? d.amount : 0, debit ? 0 : d.amount)
                                        : by_id(d.account_id, debit ? d.amount : 0, debit ? 0 : d.amount);
  l.customer_id = d.customer_id;
  l.supplier_id = d.supplier_id;
  p.lines.push_back(std::move(l));
  p.lines.push_back(by_code(codes::opening_balances, debit ? 0 : d.amount, debit ? d.amount : 0));
  return p;
}

posting treasury_transfer_posting(const treasury_transfer_doc& d) {
  posting p = base("treasury_transfer", d.id, d.reference, d.date,
                   d.description.empty() ? "تحويل بين الحسابات " + d.reference : d.description);
  p.lines.push_back(by_id(d.to_account, d.amount, 0));
  if (d.fee > 0) p.lines.push_back(by_code(codes::bank_charges, d.fee, 0, "عمولة التحويل"));
  // The source bears the fee as well: sending 10000 with a fee of 50 debits 10000 and 50 and
  // credits 10050. With no fee the charges line is left out and the entry still balances.
  p.lines.push_back(by_id(d.from_account, 0, d.amount + d.fee));
  return p;
}

posting purchase_posting(const purchase_doc& d) {
  posting p =
      base("purchase", d.id, d.reference, d.date,
           d.description.empty() ? (d.is_return ? "مرتجع مشتريات " : "فاتورة شراء ") + d.reference : d.description);
  // Tax that cannot be recovered becomes part of the cost. For net 1000 and tax 160, goods and VAT
  // are 1000 and 160 when recoverable, 1160 and 0 when not; the total is 1160 either way, so the
  // settling line does not depend on the flag.
  const std::int64_t goods = d.input_vat_recoverable ? d.net : d.net + d.tax;
  const std::int64_t vat = d.input_vat_recoverable ? d.tax : 0;
  const std::int64_t total = d.net + d.tax;
  if (!d.is_return) {
    p.lines.push_back(by_code(codes::purchases, goods, 0));
    p.lines.push_back(by_code(codes::input_vat, vat, 0, "ضريبة المدخلات"));
    p.lines.push_back(settle(d.paid, codes::payable, false, d.supplier_id, 0, total));
  } else {
    p.lines.push_back(settle(d.paid, codes::payable, false, d.supplier_id, total, 0));
    p.lines.push_back(by_code(codes::purchase_returns, 0, goods));
    p.lines.push_back(by_code(codes::input_vat, 0, vat, "ضريبة المدخلات على المرتجع"));
  }
  return p;
}

posting expense_posting(const expense_doc& d) {
  posting p =
      base("expense", d.id, d.reference, d.date, d.description.empty() ? "مصروف " + d.reference : d.description);
  // The amount excludes tax, as the credit below adds it. Amount 500 with tax 80 costs 500 or 580
  // depending on recoverability, against a credit of 580 in both cases.
  const std::int64_t cost = d.input_vat_recoverable ? d.amount : d.amount + d.tax;
  p.lines.push_back(by_id(d.expense_account, cost, 0));
  p.lines.push_back(by_code(codes::input_vat, d.input_vat_recoverable ? d.tax : 0, 0, "ضريبة المدخلات"));
  p.lines.push_back(settle(d.paid, codes::payable, false, d.supplier_id, 0, d.amount + d.tax));
  return p;
}

posting supplier_payment_posting(const supplier_payment_doc& d) {
  posting p = base("supplier_payment", d.id, d.reference, d.date,
                   d.description.empty() ? "سند صرف " + d.reference : d.description);
  // Mirrors the customer receipt: the supplier goes on the payable line only, and the treasury
  // line names no party.
  posting_line party = by_code(codes::payable, d.amount, 0);
  party.supplier_id = d.supplier_id;
  p.lines.push_back(std::move(party));
  p.lines.push_back(by_id(d.treasury_account, 0, d.amount));
  return p;
}

}  // namespace qalamor::server::books
