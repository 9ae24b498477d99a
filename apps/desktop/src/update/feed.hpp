#pragma once
// The update feed's contract as the host sees it: where the check goes, what it sends and
// how much it takes. The manifest itself is manifest.hpp.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qalamor::update {

inline constexpr std::string_view feed_path = "/dl/update/stable/{{target}}/{{arch}}/{{current_version}}";
inline constexpr std::string_view device_header = "X-Qalamor-Device";
inline constexpr std::size_t manifest_max_bytes = std::size_t(1) << 20;
inline constexpr std::size_t artifact_max_bytes = std::size_t(512) << 20;
inline constexpr std::chrono::milliseconds default_check_timeout{20000};
// A download may be long but must keep moving.
inline constexpr std::chrono::milliseconds download_timeout{30 * 60 * 1000};
inline constexpr std::chrono::milliseconds download_stall_timeout{60 * 1000};

// `endpoint` (no trailing slash) followed by the feed path with its three fields filled.
// nullopt when a field is empty or holds anything but letters, digits, ".", "_" and "-",
// so that no value can change the path's shape.
std::optional<std::string> feed_url(std::string_view endpoint, std::string_view target, std::string_view arch,
                                    std::string_view current_version);

// The manifest's key for this build, "linux-x86_64".
std::string platform_key(std::string_view target, std::string_view arch);

}  // namespace qalamor::update
