/*
 * Turns the command line, the environment and the settings file into one options value.
 * parse_options first gathers raw strings into optional slots, from the arguments and then from
 * environment variables for slots still unset. It then reads the settings file, applies it to the
 * config, and lets the filled slots overwrite what the file gave. That order of steps is what
 * makes the precedence hold. Numbers, addresses and origins are checked when a slot is applied,
 * and the first failure is returned as an error value in place of any options.
 */
#include "app/options.hpp"

#include <charconv>

#include "common/json.hpp"
#include "common/text.hpp"

namespace qalamor::server::app {
namespace {

error usage_error(std::string why) { return error{"usage", std::move(why)}; }

// Accepts the text only if from_chars consumed all of it. "80x" parses as 80 but stops before the
// end, so it is refused, as are an empty string, a leading space or plus sign, and a number too
// large for 64 bits.
std::optional<std::int64_t> parse_int(std::string_view s) {
  std::int64_t v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// Both bounds are inclusive. Text that is no number and a number out of range give the same
// message, which starts with the name passed in, so callers pass the option as the user typed it.
result<std::int64_t> ranged(std::string_view name, std::string_view text, std::int64_t lo, std::int64_t hi) {
  const auto v = parse_int(text);
  if (!v || *v < lo || *v > hi)
    return usage_error(std::string(name) + ": a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return *v;
}

// scheme://host[:port] with no path; the origin form browsers send.
bool is_origin(std::string_view o) {
  const auto sep = o.find("://");
  if (sep == std::string_view::npos || sep == 0) return false;
  const auto rest = o.substr(sep + 3);
  return !rest.empty() && rest.find('/') == std::string_view::npos;
}

// "http://host:port/..." to host and port.
std::optional<std::pair<std::string, int>> host_port_of_url(std::string_view url) {
  // The scheme supplies the port when the URL names none. Other schemes give nullopt, and the
  // match is case-sensitive.
  int default_port = 0;
  if (url.substr(0, 7) == "http://") {
    url.remove_prefix(7);
    default_port = 80;
  } else if (url.substr(0, 8) == "https://") {
    url.remove_prefix(8);
    default_port = 443;
  } else {
    return std::nullopt;
  }
  // Everything from the first slash after the scheme is dropped. With no slash, find gives npos
  // and the whole rest is kept.
  const auto authority = url.substr(0, url.find('/'));
  if (authority.empty()) return std::nullopt;
  // A bracketed IPv6 host such as "[::1]" contains colons but no port, so a colon alone does not
  // prove that a port follows. The brackets are removed, giving "::1" with the default port.
  if (authority.find(':') == std::string_view::npos || (authority.front() == '[' && authority.back() == ']')) {
    std::string host(authority);
    if (host.front() == '[') host = host.substr(1, host.size() - 2);
    return std::pair{host, default_port};
  }
  // What is left carries a port, as in "host:8080" or "[::1]:8080", which is the form parse_listen
  // reads.
  auto parsed = parse_listen(authority);
  if (!parsed) return std::nullopt;
  return *parsed;
}

std::string strip_slashes(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

// The host comes back without brackets. For "[::1]:8080" the "]:" is at 4, so the host is the
// three characters from 1, "::1", and the port text starts at 6.
result<std::pair<std::string, int>> parse_listen(std::string_view text) {
  std::string host;
  std::string_view port;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find("]:");
    if (close == std::string_view::npos) return usage_error("listen address: [v6]:port");
    host = std::string(text.substr(1, close - 1));
    port = text.substr(close + 2);
  } else {
    // The last colon splits host from port, so an unbracketed "::1:80" gives host "::1" and port
    // 80. A colon at position 0 would mean an empty host and is refused.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return usage_error("listen address: host:port");
    host = std::string(text.substr(0, colon));
    port = text.substr(colon + 1);
  }
  // Port 0 is let through on purpose: it asks for a free port at bind time. A missing port, as in
  // "host:", fails here because empty text is no number.
  auto p = ranged("port", port, 0, 65535);
  if (!p) return p.error();
  return std::pair{host, static_cast<int>(*p)};
}

// Fields are written as they are read, so a failure can leave the config partly changed;
// parse_options drops the whole config in that case. Only identity_publishable_key is required.
result<void> apply_settings(server_config& config, std::string_view settings_json) {
  const json s = parse_json(settings_json);
  if (!s.is_object()) return error{"settings", "the settings file is not a JSON object"};
  // A missing key and a value that is not a string both read as empty. A number under
  // "min_shell_version" therefore counts as absent.
  const auto text = [&](const char* key) -> std::string {
    const auto it = s.find(key);
    return it != s.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  config.publishable_key = text("identity_publishable_key");
  if (config.publishable_key.empty()) return error{"settings", "identity_publishable_key is missing"};
  if (const auto api = text("api_base_url"); !api.empty()) {
    const auto hp = host_port_of_url(api);
    if (!hp) return error{"settings", "api_base_url is not an http(s) URL"};
    config.listen_host = hp->first;
    config.listen_port = hp->second;
    config.public_api_url = strip_slashes(api);
  }
  if (const auto web = strip_slashes(text("public_web_url")); !web.empty()) {
    // rfind with position 0 can match only at the start, which makes it a prefix test. Unlike an
    // origin, this URL may carry a path.
    if (web.rfind("http://", 0) != 0 && web.rfind("https://", 0) != 0)
      return error{"settings", "public_web_url is not an http(s) URL"};
    config.public_web_url = web;
  }
  const std::string identity = strip_slashes(text("identity_url"));
  config.identity_issuer = (identity.empty() ? strip_slashes(text("api_base_url")) : identity) + "/auth/v1";
  // These two are assigned even when absent, which empties them, while the two below keep the
  // value the config already had.
  config.support_whatsapp = text("support_whatsapp");
  config.download_page = text("download_page");
  if (const auto v = text("min_shell_version"); !v.empty()) config.min_shell_version = v;
  if (const auto v = strip_slashes(text("current_system_url")); !v.empty()) config.current_system_url = v;
  return ok;
}

result<options> parse_options(std::span<const std::string_view> args, const env_lookup& env,
                              const file_reader& read_file) {
  options out;
  // Unset means the option was not given, which is different from given but empty. Only unset
  // slots are filled from the environment later.
  std::optional<std::string> listen, data, settings, ui_url, current_url, threads, access_s, refresh_d;
  std::optional<std::string> head_s, body_s, idle_s;
  std::optional<std::string> idempotency_h;
  std::vector<std::string> origins;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Takes the next argument and moves the loop index past it, so that it is not read as an
    // option itself. Whatever comes next is taken, even text that begins with dashes.
    const auto value = [&](std::optional<std::string>& into) -> result<void> {
      if (i + 1 >= args.size()) return usage_error(std::string(a) + " needs a value");
      into = std::string(args[++i]);
      return ok;
    };
    result<void> r = ok;
    if (a == "--help" || a == "-h") out.help = true;
    else if (a == "--demo") out.demo = true;
    else if (a == "--test-mode") out.config.test_mode = true;
    else if (a == "--listen") r = value(listen);
    else if (a == "--data") r = value(data);
    else if (a == "--settings") r = value(settings);
    else if (a == "--ui-url") r = value(ui_url);
    else if (a == "--current-system-url") r = value(current_url);
    else if (a == "--threads") r = value(threads);
    else if (a == "--access-token-seconds") r = value(access_s);
    else if (a == "--refresh-token-days") r = value(refresh_d);
    else if (a == "--head-timeout") r = value(head_s);
    else if (a == "--body-timeout") r = value(body_s);
    else if (a == "--idle-timeout") r = value(idle_s);
    else if (a == "--idempotency-hours") r = value(idempotency_h);
    else if (a == "--allow-origin") {
      std::optional<std::string> o;
      r = value(o);
      if (r) origins.push_back(*o);
    } else {
      return usage_error("unknown option " + std::string(a));
    }
    if (!r) return r.error();
  }
  // Returns before the settings file and the data directory are looked at, so help works on a
  // machine where neither is set up.
  if (out.help) return out;

  // Fills a slot only if the command line left it unset. A variable that is set but empty counts
  // as not set.
  const auto from_env = [&](std::optional<std::string>& slot, std::string_view name) {
    if (!slot)
      if (auto v = env(name); v && !v->empty()) slot = *v;
  };
  from_env(settings, "QALAMOR_SETTINGS");
  from_env(listen, "QALAMOR_SERVER_LISTEN");
  from_env(data, "QALAMOR_SERVER_DATA");
  from_env(ui_url, "QALAMOR_UI_URL");
  from_env(current_url, "QALAMOR_CURRENT_SYSTEM_URL");
  from_env(threads, "QALAMOR_SERVER_THREADS");
  from_env(access_s, "QALAMOR_ACCESS_TOKEN_SECONDS");
  from_env(refresh_d, "QALAMOR_REFRESH_TOKEN_DAYS");
  from_env(head_s, "QALAMOR_HEAD_TIMEOUT");
  from_env(body_s, "QALAMOR_BODY_TIMEOUT");
  from_env(idle_s, "QALAMOR_IDLE_TIMEOUT");
  from_env(idempotency_h, "QALAMOR_IDEMPOTENCY_HOURS");
  // Only the exact value "1" counts, and it can only switch test mode on; another value does not
  // undo --test-mode.
  if (auto v = env("QALAMOR_TEST_MODE"); v && *v == "1") out.config.test_mode = true;
  // Origins from the two sources are not merged: a single --allow-origin makes the variable
  // ignored.
  if (origins.empty()) {
    if (auto v = env("QALAMOR_SERVER_ORIGINS"); v && !v->empty()) {
      std::string_view rest = *v;
      while (!rest.empty()) {
        const auto comma = rest.find(',');
        const auto o = text::trim(rest.substr(0, comma));
        if (!o.empty()) origins.emplace_back(o);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
    }
  }

  server_config& c = out.config;
  out.settings_path = settings.value_or(QALAMOR_DEFAULT_SETTINGS);
  // The file is needed even when every option is given, since the publishable key comes only from
  // it.
  auto settings_text = read_file(out.settings_path);
  if (!settings_text) return error{"settings", out.settings_path + ": " + settings_text.error().detail};
  if (auto r = apply_settings(c, *settings_text); !r)
    return error{"settings", out.settings_path + ": " + r.error().detail};

  // Comes after apply_settings so that it replaces the address taken from api_base_url.
  // public_api_url keeps the value from the settings.
  if (listen) {
    auto hp = parse_listen(*listen);
    if (!hp) return hp.error();
    c.listen_host = hp->first;
    c.listen_port = hp->second;
  }
  if (data) {
    c.data_dir = *data;
  } else if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty()) {
    c.data_dir = *xdg + "/qalamor-server";
  } else if (auto home = env("HOME"); home && !home->empty()) {
    c.data_dir = *home + "/.local/share/qalamor-server";
  } else {
    return usage_error("no data directory: give --data DIR");
  }
  // Given origins replace the default list and do not add to it. They are checked as typed, so a
  // trailing slash is an error here, while --ui-url below has it stripped.
  if (!origins.empty()) {
    for (const auto& o : origins)
      if (!is_origin(o)) return usage_error("allowed origin \"" + o + "\": scheme://host[:port] without a path");
    c.allowed_origins = origins;
  }
  if (ui_url) {
    if (!is_origin(strip_slashes(*ui_url))) return usage_error("--ui-url: scheme://host[:port]");
    c.ui_url = strip_slashes(*ui_url);
  }
  if (current_url) c.current_system_url = strip_slashes(*current_url);
  if (threads) {
    auto n = ranged("--threads", *threads, 1, 1024);
    if (!n) return n.error();
    c.threads = static_cast<int>(*n);
  }
  if (access_s) {
    auto n = ranged("--access-token-seconds", *access_s, 60, 86400);
    if (!n) return n.error();
    c.access_token_seconds = *n;
  }
  if (refresh_d) {
    auto n = ranged("--refresh-token-days", *refresh_d, 1, 365);
    if (!n) return n.error();
    c.refresh_token_days = *n;
  }
  // Shared by the three timeouts: an unset slot leaves the default in place, and a set one must be
  // from 1 to 3600.
  const auto seconds = [](const std::optional<std::string>& text, const char* name, int& into) -> result<void> {
    if (!text) return ok;
    auto n = ranged(name, *text, 1, 3600);
    if (!n) return n.error();
    into = static_cast<int>(*n);
    return ok;
  };
  // All three calls run before the loop looks at the first result, and the first error in this
  // order is the one reported.
  for (const auto& r : {seconds(head_s, "--head-timeout", c.head_timeout_seconds),
                        seconds(body_s, "--body-timeout", c.body_timeout_seconds),
                        seconds(idle_s, "--idle-timeout", c.idle_timeout_seconds)})
    if (!r) return r.error();
  if (idempotency_h) {
    auto n = ranged("--idempotency-hours", *idempotency_h, 1, 720);
    if (!n) return n.error();
    c.idempotency_keep_hours = *n;
  }
  return out;
}

// The defaults and variable names are written out by hand, so a change to an option, its range or
// its default needs a matching edit here.
std::string usage() {
  return "usage: qalamor-server [--listen HOST:PORT] [--data DIR] [--demo] [--settings FILE]\n"
         "                      [--allow-origin ORIGIN]... [--threads N] [--access-token-seconds N]\n"
         "                      [--refresh-token-days N] [--idempotency-hours N] [--ui-url URL]\n"
         "                      [--current-system-url URL] [--head-timeout S] [--body-timeout S]\n"
         "                      [--idle-timeout S] [--test-mode]\n"
         "\n"
         "  --listen     address to serve on (default: the host and port of api_base_url in the settings;\n"
         "               port 0 picks a free one)                                  env QALAMOR_SERVER_LISTEN\n"
         "  --data       data directory: database and token-signing key\n"
         "               (default $XDG_DATA_HOME/qalamor-server)                   env QALAMOR_SERVER_DATA\n"
         "  --demo       add the demo company and its two users once; their password is\n"
         "               $QALAMOR_DEMO_PASSWORD, or generated and printed when that is unset\n"
         "  --settings   build settings file (default config/settings.json)        env QALAMOR_SETTINGS\n"
         "  --allow-origin  a browser origin allowed to call (repeatable; default qalamor://localhost\n"
         "               and http://127.0.0.1:5173)                                env QALAMOR_SERVER_ORIGINS (comma "
         "list)\n"
         "  --threads    worker threads, one per open connection (default 64)      env QALAMOR_SERVER_THREADS\n"
         "  --head-timeout  seconds to receive a request's line and headers (default 10)\n"
         "                                                                         env QALAMOR_HEAD_TIMEOUT\n"
         "  --body-timeout  seconds to receive a request's body (default 60)      env QALAMOR_BODY_TIMEOUT\n"
         "  --idle-timeout  seconds a kept-alive connection waits for its next request (default 5)\n"
         "                                                                         env QALAMOR_IDLE_TIMEOUT\n"
         "  --access-token-seconds  access token lifetime (default 3600)           env QALAMOR_ACCESS_TOKEN_SECONDS\n"
         "  --refresh-token-days    unused refresh token lifetime (default 30)     env QALAMOR_REFRESH_TOKEN_DAYS\n"
         "  --idempotency-hours     how long a create's answer is replayed to a retry with the same\n"
         "               key (default 24)                                          env QALAMOR_IDEMPOTENCY_HOURS\n"
         "  --ui-url     where the hand-off into this system lands (default http://127.0.0.1:5173)\n"
         "                                                                         env QALAMOR_UI_URL\n"
         "  --current-system-url  origin in hand-off answers (default current_system_url of the settings,\n"
         "               else this server)                                         env QALAMOR_CURRENT_SYSTEM_URL\n"
         "  --test-mode  serve the routes that let tests choose e-invoicing outcomes (tests only)\n"
         "                                                                         env QALAMOR_TEST_MODE=1\n";
}

}  // namespace qalamor::server::app
