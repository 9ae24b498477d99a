/*
 * Holds the default chart as a constant table and writes it for a company that has no accounts.
 * create_default_chart() walks the table once from the top, gives each row a fresh id and
 * remembers it by code, so later rows can turn their parent code into a stored id. The party kind
 * passes from parent to child the same way. Rows are inserted one by one on the caller's
 * connection, so a failure midway leaves the earlier ones for the caller to roll back.
 */
#include "books/chart.hpp"

#include <map>

#include "common/crypto.hpp"
#include "db/accounts_repository.hpp"

namespace qalamor::server::books {
namespace {

// Parents come before their children.
constexpr chart_account chart[] = {
    {"1000", "الأصول", "Assets", "asset", nullptr, true, true},
    {"1100", "الأصول المتداولة", "Current assets", "asset", "1000", true, true},
    {"1110", "الصندوق", "Cash", "asset", "1100", true, true},
    {"1120", "البنوك", "Banks", "asset", "1100", true, true},
    {"1130", "الذمم المدينة — العملاء", "Accounts receivable", "asset", "1100", false, true},
    {"1140", "المخزون", "Inventory", "asset", "1100", false, true},
    {"1150", "مصاريف مدفوعة مقدماً", "Prepaid expenses", "asset", "1100", false, false},
    {"1160", "ضريبة المبيعات على المشتريات (مدخلات)", "Input VAT", "asset", "1100", false, true},
    {"1170", "شيكات برسم التحصيل", "Cheques under collection", "asset", "1100", false, true},
    {"1180", "سلف الموظفين", "Employee advances", "asset", "1100", false, true},
    {"1200", "الأصول الثابتة", "Fixed assets", "asset", "1000", true, false},
    {"1210", "الأثاث والتجهيزات", "Furniture and fittings", "asset", "1200", false, false},
    {"1220", "السيارات", "Vehicles", "asset", "1200", false, false},
    {"1230", "أجهزة الحاسوب", "Computers", "asset", "1200", false, false},
    {"1290", "مجمع الاستهلاك", "Accumulated depreciation", "asset", "1200", false, false},
    {"2000", "الخصوم", "Liabilities", "liability", nullptr, true, true},
    {"2100", "الخصوم المتداولة", "Current liabilities", "liability", "2000", true, true},
    {"2110", "الذمم الدائنة — الموردون", "Accounts payable", "liability", "2100", false, true},
    {"2120", "ضريبة المبيعات المستحقة (مخرجات)", "Output VAT", "liability", "2100", false, true},
    {"2130", "شيكات صادرة برسم الدفع", "Cheques payable", "liability", "2100", false, true},
    {"2140", "رواتب مستحقة", "Salaries payable", "liability", "2100", false, true},
    {"2150", "اقتطاعات الضمان الاجتماعي المستحقة", "Social security payable", "liability", "2100", false, true},
    {"2160", "ضريبة الدخل المقتطعة من الرواتب", "Income tax withheld", "liability", "2100", false, true},
    {"2170", "مصاريف مستحقة", "Accrued expenses", "liability", "2100", false, false},
    {"2200", "الخصوم طويلة الأجل", "Long-term liabilities", "liability", "2000", true, false},
    {"2210", "قروض طويلة الأجل", "Long-term loans", "liability", "2200", false, false},
    {"3000", "حقوق الملكية", "Equity", "equity", nullptr, true, true},
    {"3100", "رأس المال", "Capital", "equity", "3000", false, true},
    {"3200", "الأرصدة الافتتاحية", "Opening balances", "equity", "3000", false, true},
    {"3300", "المسحوبات الشخصية", "Drawings", "equity", "3000", false, true},
    {"3400", "الأرباح المحتجزة", "Retained earnings", "equity", "3000", false, true},
    {"4000", "الإيرادات", "Revenue", "revenue", nullptr, true, true},
    {"4100", "المبيعات", "Sales", "revenue", "4000", false, true},
    {"4110", "مردودات المبيعات", "Sales returns", "revenue", "4000", false, true},
    {"4200", "إيرادات أخرى", "Other income", "revenue", "4000", false, false},
    {"4300", "زيادة الصندوق", "Cash overage", "revenue", "4000", false, true},
    {"5000", "المصروفات", "Expenses", "expense", nullptr, true, true},
    {"5100", "المشتريات", "Purchases", "expense", "5000", false, true},
    {"5110", "مردودات المشتريات", "Purchase returns", "expense", "5000", false, true},
    {"5300", "الرواتب والأجور", "Salaries and wages", "expense", "5000", false, true},
    {"5310", "حصة الشركة في الضمان الاجتماعي", "Employer social security", "expense", "5000", false, true},
    {"5400", "الإيجار", "Rent", "expense", "5000", false, false},
    {"5410", "الكهرباء والمياه", "Electricity and water", "expense", "5000", false, false},
    {"5420", "الاتصالات والإنترنت", "Telecommunications", "expense", "5000", false, false},
    {"5430", "النقل والمواصلات", "Transport", "expense", "5000", false, false},
    {"5440", "الصيانة", "Maintenance", "expense", "5000", false, false},
    {"5450", "القرطاسية والمطبوعات", "Stationery and printing", "expense", "5000", false, false},
    {"5460", "الدعاية والإعلان", "Advertising", "expense", "5000", false, false},
    {"5500", "عمولات ومصاريف بنكية", "Bank charges", "expense", "5000", false, true},
    {"5510", "عجز الصندوق", "Cash shortage", "expense", "5000", false, true},
    {"5600", "مصروف الاستهلاك", "Depreciation", "expense", "5000", false, false},
    {"5900", "مصاريف متنوعة", "Sundry expenses", "expense", "5000", false, false},
};

}  // namespace

// The span views the constant table itself, which lives as long as the program, so callers may
// keep it.
std::span<const chart_account> default_chart() { return chart; }

// A single existing account is enough to return false with nothing written: this does not fill
// gaps in a partial chart. True means that the whole table was inserted.
outcome<bool> create_default_chart(context& ctx) {
  db::accounts_repository repo(ctx.db);
  auto count = repo.count(ctx.company_id);
  if (!count) return storage(count.error());
  if (*count > 0) return false;
  std::map<std::string, std::pair<std::string, std::optional<std::string>>> made;  // code -> id, party kind
  for (const auto& a : chart) {
    auto id = crypto::random_uuid();
    if (!id) return domain::internal_error();
    db::account_record r;
    r.id = *id;
    r.company_id = ctx.company_id;
    r.code = a.code;
    r.name = a.name;
    r.name_en = a.name_en;
    r.account_type = a.type;
    // check_lines() refuses postings on header accounts. Cash (1110) and Banks (1120) are headers,
    // so their amounts have to go to accounts beneath them.
    r.is_header = a.header;
    r.is_system = a.system;
    r.created_at = r.updated_at = ctx.now;
    // A null parent marks a root such as 1000, which keeps parent_id and party_kind unset.
    if (a.parent) {
      // at() throws when the parent has not been made yet, so a row moved above its parent would
      // end in an exception, not a refusal. For 1110 the lookup finds 1100, which found 1000 in
      // its own turn.
      const auto& parent = made.at(a.parent);
      r.parent_id = parent.first;
      // No row of the table sits under 1130 or 2110, so nothing but an empty kind is inherited at
      // present. A row added under 1130 would become a customer account through this line.
      r.party_kind = parent.second;
    }
    // These two assignments come after the inheritance so that they override the parent's empty
    // kind. The kind has effects elsewhere: check_lines() then asks for a customer on lines to
    // 1130 and a supplier on lines to 2110, and add_opening_balance() turns both accounts away.
    if (r.code == "1130") r.party_kind = "customer";
    if (r.code == "2110") r.party_kind = "supplier";
    if (auto w = repo.insert(r); !w) return storage(w.error());
    // Recorded only once party_kind is final, because children copy the pair as it stands here.
    made.emplace(r.code, std::make_pair(r.id, r.party_kind));
  }
  return true;
}

}  // namespace qalamor::server::books
