#pragma once
// The configuration context: everything fixed at build time, read once at start-up from
// the settings text compiled into the executable and checked before the shell is built.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.hpp"
#include "shared/result.hpp"
#include "update/minisign.hpp"

namespace qalamor {

inline constexpr std::string_view app_identifier = "com.velmar.qalamor.desktop";
inline constexpr std::string_view product_name = "Qalamor";

// Hosts that open_external opens without asking.
struct trusted_hosts {
  std::string product_domain;  // itself and every subdomain
  std::string whatsapp_chat;   // exact host matches only, from here down
  std::string whatsapp_api;
  std::string google_search;
  std::string google_maps;
};

struct window_config {
  std::string label = "main";
  std::string title = "قلمور";
  std::string entry = "index.html";
  int width = 1280, height = 800;
  int min_width = 1024, min_height = 640;
};

struct build_info {
  std::string os;    // "linux", "windows"
  std::string arch;  // "x86_64", ...
  bool debug = false;
};

// The update feed. Only the host reaches it, so its origin is not in the UI policy.
struct update_config {
  std::string endpoint;     // "update_endpoint" without trailing slashes
  std::string check_url;    // endpoint + the feed path for this build's os, arch and version
  std::string platform;     // the manifest's key for this build: "linux-x86_64"
  bool https_only = false;  // an https feed takes its artifacts and redirects over https only
  // From "update_public_key"; none when that is empty: updates are not configured, every
  // check fails and nothing is ever installed.
  std::optional<update::minisign::public_key> key;
  std::chrono::milliseconds check_timeout{20000};  // "update_check_timeout_ms"
};

struct config {
  std::string identifier{app_identifier};
  std::string package_version;
  std::string ui_version;
  std::string api_base_url;  // trailing slashes removed
  std::string identity_url;
  std::string api_origin;  // scheme://host[:port] of api_base_url
  std::string identity_origin;
  trusted_hosts trusted;
  window_config window;
  build_info build;
  platform::app_origin origin;
  std::string ipc_origin;         // the shell's local IPC origin, listed in connect-src
  std::string ui_content_policy;  // sent with every UI document
  update_config update;
};

// Parses and checks the settings text (the build's config/settings.json).
result<config> make_config(std::string_view settings_json, const build_info& build, const platform::app_origin& origin,
                           std::string_view ipc_origin);

// Generated at build time from the settings file and the build's os, arch and type.
std::string_view embedded_settings_json();
build_info embedded_build_info();

}  // namespace qalamor
