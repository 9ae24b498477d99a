// The company profile record and the rules of a change.
#include <gtest/gtest.h>

#include "domain/company_profile.hpp"

namespace qalamor::server::domain {
namespace {

// Fills the three fields that the rows below refuse when blank or null, so a row starting here is
// refused only for what its patch sends.
company_profile complete() {
  company_profile p;
  p.name_ar = "شركة";
  p.name = "Co";
  p.tax_number = "123";
  return p;
}

// Keeps the order of the errors, so the comparison with a row's list fails on a different order as
// well as on a missing or extra path.
std::vector<std::string> paths(const field_errors& errors) {
  std::vector<std::string> out;
  for (const auto& e : errors) out.push_back(e.path);
  return out;
}

TEST(company_profile, applies_trimmed_changes_and_refuses_bad_ones) {
  struct row {
    company_profile start;
    std::string patch;
    // An empty path is still an error: the [1] row expects {""}, a list of one that concerns the
    // whole body, so it takes the refused branch.
    std::vector<std::string> errors;  // field paths; empty: accepted
  };
  const row rows[] = {
      {complete(), R"({"phone":"  +962 79 1  "})", {}},
      {complete(), R"({})", {}},
      // Only what is sent is checked: a company without a tax number can still be named.
      {company_profile{}, R"({})", {}},
      {company_profile{}, R"({"name_ar":"مخبز الأمل","business_type":"restaurant"})", {}},
      {company_profile{}, R"({"name_ar":"","name":" ","tax_number":""})", {"name_ar", "name", "tax_number"}},
      {complete(), R"({"business_type":"bakery"})", {"business_type"}},
      {complete(), R"({"business_type":7})", {"business_type"}},
      {complete(), R"({"business_type":null})", {}},
      {complete(), R"({"name_ar":"   "})", {"name_ar"}},
      {complete(), R"({"tax_number":null})", {"tax_number"}},
      {complete(), R"({"name":42})", {"name"}},
      {complete(), R"({"logo_url":"https://x"})", {"logo_url"}},
      {complete(), R"({"owner":"me"})", {"owner"}},
      {complete(), R"({"website":")" + std::string(201, 'w') + R"("})", {"website"}},
      {complete(), R"({"description":")" + std::string(2000, 'd') + R"("})", {}},
      {complete(), R"([1])", {""}},
  };
  for (const auto& r : rows) {
    auto next = apply_profile_patch(r.start, parse_json(r.patch));
    if (r.errors.empty()) {
      EXPECT_TRUE(next) << r.patch;
    } else {
      // Stops the test here if the patch was accepted, because the next line reads the error,
      // which exists only in a refused result.
      ASSERT_FALSE(next) << r.patch;
      EXPECT_EQ(paths(next.error()), r.errors) << r.patch;
    }
  }
  // The table checks only that a patch is accepted. This reads the stored value: the two spaces at
  // each end go, the ones inside the number stay.
  auto trimmed = apply_profile_patch(complete(), parse_json(R"({"phone":"  +962 79 1  "})"));
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->phone, "+962 79 1");
  // Runs each offered type through the patch check, so a type added to the list but refused by the
  // check fails here.
  for (const auto kind : business_types()) {
    auto chosen = apply_profile_patch(complete(), json{{"business_type", std::string(kind)}});
    ASSERT_TRUE(chosen) << kind;
    EXPECT_EQ(chosen->business_type, kind);
  }
  // Pins the size of the list, so adding or removing a type needs this number changed too.
  EXPECT_EQ(business_types().size(), 7u);
  auto unknown = apply_profile_patch(complete(), parse_json(R"({"business_type":"bakery"})"));
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error()[0].message, "نوع النشاط غير معروف — اختر أحد الأنواع المعروضة");
  // Two spaces trim to nothing, and the field is then refused as required, not stored as blank.
  auto missing = apply_profile_patch(complete(), parse_json(R"({"tax_number":"  "})"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error()[0].message, "مطلوب");
}

TEST(company_profile, answers_every_field_with_its_default_when_empty) {
  company_record c;
  c.profile = complete();
  // Emptied by hand so that the values expected below must come from the fallbacks in the answer,
  // whatever a new profile starts with.
  c.profile.country_code.clear();
  c.profile.currency.clear();
  c.profile.timezone.clear();
  c.updated_at = 0;
  const json j = company_profile_json(c);
  for (const char* key :
       {"name_ar", "name", "email", "phone", "country_code", "province", "tax_number", "address_ar", "address",
        "currency", "timezone", "whatsapp", "website", "description", "logo_url", "updated_at", "modules"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["country_code"], "JO");
  EXPECT_EQ(j["currency"], "JOD");
  EXPECT_EQ(j["timezone"], "Asia/Amman");
  // A time of zero is written out as the epoch in UTC with milliseconds, not as null.
  EXPECT_EQ(j["updated_at"], "1970-01-01T00:00:00.000Z");
  EXPECT_TRUE(j["logo_url"].is_null());
  EXPECT_TRUE(j["modules"].is_null());
  EXPECT_TRUE(j["business_type"].is_null());
  c.profile.business_type = "freelance";
  EXPECT_EQ(company_profile_json(c)["business_type"], "freelance");
}

}  // namespace
}  // namespace qalamor::server::domain
