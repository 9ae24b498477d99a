#pragma once
// Rules of the ledger that need no storage: account types and their natural side, account
// codes, the Arabic labels of journal sources and where a source document lives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qalamor::server::domain {

// asset, liability, equity, revenue, expense.
bool is_account_type(std::string_view type);
const char* account_type_label(std::string_view type);
// "credit" for liability, equity and revenue; "debit" for asset and expense.
std::string_view natural_side(std::string_view type);
// A debit-positive amount (debit minus credit) as positive on the account's natural side.
std::int64_t natural_signed(std::string_view type, std::int64_t debit_positive);

// 1 to 20 characters without white space.
bool valid_account_code(std::string_view code);
// 1110 and 1120 and the accounts under them ("1110-01").
bool is_treasury_code(std::string_view code);

// Well-known codes the posting rules rely on.
namespace codes {
inline constexpr const char* cash = "1110";
inline constexpr const char* banks = "1120";
inline constexpr const char* receivable = "1130";
inline constexpr const char* inventory = "1140";
inline constexpr const char* input_vat = "1160";
inline constexpr const char* cheques_receivable = "1170";
inline constexpr const char* payable = "2110";
inline constexpr const char* output_vat = "2120";
inline constexpr const char* cheques_payable = "2130";
inline constexpr const char* capital = "3100";
inline constexpr const char* opening_balances = "3200";
inline constexpr const char* drawings = "3300";
inline constexpr const char* retained_earnings = "3400";
inline constexpr const char* sales = "4100";
inline constexpr const char* sales_returns = "4110";
inline constexpr const char* expenses = "5000";
inline constexpr const char* purchases = "5100";
inline constexpr const char* purchase_returns = "5110";
inline constexpr const char* bank_charges = "5500";
}  // namespace codes

// The Arabic label of a journal source type; the type itself when unknown.
std::string source_label_ar(std::string_view source_type);
// The kind of document page a source type links to (invoice, receipt, ...), or nothing.
std::optional<std::string> source_link_kind(std::string_view source_type);

}  // namespace qalamor::server::domain
