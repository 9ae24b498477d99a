/*
 * Turns a company profile into JSON and applies partial changes to it. One table ties each text
 * field's name to its struct member, length limit and required flag, and both directions run over
 * that table; business_type is handled apart because it allows only listed values. A patch is all
 * or nothing: it edits a copy, collects errors along the way and returns the copy only when there
 * are none.
 */
#include "domain/company_profile.hpp"

#include <array>

#include "common/text.hpp"
#include "common/time_text.hpp"

namespace qalamor::server::domain {
namespace {

struct text_field {
  std::string_view name;
  // A pointer to member lets the same row read or write that field in any profile object.
  std::string company_profile::*member;
  std::size_t max_length;  // code points
  bool required;
};

// The size must match the number of rows: a larger one would leave rows with a null member
// pointer, which the loops below would dereference.
const std::array<text_field, 14> fields{{
    {"name_ar", &company_profile::name_ar, 200, true},
    {"name", &company_profile::name, 200, true},
    {"email", &company_profile::email, 200, false},
    {"phone", &company_profile::phone, 40, false},
    {"country_code", &company_profile::country_code, 10, false},
    {"province", &company_profile::province, 100, false},
    {"tax_number", &company_profile::tax_number, 40, true},
    {"address_ar", &company_profile::address_ar, 500, false},
    {"address", &company_profile::address, 500, false},
    {"currency", &company_profile::currency, 10, false},
    {"timezone", &company_profile::timezone, 64, false},
    {"whatsapp", &company_profile::whatsapp, 40, false},
    {"website", &company_profile::website, 200, false},
    {"description", &company_profile::description, 2000, false},
}};

constexpr std::string_view kinds[] = {"retail",   "services",  "restaurant", "contracting",
                                      "industry", "freelance", "other"};

// Shown with the record but changed elsewhere (logo upload, module settings) or by the server.
constexpr std::array<std::string_view, 3> read_only{"logo_url", "updated_at", "modules"};

// Points into the static table, or is null when no row has that name.
const text_field* find_field(std::string_view name) {
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

// Fields the service fills in when the stored text is empty.
const std::string& or_default(const std::string& v, const std::string& fallback) { return v.empty() ? fallback : v; }

}  // namespace

std::span<const std::string_view> business_types() { return kinds; }

json company_profile_json(const company_record& company) {
  // A default-built profile supplies the fallbacks: an empty currency goes out as "JOD", while a
  // field without a default stays "".
  static const company_profile defaults;
  const auto& p = company.profile;
  json out = json::object();
  for (const auto& f : fields) {
    const std::string& v = p.*(f.member);
    out[std::string(f.name)] = or_default(v, defaults.*(f.member));
  }
  out["business_type"] = p.business_type.empty() ? json(nullptr) : json(p.business_type);
  out["logo_url"] = company.logo_url ? json(*company.logo_url) : json(nullptr);
  out["updated_at"] = iso_utc(company.updated_at);
  out["modules"] = company.modules ? json(*company.modules) : json(nullptr);
  return out;
}

result<company_profile, field_errors> apply_profile_patch(const company_profile& current, const json& patch) {
  field_errors errors;
  if (!patch.is_object()) return field_errors{{"", "يجب أن تكون البيانات كائناً"}};
  company_profile next = current;
  for (const auto& [key, v] : patch.items()) {
    if (key == "business_type") {
      // A value that is not text reads as "", which is in no list, so a number ends in the error
      // branch below while null and blank text clear the field.
      const std::string value =
          v.is_string() ? std::string(text::trim(v.get_ref<const std::string&>())) : std::string();
      const bool known = std::find(std::begin(kinds), std::end(kinds), value) != std::end(kinds);
      if (v.is_null() || (v.is_string() && value.empty())) next.business_type.clear();
      else if (known) next.business_type = value;
      else errors.push_back({key, "نوع النشاط غير معروف — اختر أحد الأنواع المعروضة"});
      continue;
    }
    const text_field* f = find_field(key);
    if (!f) {
      // Known but read-only names are refused too, with a message of their own.
      const bool ro = std::find(read_only.begin(), read_only.end(), key) != read_only.end();
      errors.push_back({key, ro ? "لا يُعدَّل هذا الحقل من هنا" : "حقل غير معروف"});
      continue;
    }
    if (!v.is_null() && !v.is_string()) {
      errors.push_back({key, "قيمة غير صالحة"});
      continue;
    }
    // null clears a field just as "" does. Trimming comes before the length test, so outer spaces
    // do not count.
    const std::string value = v.is_null() ? std::string() : std::string(text::trim(v.get_ref<const std::string&>()));
    // Counts code points, not bytes, so Arabic letters of two bytes each count once.
    if (text::utf8_length(value) > f->max_length) {
      errors.push_back({key, "النص أطول من " + std::to_string(f->max_length) + " حرفاً"});
      continue;
    }
    next.*(f->member) = value;
  }
  for (const auto& f : fields) {
    // Required fields are checked only when the patch carries them: sending just a phone passes
    // even if the stored tax number is empty.
    if (!f.required || !patch.contains(std::string(f.name))) continue;
    // A field refused above kept its old value in the copy, so it is skipped here and gets one
    // error, not two.
    const bool already =
        std::any_of(errors.begin(), errors.end(), [&](const field_error& e) { return e.path == f.name; });
    if (!already && (next.*(f.member)).empty()) errors.push_back({std::string(f.name), "مطلوب"});
  }
  if (!errors.empty()) return errors;
  return next;
}

}  // namespace qalamor::server::domain
