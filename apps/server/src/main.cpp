// qalamor-server: the reference back end and identity service of Qalamor.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/options.hpp"
#include "app/run_server.hpp"

int main(int argc, char** argv) {
  using namespace qalamor::server;
  // The program name is left out. The views point into argv, which lives as long as main.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // An unset variable gives nothing, while one set to empty gives an empty string, so the parser
  // can tell them apart.
  const auto env = [](std::string_view name) -> std::optional<std::string> {
    const char* v = std::getenv(std::string(name).c_str());
    if (!v) return std::nullopt;
    return std::string(v);
  };
  // Binary mode keeps the bytes as they are on every platform.
  const auto read_file = [](const std::string& path) -> qalamor::result<std::string> {
    std::ifstream in(path, std::ios::binary);
    if (!in) return qalamor::error{"read", "cannot read the file"};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  auto opts = app::parse_options(args, env, read_file);
  if (!opts) {
    std::cerr << "qalamor-server: " << opts.error().detail << "\n";
    if (opts.error().code == "usage") std::cerr << app::usage();
    // Bad options exit with 2, and the usage text goes to the error stream only for usage
    // mistakes; asked-for help goes to standard output with 0.
    return 2;
  }
  if (opts->help) {
    std::cout << app::usage();
    return 0;
  }
  return app::run_server(*opts);
}
