#pragma once
// The window-state file (".window-state.json" in the configuration directory): geometry per
// window label. Visibility is never written and never read, so a restore cannot show a window.
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.hpp"

namespace qalamor {

inline constexpr std::string_view window_state_file = ".window-state.json";

// nullopt when the text is damaged or has nothing usable for `label`.
std::optional<platform::window_geometry> parse_window_state(std::string_view text, std::string_view label);
// `previous` is the current file text (may be empty or damaged); other labels are kept.
std::string merge_window_state(std::string_view previous, std::string_view label,
                               const platform::window_geometry& geometry);

}  // namespace qalamor
