#pragma once
// Reading a JSON request body field by field, collecting one Arabic message per invalid
// field (422 validation_failed with `fields`) instead of stopping at the first.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/json.hpp"
#include "domain/field_error.hpp"

namespace qalamor::server::http {

class field_reader {
 public:
  // `prefix` names nested objects in paths ("lines[2]."); a missing body reads as {}.
  explicit field_reader(const json& body, std::string prefix = "");

  bool is_object() const { return body_.is_object(); }
  // Present, even as null.
  bool has(std::string_view name) const;
  const json* raw(std::string_view name) const;

  // Trimmed text of at most `max` code points; null and "" read as nothing ("مطلوب" when
  // required).
  std::optional<std::string> text(std::string_view name, std::size_t max, bool required = false);
  // A lower-case UUID (the ids of this service).
  std::optional<std::string> id(std::string_view name, bool required = false);
  // Money in fils or a quantity in thousandths: a number or decimal text, at most three
  // decimals, within [min, max].
  std::optional<std::int64_t> thousandths(std::string_view name, bool required, std::int64_t min, std::int64_t max);
  std::optional<std::int64_t> integer(std::string_view name, std::int64_t min, std::int64_t max, bool required = false);
  std::optional<bool> boolean(std::string_view name, bool required = false);
  // yyyy-mm-dd.
  std::optional<std::string> date(std::string_view name, bool required = false);
  std::optional<std::string> one_of(std::string_view name, std::initializer_list<std::string_view> allowed,
                                    bool required = false);

  void fail(std::string_view name, std::string message);
  bool failed(std::string_view name) const;
  bool ok() const { return errors_.empty(); }
  domain::field_errors& errors() { return errors_; }
  domain::field_errors take_errors() { return std::move(errors_); }

 private:
  std::string path(std::string_view name) const { return prefix_ + std::string(name); }
  const json& body_;
  std::string prefix_;
  domain::field_errors errors_;
};

// Stored texts never hold NUL: C-string readers downstream (SQLite functions, printing,
// files) would cut them there.
inline constexpr const char* nul_text_message = "النص يحتوي على محرف غير مسموح (NUL)";
// The field path (as the reader names it, "lines[2].description") of the first text of `body`,
// value or key, that holds a NUL character.
std::optional<std::string> path_of_nul_text(const json& body);

// A canonical UUID text (8-4-4-4-12 hexadecimal digits), in any case.
bool looks_like_uuid(std::string_view s);

}  // namespace qalamor::server::http
