#pragma once
#include <filesystem>

#include "app/options.hpp"

namespace qalamor::server::app {

// Start-up of the executable: data directory, database and migrations, signing secret,
// optional demo data, then serving until SIGINT or SIGTERM. Returns the exit code.
int run_server(const options& opts);

// The data directory holds the keys and the database: it is made for the owner only, and one
// that already exists with wider permissions is narrowed to 0700 (`narrowed` tells the old mode).
struct data_dir_state {
  bool created = false;
  std::optional<unsigned> narrowed;
};
result<data_dir_state> prepare_data_dir(const std::filesystem::path& dir);

}  // namespace qalamor::server::app
