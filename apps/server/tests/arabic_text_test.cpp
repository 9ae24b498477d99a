// The Arabic search normalisations against the cases the UI's own tests use
// (fixtures/arabic_normalisation.json), and the words a server-side search asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/json.hpp"
#include "domain/arabic_text.hpp"

namespace qalamor::server::domain {
namespace {

// The fixture directory is a macro joined to the file name at compile time, so it has to expand to
// a string literal.
json shared_cases() {
  std::ifstream in(QALAMOR_TEST_FIXTURES "/arabic_normalisation.json");
  std::stringstream text;
  text << in.rdbuf();
  return parse_json(text.str());
}

TEST(arabic_text, agrees_with_the_ui_on_every_shared_case) {
  const json cases = shared_cases();
  ASSERT_TRUE(cases.is_object());
  // Pairs each key of the fixture with the function it tests; a new rule needs a row here and a
  // list under the same key.
  const std::pair<const char*, std::string (*)(std::string_view)> rules[] = {{"ascii_digits", ascii_digits},
                                                                             {"normalize_arabic", normalize_arabic},
                                                                             {"picker_text", picker_text},
                                                                             {"code_text", code_text}};
  for (const auto& [name, rule] : rules) {
    ASSERT_TRUE(cases.contains(name)) << name;
    // A minimum of five cases keeps an emptied list from passing unnoticed.
    ASSERT_GE(cases[name].size(), 5u) << name;
    // Each case is an array of label, input and expected text; the label only appears in the
    // failure message.
    for (const auto& c : cases[name])
      EXPECT_EQ(rule(c[1].get<std::string>()), c[2].get<std::string>()) << name << ": " << c[0].get<std::string>();
  }
}

TEST(arabic_text, search_words_drop_the_article_only_when_a_word_is_left) {
  struct row {
    std::string query;
    std::vector<std::string> words;
  };
  // The article goes only when at least two letters remain: "البن" becomes "بن", but "الم" would
  // leave one letter and stays whole. Mixed Latin and Arabic digits come out as ASCII, and the
  // hyphen splits words.
  const row rows[] = {
      {"الشركة  الأردنية", {"شركه", "اردنيه"}},
      {"البن", {"بن"}},
      {"الم", {"الم"}},
      {"ال", {"ال"}},
      {"INV-00٤٢", {"inv", "0042"}},
      {"  ", {}},
      {"\xff\xfe", {}},  // invalid bytes are separators, never a crash
  };
  for (const auto& r : rows) EXPECT_EQ(search_words(r.query), r.words) << r.query;
}

}  // namespace
}  // namespace qalamor::server::domain
