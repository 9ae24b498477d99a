#pragma once
// Declared shapes of command arguments, checked before any command body runs. Error texts
// name keys, never values: values may be secrets (the session) or whole documents.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.hpp"
#include "shared/result.hpp"

namespace qalamor::commands {

enum class arg_kind { none, string, number, integer, boolean, nullable, one_of, object };

struct arg_field;

class arg_shape {
 public:
  arg_kind kind() const { return kind_; }
  const arg_shape& inner() const { return *inner_; }                  // nullable
  const std::vector<std::string>& values() const { return values_; }  // one_of
  const std::vector<arg_field>& fields() const { return fields_; }    // object

  static arg_shape make(arg_kind kind);
  static arg_shape make_nullable(arg_shape inner);
  static arg_shape make_one_of(std::vector<std::string> values);
  static arg_shape make_object(std::vector<arg_field> fields);

 private:
  arg_kind kind_ = arg_kind::none;
  std::shared_ptr<const arg_shape> inner_;
  std::vector<std::string> values_;
  std::vector<arg_field> fields_;
};

enum class presence { required, optional };

struct arg_field {
  std::string name;
  arg_shape shape;
  presence when = presence::required;  // optional: an absent key is left to the body's default
};

// Builders for the command table.
namespace shapes {
inline arg_shape none() { return arg_shape::make(arg_kind::none); }  // absent, null or {}
inline arg_shape text() { return arg_shape::make(arg_kind::string); }
inline arg_shape number() { return arg_shape::make(arg_kind::number); }  // finite
inline arg_shape integer() { return arg_shape::make(arg_kind::integer); }
inline arg_shape boolean() { return arg_shape::make(arg_kind::boolean); }
inline arg_shape nullable(arg_shape inner) { return arg_shape::make_nullable(std::move(inner)); }
inline arg_shape one_of(std::vector<std::string> values) { return arg_shape::make_one_of(std::move(values)); }
// Unknown keys are refused.
inline arg_shape object(std::vector<arg_field> fields) { return arg_shape::make_object(std::move(fields)); }
}  // namespace shapes

// The first problem found, as a short text such as "missing url", "unknown key 'x' in
// settings" or "paper.width_mm must be a number". Top-level args that are absent or null
// count as an empty object.
result<void, std::string> check_args(const arg_shape& shape, const json& args);

// A name that came from the page, safe to put in an error text: printable ASCII only
// (other bytes become "?"), at most `cap` bytes, "..." when cut.
std::string sanitize_name(std::string_view name, std::size_t cap = 64);

}  // namespace qalamor::commands
