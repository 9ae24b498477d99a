#pragma once
// Standard base64 (RFC 4648 alphabet with "=" padding), as minisign and the settings use it.
#include <optional>
#include <string>
#include <string_view>

namespace qalamor::update {

std::string base64_encode(std::string_view bytes);
// nullopt unless `text` is canonical base64: whole 4-character groups, padding only at the
// end, no whitespace, and zero bits where padding cuts the last group.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace qalamor::update
