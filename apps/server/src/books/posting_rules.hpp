#pragma once
// How each document kind posts: pure functions from a document's figures (in fils) to the
// lines of its journal entry. They only state lines; ledger::post checks and writes them.
// Accounts are named by their well-known codes, or by id where the document chooses one
// (the cash box or bank account, an expense account).
//
// The books keep periodic inventory: purchases go to 5100 and no rule moves 1140 or books a
// cost of goods sold; 1140 changes only through opening balances and the year-end
// closing-stock entry. Stock movements change quantities only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "books/ledger.hpp"

namespace qalamor::server::books {

// Net amount and tax of a document's lines at one tax rate.
struct tax_group {
  std::int64_t tax_rate = 0;  // percent
  std::int64_t net = 0;       // fils, after discounts
  std::int64_t tax = 0;       // fils
};

// Where a document's money goes: on account with the party, or now through a cash box or
// bank account (its ledger account id).
struct settlement {
  std::string payment_type = "credit";          // credit, cash, bank
  std::optional<std::string> treasury_account;  // ledger account of the cash box or bank account
};

struct sales_invoice_doc {
  std::string id, reference, date, description;
  std::optional<std::string> customer_id;  // none: a cash customer
  settlement paid;
  std::vector<tax_group> groups;
};
// Dr receivable (with the customer) or the cash box / bank; Cr sales (4100) per tax rate and
// output VAT (2120).
posting sales_invoice_posting(const sales_invoice_doc& d);

struct credit_note_doc {
  std::string id, reference, date, description;
  std::optional<std::string> customer_id;
  settlement refund;  // credit: lowers the customer's balance; cash/bank: paid back now
  std::vector<tax_group> groups;
};
// Dr sales returns (4110) per tax rate and output VAT (2120); Cr receivable or treasury.
posting credit_note_posting(const credit_note_doc& d);

struct customer_receipt_doc {
  std::string id, reference, date, description;
  std::string customer_id;
  std::string treasury_account;  // ledger account of the cash box or bank account
  std::int64_t amount = 0;
};
// Dr treasury, Cr receivable. What exceeds the customer's debt stays on 1130 as a credit
// balance: the advance ("دفعة مقدّمة").
posting customer_receipt_posting(const customer_receipt_doc& d);

struct opening_balance_doc {
  std::string id, reference, date, description;
  std::string account_id;  // or
  std::string account_code;
  std::int64_t amount = 0;     // fils, above zero
  std::string side = "debit";  // the side of the account
  std::optional<std::string> customer_id, supplier_id;
  std::string source_type = "opening_balance";
};
// The account against opening balances (3200).
posting opening_balance_posting(const opening_balance_doc& d);

struct treasury_transfer_doc {
  std::string id, reference, date, description;
  std::string from_account, to_account;  // ledger accounts
  std::int64_t amount = 0;
  std::int64_t fee = 0;  // bank charges, taken from the source too
};
// Dr destination amount, Dr bank charges (5500) fee, Cr source amount + fee.
posting treasury_transfer_posting(const treasury_transfer_doc& d);

// The seam for the purchasing, expense and payment documents.
struct purchase_doc {
  std::string id, reference, date, description;
  std::optional<std::string> supplier_id;
  settlement paid;
  std::int64_t net = 0;  // goods and services before tax
  std::int64_t tax = 0;
  bool input_vat_recoverable = true;  // otherwise the tax is part of the purchase
  bool is_return = false;
};
// Dr purchases (5100) and input VAT (1160), Cr payable (with the supplier) or treasury; a
// return the other way round on purchase returns (5110).
posting purchase_posting(const purchase_doc& d);

struct expense_doc {
  std::string id, reference, date, description;
  std::string expense_account;             // ledger account id
  std::optional<std::string> supplier_id;  // on account with the supplier when not paid now
  settlement paid;
  std::int64_t amount = 0;
  std::int64_t tax = 0;
  bool input_vat_recoverable = true;
};
// Dr the expense account and input VAT, Cr treasury or payable.
posting expense_posting(const expense_doc& d);

struct supplier_payment_doc {
  std::string id, reference, date, description;
  std::string supplier_id;
  std::string treasury_account;
  std::int64_t amount = 0;
};
// Dr payable (with the supplier), Cr treasury.
posting supplier_payment_posting(const supplier_payment_doc& d);

}  // namespace qalamor::server::books
