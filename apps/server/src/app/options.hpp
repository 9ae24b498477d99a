#pragma once
// The server's configuration from, in rising precedence: built-in defaults, the build
// settings file (config/settings.json, or $QALAMOR_SETTINGS, or --settings), the environment
// and the command line.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/server_config.hpp"
#include "shared/result.hpp"

namespace qalamor::server::app {

struct options {
  server_config config;
  std::string settings_path;
  bool demo = false;
  bool help = false;
};

using env_lookup = std::function<std::optional<std::string>(std::string_view name)>;
using file_reader = std::function<result<std::string>(const std::string& path)>;

// args excludes the program name. Fails with code "usage" and a one-line reason.
result<options> parse_options(std::span<const std::string_view> args, const env_lookup& env,
                              const file_reader& read_file);

// Applies the build settings text: publishable key, the default listen address from
// api_base_url, the identity issuer from identity_url, support number, download page and
// the current system's origin (current_system_url).
result<void> apply_settings(server_config& config, std::string_view settings_json);

// "host:port" or "[v6]:port".
result<std::pair<std::string, int>> parse_listen(std::string_view text);

std::string usage();

}  // namespace qalamor::server::app
