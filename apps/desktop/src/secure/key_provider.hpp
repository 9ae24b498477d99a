#pragma once
// Where the session key lives: one secret in the user's credential store, identified by a
// service and an account name. Error texts are the store's own messages.
#include <optional>
#include <string>
#include <string_view>

#include "shared/result.hpp"

namespace qalamor::secure {

class key_provider {
 public:
  virtual ~key_provider() = default;
  // The stored secret bytes; nullopt when there is no such credential.
  virtual result<std::optional<std::string>, std::string> get() = 0;
  // Stores the secret, replacing any earlier one.
  virtual result<void, std::string> set(std::string_view bytes) = 0;
  // Removes the credential; a credential that is not there counts as removed.
  virtual result<void, std::string> remove() = 0;
};

}  // namespace qalamor::secure
