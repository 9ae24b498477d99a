/*
 * Collects version, level, platform, bundle and debug flag from the configuration and shell state
 * into one JSON object; the command form ignores its arguments and returns that object.
 */
#include "commands/app_info.hpp"

namespace qalamor::commands {

json app_info_value(const shell_state& shell, const config& cfg) {
  json info = json::object();
  info["shell_version"] = cfg.package_version;
  info["shell_level"] = shell_level;
  info["os"] = cfg.build.os;
  info["arch"] = cfg.build.arch;
  info["bundle"] = shell.bundle;
  info["debug"] = cfg.build.debug;
  return info;
}

result<json, json> app_info(context& ctx, const json&) { return app_info_value(ctx.shell, ctx.cfg); }

}  // namespace qalamor::commands
