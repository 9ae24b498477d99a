#pragma once
// The configuration the command tests and fuzz targets run with: the product's trusted
// hosts and the Linux app origin, without reading any settings file.
#include "lib/config.hpp"

namespace qalamor::testing {

inline const trusted_hosts test_trusted_hosts{"qalamor.app", "wa.me", "api.whatsapp.com", "www.google.com",
                                              "maps.google.com"};

inline config test_config() {
  config c;
  c.package_version = "0.1.0";
  c.build = {"linux", "x86_64", false};
  c.origin = {"qalamor", "localhost"};
  c.trusted = test_trusted_hosts;
  return c;
}

}  // namespace qalamor::testing
