#pragma once
#include "app/options.hpp"

namespace qalamor::server::app {

// Start-up of the executable: data directory, database and migrations, signing secret,
// optional demo data, then serving until SIGINT or SIGTERM. Returns the exit code.
int run_server(options opts);

}  // namespace qalamor::server::app
