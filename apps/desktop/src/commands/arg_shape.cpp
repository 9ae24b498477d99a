/*
 * Checks JSON arguments against a declared tree of shapes and returns the first complaint as text.
 * check_args settles the top level, check_object walks the fields of an object, and check_value
 * judges one value, calling back into check_object for nested ones. The path string grows on the
 * way down so that a complaint can say where it arose. The JSON is only read: no defaults are
 * filled in here.
 */
#include "commands/arg_shape.hpp"

#include <cmath>

namespace qalamor::commands {
namespace {

using check = result<void, std::string>;

std::string join(std::string_view path, std::string_view name) {
  return path.empty() ? std::string(name) : std::string(path) + "." + std::string(name);
}
std::string in(std::string_view path) { return path.empty() ? std::string() : " in " + std::string(path); }

// Recurses for nullable, so a nullable one_of with the values a and b reads "one of a, b or null".
std::string describe(const arg_shape& s) {
  switch (s.kind()) {
    case arg_kind::string: return "a string";
    case arg_kind::number: return "a number";
    case arg_kind::integer: return "an integer";
    case arg_kind::boolean: return "a boolean";
    case arg_kind::nullable: return describe(s.inner()) + " or null";
    case arg_kind::one_of: {
      std::string out = "one of ";
      for (std::size_t i = 0; i < s.values().size(); ++i) out += (i ? ", " : "") + s.values()[i];
      return out;
    }
    case arg_kind::none:
    case arg_kind::object: return "an object";
  }
  return "valid";
}

bool is_finite_number(const json& v) {
  if (v.is_number_integer()) return true;
  return v.is_number_float() && std::isfinite(v.get<double>());
}

bool is_integral(const json& v) {
  if (v.is_number_integer()) return true;
  if (!v.is_number_float()) return false;
  double d = v.get<double>();
  // Infinity equals its own floor, so finiteness is tested as well; 3.0 passes and 3.5 does not.
  return std::isfinite(d) && std::floor(d) == d;
}

check check_value(const arg_shape& s, const json& v, const std::string& path);

check check_object(const arg_shape& s, const json& obj, const std::string& path) {
  // Declared fields come first, so a missing or ill-typed one is reported before an unknown key.
  for (const auto& f : s.fields()) {
    auto it = obj.find(f.name);
    if (it == obj.end()) {
      if (f.when == presence::required) return fail("missing " + f.name + in(path));
      continue;
    }
    if (auto r = check_value(f.shape, *it, join(path, f.name)); !r) return r;
  }
  for (const auto& [key, value] : obj.items()) {
    bool known = false;
    for (const auto& f : s.fields()) known = known || f.name == key;
    if (!known) return fail("unknown key '" + sanitize_name(key) + "'" + in(path));
  }
  return {};
}

check check_value(const arg_shape& s, const json& v, const std::string& path) {
  bool good = false;
  switch (s.kind()) {
    case arg_kind::string: good = v.is_string(); break;
    case arg_kind::number: good = is_finite_number(v); break;
    case arg_kind::integer: good = is_integral(v); break;
    case arg_kind::boolean: good = v.is_boolean(); break;
    case arg_kind::one_of:
      if (v.is_string()) {
        for (const auto& value : s.values()) good = good || v.get_ref<const std::string&>() == value;
      }
      break;
    case arg_kind::nullable:
      if (v.is_null()) return {};
      // A nested object keeps its own precise complaint.
      if (s.inner().kind() == arg_kind::object && v.is_object()) return check_object(s.inner(), v, path);
      // The inner complaint is dropped in favour of the one built at the end, which adds "or
      // null".
      good = static_cast<bool>(check_value(s.inner(), v, path));
      break;
    case arg_kind::none: good = v.is_null() || (v.is_object() && v.empty()); break;
    case arg_kind::object:
      if (v.is_object()) return check_object(s, v, path);
      break;
  }
  if (good) return {};
  return fail(path + " must be " + describe(s));
}

}  // namespace

// Sets the kind alone. A nullable shape must come from make_nullable, since inner() dereferences a
// pointer that stays null here.
arg_shape arg_shape::make(arg_kind kind) {
  arg_shape s;
  s.kind_ = kind;
  return s;
}

arg_shape arg_shape::make_nullable(arg_shape inner) {
  arg_shape s;
  s.kind_ = arg_kind::nullable;
  // A class cannot hold itself by value, so the inner shape sits behind a pointer; copies of the
  // outer shape share it, and const keeps it unchanged.
  s.inner_ = std::make_shared<const arg_shape>(std::move(inner));
  return s;
}

arg_shape arg_shape::make_one_of(std::vector<std::string> values) {
  arg_shape s;
  s.kind_ = arg_kind::one_of;
  s.values_ = std::move(values);
  return s;
}

arg_shape arg_shape::make_object(std::vector<arg_field> fields) {
  arg_shape s;
  s.kind_ = arg_kind::object;
  s.fields_ = std::move(fields);
  return s;
}

check check_args(const arg_shape& shape, const json& args) {
  static const json empty = json::object();
  // Both operands are const lvalues of the same type, so this binds to one of them and args is not
  // copied.
  const json& given = args.is_null() ? empty : args;
  if (!given.is_object()) return fail(std::string("arguments must be an object"));
  switch (shape.kind()) {
    case arg_kind::none:
      if (!given.empty()) return fail("unknown key '" + sanitize_name(given.begin().key()) + "'");
      return {};
    case arg_kind::object: return check_object(shape, given, "");
    default:
      // Only objects are declared at the top; anything else is a table mistake.
      return fail(std::string("arguments must be an object"));
  }
}

std::string sanitize_name(std::string_view name, std::size_t cap) {
  std::string out;
  for (char c : name) {
    // Tested before each byte is added, so a name of exactly cap bytes stays unmarked. With cap 3,
    // "abc" is kept and "abcd" becomes "abc...", the dots coming on top of the cap.
    if (out.size() == cap) {
      out += "...";
      break;
    }
    auto u = static_cast<unsigned char>(c);
    // Works byte by byte, so a two-byte UTF-8 character becomes two question marks.
    out.push_back(u >= 0x20 && u <= 0x7E ? c : '?');
  }
  return out;
}

}  // namespace qalamor::commands
