/*
 * Answers questions about accounts and journal sources from fixed tables and text checks, with no
 * state. The account functions work on the type or the code alone, and the sign of a shown balance
 * follows from the type's natural side. Labels and page links of journal sources come from one
 * table through a shared lookup.
 */
#include "domain/ledger_rules.hpp"

#include <utility>

namespace qalamor::server::domain {

bool is_account_type(std::string_view t) {
  return t == "asset" || t == "liability" || t == "equity" || t == "revenue" || t == "expense";
}

const char* account_type_label(std::string_view t) {
  if (t == "asset") return "أصول";
  if (t == "liability") return "خصوم";
  if (t == "equity") return "حقوق ملكية";
  if (t == "revenue") return "إيرادات";
  if (t == "expense") return "مصروفات";
  return "";
}

// A type outside the five falls to "debit", so check is_account_type first where that matters.
std::string_view natural_side(std::string_view t) {
  return t == "liability" || t == "equity" || t == "revenue" ? "credit" : "debit";
}

// Revenue with 200 debited and 500 credited comes in as -300 and goes out as 300.
std::int64_t natural_signed(std::string_view t, std::int64_t v) { return natural_side(t) == "credit" ? -v : v; }

bool valid_account_code(std::string_view code) {
  std::size_t chars = 0;
  for (unsigned char c : code) {
    // Refuses the space, all ASCII control characters and DEL.
    if (c <= ' ' || c == 0x7f) return false;
    // Counts characters rather than bytes by skipping UTF-8 continuation bytes, so 20 Arabic
    // letters fit although they take 40 bytes.
    if ((c & 0xc0) != 0x80) ++chars;
  }
  if (chars == 0 || chars > 20) return false;
  // Unicode white space: no-break space, the spaces U+2000..U+200B, U+202F, U+205F, U+3000, U+FEFF.
  for (std::string_view space : {"\xc2\xa0", "\xe2\x80\xaf", "\xe2\x81\x9f", "\xe3\x80\x80", "\xef\xbb\xbf"})
    if (code.find(space) != std::string_view::npos) return false;
  // U+2000 to U+200B share their first two bytes and end in 80 to 8B. Other characters with that
  // start, such as the en dash ending in 93, pass. The search goes on after each hit because a
  // space may follow one of those.
  for (std::size_t at = code.find("\xe2\x80"); at != std::string_view::npos; at = code.find("\xe2\x80", at + 1))
    if (at + 2 < code.size() && static_cast<unsigned char>(code[at + 2]) <= 0x8b) return false;
  return true;
}

bool is_treasury_code(std::string_view code) {
  // The dash is required after the root, so "11101" is not a treasury account.
  for (std::string_view root : {"1110", "1120"})
    if (code == root || (code.size() > root.size() && code.substr(0, root.size()) == root && code[root.size()] == '-'))
      return true;
  return false;
}

namespace {

struct source_entry {
  std::string_view type;
  const char* label;
  const char* link;  // nullptr: no page
};

// Several types may share one link kind: a cancellation opens the page of the document it cancels.
constexpr source_entry sources[] = {
    {"invoice", "فاتورة", "invoice"},
    {"receipt", "سند قبض", "receipt"},
    {"expense", "مصروف", "expense"},
    {"purchase", "فاتورة شراء", "purchase"},
    {"adjustment", "تسوية", nullptr},
    {"manual", "يدوي", nullptr},
    {"supplier_voucher", "سند صرف", "supplier_voucher"},
    {"supplier_payment", "سداد مورد", "supplier_voucher"},
    {"supplier_opening", "رصيد افتتاحي مورد", "supplier"},
    {"invoice_cancellation", "إلغاء فاتورة", "invoice"},
    {"treasury_transfer", "تحويل بين الحسابات", nullptr},
    {"treasury_transfer_reversal", "إلغاء تحويل", nullptr},
    {"pos", "نقطة بيع", "pos"},
    {"pos_refund", "مرتجع نقطة بيع", "pos"},
    {"pos_session", "ملخص فترة نقطة بيع", "pos_session"},
    {"cheque", "شيك", "cheque"},
    {"payroll", "رواتب", nullptr},
    {"payroll_reversal", "إلغاء رواتب", nullptr},
    {"payroll_payment", "صرف رواتب", nullptr},
    {"payroll_payment_reversal", "إلغاء صرف رواتب", nullptr},
    {"payroll_remittance", "توريد اقتطاعات الرواتب", nullptr},
    {"payroll_remittance_reversal", "إلغاء توريد اقتطاعات", nullptr},
    {"inventory_adjustment", "تسوية مخزون", nullptr},
    {"closing", "إقفال سنة مالية", nullptr},
    // Sources of this service beyond the journal filter's list.
    {"credit_note", "إشعار دائن", "invoice"},
    {"opening_balance", "رصيد افتتاحي", nullptr},
    {"opening_balance_cancellation", "إلغاء رصيد افتتاحي", nullptr},
    {"customer_opening", "رصيد افتتاحي عميل", "customer"},
    {"receipt_cancellation", "إلغاء سند قبض", "receipt"},
    {"inventory_opening", "مخزون افتتاحي", nullptr},
};

const source_entry* find_source(std::string_view type) {
  for (const auto& s : sources)
    if (s.type == type) return &s;
  return nullptr;
}

}  // namespace

std::string source_label_ar(std::string_view type) {
  const auto* s = find_source(type);
  return s ? s->label : std::string(type);
}

// Nothing is returned both for an unknown type and for a known one without a page.
std::optional<std::string> source_link_kind(std::string_view type) {
  const auto* s = find_source(type);
  if (!s || !s->link) return std::nullopt;
  return std::string(s->link);
}

}  // namespace qalamor::server::domain
