/*
 * Builds the address of an update check by filling a path template, and the key under which a
 * manifest lists a build. Field values are checked before any is put in.
 */
#include "update/feed.hpp"

#include <algorithm>

namespace qalamor::update {
namespace {

// "." and ".." pass the character test but would be read as steps in a path, hence their own
// check.
bool is_segment(std::string_view s) {
  return !s.empty() && s != "." && s != ".." && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

void replace_all(std::string& s, std::string_view field, std::string_view value) {
  // The search goes on behind the inserted value, so a value holding the field's own text cannot
  // loop.
  for (auto pos = s.find(field); pos != std::string::npos; pos = s.find(field, pos + value.size())) {
    s.replace(pos, field.size(), value);
  }
}

}  // namespace

std::optional<std::string> feed_url(std::string_view endpoint, std::string_view target, std::string_view arch,
                                    std::string_view current_version) {
  // A version with a "+" build part gives nullopt here, although parse_version takes it.
  if (!is_segment(target) || !is_segment(arch) || !is_segment(current_version)) return std::nullopt;
  std::string path(feed_path);
  replace_all(path, "{{target}}", target);
  replace_all(path, "{{arch}}", arch);
  replace_all(path, "{{current_version}}", current_version);
  return std::string(endpoint) + path;
}

std::string platform_key(std::string_view target, std::string_view arch) {
  return std::string(target) + "-" + std::string(arch);
}

}  // namespace qalamor::update
