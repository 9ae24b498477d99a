#pragma once
// Pieces of the commands the routes read from request bodies for the engines.
#include <algorithm>
#include <string_view>

#include "domain/field_error.hpp"

namespace qalamor::server::domain {

// A field of a change: whether the body carried it, and what it read as.
template <class T>
struct sent_field {
  bool sent = false;
  T value{};
};

// Whether one of the errors names `path`: a later check of the same field stays silent.
inline bool has_error(const field_errors& errors, std::string_view path) {
  return std::any_of(errors.begin(), errors.end(), [&](const field_error& e) { return e.path == path; });
}

}  // namespace qalamor::server::domain
