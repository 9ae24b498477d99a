#pragma once
#include <nlohmann/json.hpp>

namespace qalamor {
using json = nlohmann::json;
}
