#pragma once
// Cash boxes and bank accounts: each a ledger sub-account under 1110 (cash) or 1120 (banks)
// made and booked by this service, one default per kind; their balances come from the
// journal. Every write that takes money out of one goes through guard_money_out.
#include <cstdint>
#include <optional>
#include <string>

#include "books/context.hpp"
#include "common/json.hpp"
#include "db/treasury_repository.hpp"

namespace qalamor::server::books {

// When `required` fils would take the account below zero: 409 treasury_negative_blocked
// when the company forbids it (block_negative_balance), otherwise 409 treasury_insufficient
// unless the caller confirmed (confirm_negative). Both carry `available` and `required`.
outcome<void> guard_money_out(context& ctx, const db::treasury_account_record& account, std::int64_t required,
                              bool confirm_negative);

struct treasury_account_input {
  std::optional<std::string> id;
  std::string kind;  // cash, bank
  std::string name;
  std::optional<std::string> bank_name, branch, account_number, iban;
  bool is_default = false;
};

// Makes the ledger sub-account ("1110-01", "1120-02", ...) and the cash box or bank account;
// the first of a kind becomes its default.
outcome<db::treasury_account_record> create_treasury_account(context& ctx, const treasury_account_input& in);
// Registers an existing posting account under 1110 or 1120 as a cash box or bank account.
outcome<db::treasury_account_record> adopt_treasury_account(context& ctx, const std::string& account_id,
                                                            const treasury_account_input& details);

// A Jordanian IBAN without spaces and in capitals: JO, 2 digits, 4 letters, 22 digits.
std::optional<std::string> normalise_iban(std::string_view typed);

json treasury_account_json(const db::treasury_account_record& t);

struct transfer_input {
  std::optional<std::string> id;
  std::string date;
  std::string from_account_id, to_account_id;  // treasury account ids
  std::int64_t amount = 0;
  std::int64_t fee = 0;
  std::optional<std::string> notes;
};

// POST treasury/transfers: numbered, posted, the source guarded for amount + fee.
outcome<db::transfer_record> record_transfer(context& ctx, const transfer_input& in, bool confirm_negative);
// Reverses the transfer's entry and marks it cancelled; a cancelled transfer answers as it is.
outcome<db::transfer_record> cancel_transfer(context& ctx, const std::string& id, const std::string& reason,
                                             bool confirm_negative);
json transfer_json(const db::transfer_record& t);

}  // namespace qalamor::server::books
