#pragma once
#include <string>
#include <vector>

namespace qalamor::server::domain {

// One invalid input: `path` names the field (e.g. lines[0].quantity), `message` is Arabic.
struct field_error {
  std::string path;
  std::string message;
};
using field_errors = std::vector<field_error>;

}  // namespace qalamor::server::domain
