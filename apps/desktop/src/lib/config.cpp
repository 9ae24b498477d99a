/*
 * Turns the settings text into a checked config and stops at the first field that fails.
 * make_config parses the text once and hands the JSON object to small readers that fetch a text,
 * split a service address into base and origin, or fill the update part. The order matters: the
 * feed path needs the version already checked, and the content policy needs the origins already
 * derived. Failures share the error code "settings", with the field and the problem in the detail.
 */
#include "lib/config.hpp"

#include <algorithm>
#include <cctype>

#include "assets/content_policy.hpp"
#include "lib/json.hpp"
#include "lib/url.hpp"
#include "update/base64.hpp"
#include "update/feed.hpp"

namespace qalamor {
namespace {

error bad(const std::string& field, const std::string& problem) { return {"settings", field + ": " + problem}; }

// An absent optional field and one given as "" look the same to the caller. A required field must
// be present, yet "" still passes here, so callers check the content themselves. The type is
// tested before get, which would throw on a mismatch.
result<std::string> text_field(const json& doc, const char* name, bool required = true) {
  auto it = doc.find(name);
  if (it == doc.end()) {
    if (required) return bad(name, "missing");
    return std::string();
  }
  if (!it->is_string()) return bad(name, "must be a text");
  return it->get<std::string>();
}

// digit records whether the current part has one yet, so empty parts are refused: "1..2" fails at
// the second dot and "1." at the end. With parts = 3, "1.2.3" brings seen to 3 and passes, while
// "1.2" stops at 2 and fails. Zero accepts any number of parts.
bool is_dotted_numbers(const std::string& s, int parts) {
  int seen = 1;
  bool digit = false;
  for (char c : s) {
    if (c == '.') {
      if (!digit) return false;
      ++seen;
      digit = false;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else {
      return false;
    }
  }
  return digit && (parts == 0 || seen == parts);
}

// Capitals, ports and schemes fail on their characters; 253 is the longest name DNS can carry in
// text form.
bool is_host_name(const std::string& s) {
  if (s.empty() || s.front() == '.' || s.back() == '.' || s.size() > 253) return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; });
}

struct service_url {
  std::string base;    // without trailing slashes
  std::string origin;  // scheme://host[:port]
};

result<service_url> service(const json& doc, const char* name) {
  auto text = text_field(doc, name);
  if (!text) return text.error();
  std::string base = *text;
  while (!base.empty() && base.back() == '/') base.pop_back();
  auto parsed = parse_url(base);
  if (!parsed) return bad(name, "not an absolute URL");
  if (parsed->scheme != "http" && parsed->scheme != "https") return bad(name, "must be http or https");
  if (parsed->host.empty() || !parsed->username.empty() || !parsed->password.empty()) {
    return bad(name, "needs a host and no user name or password");
  }
  if (parsed->query || parsed->fragment) return bad(name, "must not carry a query or fragment");
  // Rebuilt from the parsed parts, not cut from base: under https, "API.test:443" gives an origin
  // with "api.test" and no port, while base keeps the setting's spelling.
  std::string origin = parsed->scheme + "://" + parsed->host;
  if (parsed->port) origin += ":" + std::to_string(*parsed->port);
  return service_url{base, origin};
}

// update_endpoint, update_public_key and update_check_timeout_ms. An empty key means the
// build takes no updates; the endpoint is still checked when it is given.
result<update_config> update_settings(const json& doc, const build_info& build, const std::string& version) {
  update_config out;
  auto endpoint_text = text_field(doc, "update_endpoint", false);
  if (!endpoint_text) return endpoint_text.error();
  if (!endpoint_text->empty()) {
    auto endpoint = service(doc, "update_endpoint");
    if (!endpoint) return endpoint.error();
    out.endpoint = endpoint->base;
    out.https_only = out.endpoint.rfind("https:", 0) == 0;
    auto url = update::feed_url(out.endpoint, build.os, build.arch, version);
    if (!url) return bad("update_endpoint", "the build's os, arch and version do not fill the feed path");
    out.check_url = *url;
  }
  out.platform = update::platform_key(build.os, build.arch);

  auto key_text = text_field(doc, "update_public_key", false);
  if (!key_text) return key_text.error();
  // The key is optional, but once given it must decode, parse and have an endpoint to go with it.
  // An endpoint without a key is accepted.
  if (!key_text->empty()) {
    // The base64 of a ".pub" file is 152 characters; allow a longer comment, not a novel.
    auto file = key_text->size() <= 1024 ? update::base64_decode(*key_text) : std::nullopt;
    if (!file) return bad("update_public_key", "must be the base64 of a minisign public key file");
    auto key = update::minisign::parse_public_key(*file);
    if (!key) return bad("update_public_key", key.error().detail);
    if (out.endpoint.empty()) return bad("update_endpoint", "missing (update_public_key is set)");
    out.key = *key;
  }

  // When absent, the default stays. The integer test comes first so that the range is only
  // compared for whole numbers; 1000.0 is a float to the JSON library and is refused.
  if (auto it = doc.find("update_check_timeout_ms"); it != doc.end()) {
    if (!it->is_number_integer() || *it < 100 || *it > 120000) {
      return bad("update_check_timeout_ms", "must be a whole number from 100 to 120000");
    }
    out.check_timeout = std::chrono::milliseconds(it->get<long long>());
  }
  return out;
}

}  // namespace

result<config> make_config(std::string_view settings_json, const build_info& build, const platform::app_origin& origin,
                           std::string_view ipc_origin) {
  // The false turns exceptions off, so damaged text comes back as a discarded value that can be
  // tested.
  json doc = json::parse(settings_json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return error{"settings", "the settings are not a JSON object"};

  config cfg;
  cfg.build = build;
  cfg.origin = origin;

  auto version = text_field(doc, "package_version");
  if (!version) return version.error();
  if (!is_dotted_numbers(*version, 3)) return bad("package_version", "must look like 1.2.3");
  cfg.package_version = *version;

  auto ui_version = text_field(doc, "ui_version");
  if (!ui_version) return ui_version.error();
  if (!is_dotted_numbers(*ui_version, 0)) return bad("ui_version", "must be dotted numbers");
  cfg.ui_version = *ui_version;

  auto api = service(doc, "api_base_url");
  if (!api) return api.error();
  cfg.api_base_url = api->base;
  cfg.api_origin = api->origin;
  auto identity = service(doc, "identity_url");
  if (!identity) return identity.error();
  cfg.identity_url = identity->base;
  cfg.identity_origin = identity->origin;

  auto key = text_field(doc, "identity_publishable_key");
  if (!key) return key.error();
  bool key_ok = key->size() == 46 && std::all_of(key->begin(), key->end(), [](char c) {
                  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                });
  if (!key_ok) return bad("identity_publishable_key", "must be 46 letters, digits or underscores");

  // Pairs a key with the member it fills, so that one loop applies the same rules to all five
  // hosts. The pointers refer into cfg, which must stay in place until the loop ends.
  struct host_field {
    const char* name;
    std::string* target;
    bool required;
  };
  const host_field hosts[] = {
      {"product_domain", &cfg.trusted.product_domain, true},
      {"whatsapp_chat_host", &cfg.trusted.whatsapp_chat, false},
      {"whatsapp_api_host", &cfg.trusted.whatsapp_api, false},
      {"google_search_host", &cfg.trusted.google_search, false},
      {"google_maps_host", &cfg.trusted.google_maps, false},
  };
  for (const auto& h : hosts) {
    auto value = text_field(doc, h.name, h.required);
    if (!value) return value.error();
    // text_field lets a present but empty text through, so a required host needs this second test.
    if (h.required && value->empty()) return bad(h.name, "missing");
    if (!value->empty() && !is_host_name(*value)) return bad(h.name, "must be a lowercase host name");
    *h.target = *value;
  }

  auto updates = update_settings(doc, build, cfg.package_version);
  if (!updates) return updates.error();
  cfg.update = std::move(*updates);

  cfg.ipc_origin = std::string(ipc_origin);
  auto policy = assets::ui_content_policy({"ipc:", cfg.ipc_origin, cfg.api_origin, cfg.identity_origin});
  // The policy's error may carry a code without a detail; the code is reported then, so the
  // message is not blank.
  if (!policy)
    return bad("content policy", policy.error().detail.empty() ? policy.error().code : policy.error().detail);
  cfg.ui_content_policy = *policy;
  return cfg;
}

}  // namespace qalamor
