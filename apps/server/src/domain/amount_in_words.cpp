/*
 * Spells whole numbers and money amounts in Arabic. amount_in_words rounds to the currency's minor
 * unit, splits off the fraction and has number_in_words spell the parts; that in turn cuts a
 * number into groups of three digits, spells each with words3 and adds its scale word. join links
 * the pieces with "و" at each level.
 */
#include "domain/amount_in_words.hpp"

#include <vector>

namespace qalamor::server::domain {
namespace {

struct currency_words {
  std::string_view code;
  const char* name;
  // Digits kept after the point: 3 means 1000 minor units to the whole. With 0 the fraction is
  // always zero and the next field is not read.
  int decimals;
  const char* fraction;  // nullptr: the fraction is written in digits
};

// The first row is the fallback for unknown codes, so JOD has to stay first.
constexpr currency_words currencies[] = {
    {"JOD", "دينار أردني", 3, "فلس"},     {"ILS", "شيكل", 2, nullptr},        {"SAR", "ريال سعودي", 2, "هللة"},
    {"AED", "درهم إماراتي", 2, "فلس"},    {"KWD", "دينار كويتي", 3, "فلس"},   {"BHD", "دينار بحريني", 3, "فلس"},
    {"OMR", "ريال عماني", 3, "بيسة"},     {"QAR", "ريال قطري", 2, "درهم"},    {"EGP", "جنيه مصري", 2, "قرش"},
    {"IQD", "دينار عراقي", 0, "فلس"},     {"LBP", "ليرة لبنانية", 0, "قرش"},  {"SYP", "ليرة سورية", 0, "قرش"},
    {"TND", "دينار تونسي", 3, "مليم"},    {"MAD", "درهم مغربي", 2, "سنتيم"},  {"LYD", "دينار ليبي", 3, "درهم"},
    {"SDG", "جنيه سوداني", 2, nullptr},   {"USD", "دولار أمريكي", 2, "سنت"},  {"EUR", "يورو", 2, "سنت"},
    {"GBP", "جنيه إسترليني", 2, nullptr}, {"CHF", "فرنك سويسري", 2, nullptr}, {"CAD", "دولار كندي", 2, nullptr},
    {"AUD", "دولار أسترالي", 2, nullptr}, {"JPY", "ين ياباني", 0, nullptr},   {"CNY", "يوان صيني", 2, nullptr},
    {"TRY", "ليرة تركية", 2, nullptr},    {"INR", "روبية هندية", 2, nullptr},
};

const char* const ones[] = {"", "واحد", "اثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة"};
const char* const teens[] = {"عشرة",     "أحد عشر", "اثنا عشر", "ثلاثة عشر",  "أربعة عشر",
                             "خمسة عشر", "ستة عشر", "سبعة عشر", "ثمانية عشر", "تسعة عشر"};
// Indexed by the tens digit; 0 and 1 are blank because 10 to 19 come from teens.
const char* const tens[] = {"", "", "عشرون", "ثلاثون", "أربعون", "خمسون", "ستون", "سبعون", "ثمانون", "تسعون"};
const char* const hundreds[] = {"",       "مئة",   "مئتان",  "ثلاثمئة", "أربعمئة",
                                "خمسمئة", "ستمئة", "سبعمئة", "ثمانمئة", "تسعمئة"};

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += " و";
    out += p;
  }
  return out;
}

// Takes 0 to 999, and 0 gives "". Units come before tens: 325 is hundreds[3], then ones[5] joined
// to tens[2].
std::string words3(int g) {
  std::vector<std::string> parts;
  if (g / 100) parts.emplace_back(hundreds[g / 100]);
  const int t = g % 100;
  if (t >= 20) parts.emplace_back(t % 10 ? std::string(ones[t % 10]) + " و" + tens[t / 10] : std::string(tens[t / 10]));
  else if (t >= 10) parts.emplace_back(teens[t - 10]);
  else if (t > 0) parts.emplace_back(ones[t]);
  return join(parts);
}

}  // namespace

std::string number_in_words(std::int64_t n) {
  if (n < 0) n = -n;
  if (n == 0) return "صفر";
  struct scale {
    const char* one;
    const char* two;
    const char* many;
  };
  static constexpr scale scales[] = {
      {"ألف", "ألفان", "آلاف"}, {"مليون", "مليونان", "ملايين"}, {"مليار", "ملياران", "مليارات"}};
  std::vector<int> groups;
  // Lowest group first: 2011000 gives {0, 11, 2}. The loop below walks backwards so the largest
  // scale is spoken first, and zero groups are skipped.
  for (std::int64_t rest = n; rest > 0; rest /= 1000) groups.push_back(static_cast<int>(rest % 1000));
  std::vector<std::string> parts;
  for (std::size_t i = groups.size(); i-- > 0;) {
    const int g = groups[i];
    if (g == 0) continue;
    if (i == 0) {
      parts.push_back(words3(g));
      continue;
    }
    const scale& s = scales[std::min<std::size_t>(i, 3) - 1];
    if (g == 1) parts.emplace_back(s.one);
    else if (g == 2) parts.emplace_back(s.two);
    else {
      // 200 drops its final letter before the noun it counts: "مئتا ألف".
      const std::string head = g == 200 ? "مئتا" : words3(g);
      // The noun follows the last two digits: 3 to 10 take the plural, others the singular. 103000
      // has m = 3 and reads "آلاف"; 25000 reads "ألف".
      const int m = g % 100;
      parts.push_back(head + " " + (m >= 3 && m <= 10 ? s.many : s.one));
    }
  }
  return join(parts);
}

std::string amount_in_words(std::int64_t thousandths, std::string_view currency) {
  const currency_words* c = &currencies[0];
  for (const auto& row : currencies)
    if (row.code == currency) c = &row;
  if (thousandths < 0) thousandths = -thousandths;
  // Minor units of the currency, rounded half up from thousandths.
  std::int64_t scale = 1;
  for (int d = 0; d < c->decimals; ++d) scale *= 10;
  // Doubling both sides keeps the half in whole numbers: 1235 thousandths of USD (scale 100) give
  // (247000 + 1000) / 2000 = 124, read as 1 and 24.
  const std::int64_t minor = (thousandths * scale * 2 + 1000) / 2000;
  const std::int64_t whole = minor / scale, fraction = minor % scale;
  std::vector<std::string> parts;
  // A zero whole part is left out when there is a fraction, but an amount of zero still says "صفر"
  // with the currency name.
  if (whole > 0 || fraction == 0) parts.push_back(number_in_words(whole) + " " + c->name);
  if (fraction > 0) {
    if (c->fraction) parts.push_back(number_in_words(fraction) + " " + c->fraction);
    else parts.push_back(std::to_string(fraction) + "/" + std::to_string(scale) + " " + c->name);
  }
  return "فقط " + join(parts) + " لا غير";
}

}  // namespace qalamor::server::domain
