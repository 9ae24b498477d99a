/*
 * Reads typed values out of a JSON object and gathers the errors found on the way. Each typed
 * reader fetches its field through raw, takes a missing or null field as nothing, then checks type
 * and limits; a failed check is recorded through fail and also returns nullopt. An empty optional
 * can therefore mean absent or invalid, and failed or ok tells the two apart. The errors stay in
 * errors_ under their prefixed paths until take_errors moves them out. path_of_nul_text works
 * without a reader and walks a whole body.
 */
#include "http/field_reader.hpp"

#include <algorithm>

#include "common/text.hpp"
#include "domain/calendar_date.hpp"
#include "domain/money.hpp"

namespace qalamor::server::http {
namespace {

// Static, because field_reader keeps a reference to its body and a temporary empty object would be
// gone after the constructor.
const json& empty_object() {
  static const json empty = json::object();
  return empty;
}

constexpr const char* required_text = "مطلوب";
constexpr const char* invalid_text = "قيمة غير صالحة";

bool holds_nul(std::string_view s) { return s.find('\0') != std::string_view::npos; }

// Searches depth first and builds the path on the way down: a NUL in the description of the first
// of `lines` gives "lines[0].description".
std::optional<std::string> nul_path(const json& v, const std::string& path) {
  if (v.is_string()) return holds_nul(v.get_ref<const std::string&>()) ? std::optional(path) : std::nullopt;
  if (v.is_array()) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (auto found = nul_path(v[i], path + "[" + std::to_string(i) + "]")) return found;
  } else if (v.is_object()) {
    for (const auto& [key, item] : v.items()) {
      // A bad key is reported under the object that holds it, so the NUL stays out of the path; at
      // the top level that path is empty, which still counts as found.
      if (holds_nul(key)) return path;
      if (auto found = nul_path(item, path.empty() ? key : path + "." + key)) return found;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> path_of_nul_text(const json& body) { return nul_path(body, ""); }

bool looks_like_uuid(std::string_view s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

// The body is held by reference and must outlive the reader. A body that is not an object records
// one error here, and raw then finds no field, so required fields are reported as well.
field_reader::field_reader(const json& body, std::string prefix)
    : body_(body.is_null() ? empty_object() : body), prefix_(std::move(prefix)) {
  if (!body_.is_object()) errors_.push_back({prefix_.empty() ? "" : prefix_, "يجب أن تكون البيانات كائناً"});
}

const json* field_reader::raw(std::string_view name) const {
  if (!body_.is_object()) return nullptr;
  const auto it = body_.find(name);
  return it == body_.end() ? nullptr : &*it;
}

bool field_reader::has(std::string_view name) const { return raw(name) != nullptr; }

void field_reader::fail(std::string_view name, std::string message) {
  // The first message for a path wins; later failures of the same field are dropped.
  if (!failed(name)) errors_.push_back({path(name), std::move(message)});
}

bool field_reader::failed(std::string_view name) const {
  const std::string p = path(name);
  return std::any_of(errors_.begin(), errors_.end(), [&](const domain::field_error& e) { return e.path == p; });
}

std::optional<std::string> field_reader::text(std::string_view name, std::size_t max, bool required) {
  const json* v = raw(name);
  if (!v || v->is_null()) {
    if (required) fail(name, required_text);
    return std::nullopt;
  }
  if (!v->is_string()) {
    fail(name, invalid_text);
    return std::nullopt;
  }
  // Trimming comes first, so text of spaces alone counts as missing and outer spaces do not use up
  // `max`.
  std::string value(text::trim(v->get_ref<const std::string&>()));
  if (holds_nul(value)) {
    fail(name, nul_text_message);
    return std::nullopt;
  }
  if (value.empty()) {
    if (required) fail(name, required_text);
    return std::nullopt;
  }
  if (text::utf8_length(value) > max) {
    fail(name, "النص أطول من المسموح (" + std::to_string(max) + " حرفاً)");
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> field_reader::id(std::string_view name, bool required) {
  const json* v = raw(name);
  // Unlike text, an id is not trimmed: "" counts as missing, but a single space is an invalid id.
  if (!v || v->is_null() || (v->is_string() && v->get_ref<const std::string&>().empty())) {
    if (required) fail(name, required_text);
    return std::nullopt;
  }
  if (!v->is_string() || !looks_like_uuid(v->get_ref<const std::string&>())) {
    fail(name, "معرّف غير صالح");
    return std::nullopt;
  }
  // Lower-cased so that the same id sent in either case compares equal as text.
  return text::lower_ascii(v->get_ref<const std::string&>());
}

std::optional<std::int64_t> field_reader::thousandths(std::string_view name, bool required, std::int64_t min,
                                                      std::int64_t max) {
  const json* v = raw(name);
  if (!v || v->is_null() || (v->is_string() && text::trim(v->get_ref<const std::string&>()).empty())) {
    if (required) fail(name, required_text);
    return std::nullopt;
  }
  // Numbers pass through unchanged and text is trimmed first, so 1.5 and " 1.5 " both come out as
  // 1500.
  const json trimmed = v->is_string() ? json(std::string(text::trim(v->get_ref<const std::string&>()))) : *v;
  const auto value = domain::thousandths_of(trimmed);
  if (!value) {
    fail(name, "رقم غير صالح (حتى ثلاث منازل عشرية)");
    return std::nullopt;
  }
  if (*value < min) {
    // The message follows from the bound: values are whole thousandths, so a minimum of 1 means
    // "greater than zero", and a minimum of 0 means "not negative".
    fail(name, min == 1                          ? "يجب أن يكون أكبر من صفر"
               : min == 0                        ? "لا يكون سالباً"
               : min == -domain::max_amount_fils ? domain::amount_cap_message
                                                 : "القيمة أصغر من المسموح");
    return std::nullopt;
  }
  if (*value > max) {
    fail(name, max == domain::max_amount_fils ? domain::amount_cap_message : "القيمة أكبر من المسموح");
    return std::nullopt;
  }
  return value;
}

std::optional<std::int64_t> field_reader::integer(std::string_view name, std::int64_t min, std::int64_t max,
                                                  bool required) {
  const json* v = raw(name);
  if (!v || v->is_null()) {
    if (required) fail(name, required_text);
    return std::nullopt;
  }
  std::optional<std::int64_t> value;
  // An unsigned number above INT64_MAX, such as 9223372036854775808, would turn negative in the
  // conversion; it leaves `value` empty instead and fails below.
  if (v->is_number_integer() && !(v->is_number_unsigned() && v->get<std::uint64_t>() > INT64_MAX))
    value = v->get<std::int64_t>();
  else if (v->is_number_float()) {
    // A float counts when it has no fraction: 3.0 reads as 3, while 3.5 leaves `value` empty.
    const double d = v->get<double>();
    // The range first: converting a larger double to an integer is undefined.
    if (d > -9e15 && d < 9e15 && d == static_cast<double>(static_cast<std::int64_t>(d)))
      value = static_cast<std::int64_t>(d);
  }
  // A wrong type, a fraction and a number out of range share one message, which names both bounds.
  if (!value || *value < min || *value > max) {
    fail(name, "رقم صحيح من " + std::to_string(min) + " إلى " + std::to_string(max));
    return std::nullopt;
  }
  return value;
}

std::optional<bool> field_reader::boolean(std::string_view name, bool required) {
  const json* v = raw(name);
  if (!v || v->is_null()) {
    if (required) fail(name, required_text);
    return std::nullopt;
  }
  // No conversion is made: 0, 1 and "true" are refused.
  if (!v->is_boolean()) {
    fail(name, "القيمة true أو false");
    return std::nullopt;
  }
  return v->get<bool>();
}

std::optional<std::string> field_reader::date(std::string_view name, bool required) {
  const json* v = raw(name);
  if (!v || v->is_null() || (v->is_string() && v->get_ref<const std::string&>().empty())) {
    if (required) fail(name, required_text);
    return std::nullopt;
  }
  if (!v->is_string() || !domain::is_iso_date(v->get_ref<const std::string&>())) {
    fail(name, "تاريخ غير صالح (yyyy-mm-dd)");
    return std::nullopt;
  }
  return v->get<std::string>();
}

std::optional<std::string> field_reader::one_of(std::string_view name, std::initializer_list<std::string_view> allowed,
                                                bool required) {
  const json* v = raw(name);
  if (!v || v->is_null()) {
    if (required) fail(name, required_text);
    return std::nullopt;
  }
  if (v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    // The match is exact, with no trimming or case folding, and "" is not taken as missing: it
    // fails unless the list contains it.
    for (auto a : allowed)
      if (a == s) return s;
  }
  fail(name, invalid_text);
  return std::nullopt;
}

}  // namespace qalamor::server::http
