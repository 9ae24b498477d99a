// XDG base directories: $XDG_DATA_HOME and $XDG_CONFIG_HOME, falling back to ~/.local/share
// and ~/.config; a relative value is ignored, as the XDG rules ask.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.hpp"

namespace qalamor::platform {
namespace {

std::string home_dir() {
  // A relative HOME is passed over like an unset one, and the password database entry of the real
  // user id is asked instead; an empty result tells base_dir that neither gave a home.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

result<void> make_dirs(const std::string& path) {
  // Starting at 1 keeps the leading slash from giving an empty part, and ending at size() includes
  // the last part: "/a/b" leads to mkdir("/a"), then mkdir("/a/b").
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i != path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    // EEXIST is the normal answer for parents already there, so the walk goes on and their mode
    // stays as it is.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return error{"io", part + ": " + std::strerror(errno)};
    }
  }
  return ok;
}

result<std::string> base_dir(const char* variable, const char* fallback) {
  if (const char* v = std::getenv(variable); v && v[0] == '/') return std::string(v);
  std::string home = home_dir();
  if (home.empty()) return error{"io", "no home directory"};
  return home + "/" + fallback;
}

result<std::string> app_dir(const char* variable, const char* fallback, const std::string& identifier) {
  auto base = base_dir(variable, fallback);
  if (!base) return base.error();
  std::string dir = *base + "/" + identifier;
  // The chain is made before the path is returned, so a failed mkdir reaches the caller as an
  // error instead of a path.
  if (auto made = make_dirs(dir); !made) return made.error();
  return dir;
}

class xdg_directories final : public directories {
 public:
  result<std::string> data_dir(const std::string& identifier) override {
    return app_dir("XDG_DATA_HOME", ".local/share", identifier);
  }
  result<std::string> config_dir(const std::string& identifier) override {
    return app_dir("XDG_CONFIG_HOME", ".config", identifier);
  }
};

}  // namespace

std::unique_ptr<directories> make_directories() { return std::make_unique<xdg_directories>(); }

}  // namespace qalamor::platform
