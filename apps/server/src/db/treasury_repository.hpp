#pragma once
// Cash boxes and bank accounts (each tied to one ledger account) and transfers between them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

struct treasury_account_record {
  std::string id;
  std::string company_id;
  std::string account_id;
  std::string kind;  // cash, bank
  std::string name;
  bool is_active = true;
  bool is_default = false;
  std::optional<std::string> bank_name, branch, account_number, iban;
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
  // Filled on reads.
  std::string code;
  std::int64_t balance = 0;  // debit minus credit of the ledger account
};

struct transfer_record {
  std::string id;
  std::string company_id;
  std::string reference;
  std::string transfer_date;
  std::string from_account_id;
  std::string to_account_id;
  std::int64_t amount = 0;
  std::int64_t fee = 0;
  std::optional<std::string> notes;
  std::string status = "posted";  // posted, cancelled
  std::optional<std::string> entry_id, reversal_entry_id, cancel_reason;
  std::optional<std::int64_t> cancelled_at;
  std::int64_t created_at = 0;
  std::optional<std::string> created_by;
};

class treasury_repository {
 public:
  explicit treasury_repository(connection& c) : c_(c) {}

  // Cash first, then by ledger code.
  result<std::vector<treasury_account_record>> accounts(std::string_view company_id);
  // `with_balance` adds up the ledger account's lines; lookups that only need the account
  // leave it out.
  result<std::optional<treasury_account_record>> find(std::string_view company_id, std::string_view id,
                                                      bool with_balance = true);
  result<std::optional<treasury_account_record>> find_by_ledger_account(std::string_view company_id,
                                                                        std::string_view account_id);
  result<std::optional<treasury_account_record>> default_of(std::string_view company_id, std::string_view kind);
  result<void> insert(const treasury_account_record& t);
  result<void> update(const treasury_account_record& t);
  // Makes `id` the only default of its kind.
  result<void> make_default(std::string_view company_id, std::string_view id, std::string_view kind, std::int64_t now);

  result<void> insert(const transfer_record& t);
  result<void> mark_cancelled(std::string_view company_id, std::string_view id, std::string_view reason,
                              std::string_view reversal_entry_id, std::int64_t now);
  result<std::optional<transfer_record>> find_transfer(std::string_view company_id, std::string_view id);
  // Newest first.
  result<std::vector<transfer_record>> transfers(std::string_view company_id, std::int64_t offset, std::int64_t limit);
  result<std::int64_t> count_transfers(std::string_view company_id);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
