#pragma once
#include <nlohmann/json.hpp>

namespace qalamor {
// Insertion-ordered, so that answers keep the key order the commands define.
using json = nlohmann::ordered_json;
}  // namespace qalamor
