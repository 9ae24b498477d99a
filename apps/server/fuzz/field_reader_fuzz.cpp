// Arbitrary bytes as a JSON request body (or, when they are not JSON, as one string value),
// read field by field with every reader, required or not: whatever a reader answers keeps
// its rules, a required field it cannot answer is marked, and every mark carries the path
// of its field.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "domain/calendar_date.hpp"
#include "fuzz_support.hpp"
#include "http/field_reader.hpp"

namespace {

using namespace qalamor::server;
using namespace qalamor::server::http;
using fuzz::die;

// The limit handed to the text reader and checked again on its answer, through utf8_length and not
// the byte count of the string.
constexpr std::size_t max_text = 12;

// Compares plain characters, since std::isspace depends on the locale and is undefined for the
// negative char values that bytes above 0x7f can give.
bool ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Runs all seven readers on the same field, so a value that suits one reader is refused by others.
// The lambda asks per field name, not per reader, whether a mark exists; a missing answer on an
// optional field passes either way.
void read_all(field_reader& r, const std::string& name, bool required, std::int64_t lo, std::int64_t hi) {
  const auto marked = [&](bool answered) {
    if (!answered && required && !r.failed(name)) die("a required field without an answer or a mark", name);
  };
  if (auto t = r.text(name, max_text, required)) {
    if (t->empty() || ascii_space(t->front()) || ascii_space(t->back())) die("text not trimmed", *t);
    if (text::utf8_length(*t) > max_text) die("text longer than allowed", *t);
    marked(true);
  } else {
    marked(false);
  }
  if (auto id = r.id(name, required)) {
    if (!looks_like_uuid(*id) || text::lower_ascii(*id) != *id) die("id not a lower-case uuid", *id);
  } else {
    marked(false);
  }
  if (auto v = r.thousandths(name, required, lo, hi)) {
    if (*v < lo || *v > hi) die("thousandths outside the range");
  } else {
    marked(false);
  }
  if (auto v = r.integer(name, lo, hi, required)) {
    if (*v < lo || *v > hi) die("integer outside the range");
  } else {
    marked(false);
  }
  if (!r.boolean(name, required)) marked(false);
  if (auto d = r.date(name, required)) {
    if (!domain::is_iso_date(*d)) die("date not yyyy-mm-dd", *d);
  } else {
    marked(false);
  }
  if (auto o = r.one_of(name, {"cash", "credit"}, required)) {
    if (*o != "cash" && *o != "credit") die("one_of answered another value", *o);
  } else {
    marked(false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Bit 0 wraps the body, bits 1-2 pick the range, bit 3 makes fields required and bit 4 sets the
  // prefix. 0x1b, for example, wraps the body and reads required fields under "lines[3]." with the
  // range 1 to 1'000'000'000.
  const std::uint8_t flags = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  json body = json::parse(text, nullptr, false);
  // The string keeps the raw bytes, so the readers also meet text that is not valid UTF-8.
  if (body.is_discarded()) body = json(text);
  // The value under a name too, so that every reader sees every kind of value.
  if (flags & 1) body = json{{"v", std::move(body)}};

  static const std::int64_t ranges[][2] = {
      {0, 999'999'999'999'000}, {1, 1'000'000'000}, {-5'000, 5'000}, {INT64_MIN, INT64_MAX}};
  const auto& range = ranges[(flags >> 1) & 3];
  const bool required = flags & 8;
  const std::string prefix = (flags & 16) ? "lines[3]." : "";

  field_reader r(body, prefix);
  // Asked before any field is read, so the refusal has to come from constructing the reader.
  if (!body.is_null() && !body.is_object() && (r.ok() || r.is_object())) die("a body that is not an object passed");
  std::vector<std::string> names{"v", "missing"};
  if (body.is_object())
    for (const auto& [key, value] : body.items()) {
      if (names.size() >= 10) break;
      names.push_back(key);
    }
  for (const auto& name : names) read_all(r, name, required, range[0], range[1]);

  if (r.ok() != r.errors().empty()) die("ok() disagrees with the marks");
  for (const auto& e : r.errors()) {
    // Must precede the substr below: a path shorter than the prefix fails here, where substr would
    // throw. A path equal to the prefix leaves an empty field name, which is accepted as a mark on
    // the body itself.
    if (e.path.compare(0, prefix.size(), prefix) != 0) die("a mark outside the prefix", e.path);
    if (e.message.empty()) die("a mark without a message", e.path);
    const std::string field = e.path.substr(prefix.size());
    if (!field.empty() && std::find(names.begin(), names.end(), field) == names.end())
      die("a mark on a field not read", e.path);
  }
  return 0;
}
