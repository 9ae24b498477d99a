#pragma once
// Puts a verified update in place of the installed program and starts it.
#include <string_view>

#include "shared/result.hpp"

namespace qalamor::platform {

class installer {
 public:
  virtual ~installer() = default;
  // `artifact` has already passed the signature check. On Linux success does not return:
  // the process has become the new version in place. An implementation that returns
  // success has handed over (Windows: the package runs and the host is quitting). A
  // returned error says what failed.
  virtual result<void> install(std::string_view artifact) = 0;
};

}  // namespace qalamor::platform
