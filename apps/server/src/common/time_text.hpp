#pragma once
#include <cstdint>
#include <string>

namespace qalamor::server {

// Milliseconds since the Unix epoch as RFC 3339 UTC text, e.g. 2026-01-31T09:05:00.250Z.
std::string iso_utc(std::int64_t epoch_ms);

}  // namespace qalamor::server
