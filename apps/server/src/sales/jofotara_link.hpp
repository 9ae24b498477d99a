#pragma once
// The company's JoFotara link settings (settings/jofotara): the environment, the client id
// and income source sequence, and the secret key, which is only ever stored sealed and is
// never answered, logged or echoed in an error. The link is complete (and the company's
// documents are sent) when a client id and a secret are stored.
#include <optional>
#include <string>

#include "books/context.hpp"
#include "common/secret_box.hpp"
#include "db/jofotara_repository.hpp"
#include "domain/command_fields.hpp"

namespace qalamor::server::sales {

// The stored link; none before the settings were first saved.
books::outcome<std::optional<db::jofotara_link_record>> link_of(books::context& ctx);

// PUT settings/jofotara: client_id, environment, income_source_sequence (or null) and, only
// when typed anew, secret_key; the fields a body does not send stay. The field errors of its
// reading come along, so that one answer lists them with a secret the stored environment
// needs.
struct link_command {
  std::optional<std::string> environment;  // testing, production
  domain::sent_field<std::optional<std::string>> client_id, income_source_sequence;
  std::optional<std::string> secret;  // typed anew
  domain::field_errors errors;
};
// Changing the environment while a secret is stored needs a new secret.
books::outcome<db::jofotara_link_record> save_link(books::context& ctx, const crypto::secret_box& secrets,
                                                   const link_command& cmd);

struct link_credentials {
  bool linked = false;
  bool secret_opens = false;  // the stored secret opens with this service's key
  std::string environment;
};
books::outcome<link_credentials> link_credentials_of(books::context& ctx, const crypto::secret_box& secrets);

}  // namespace qalamor::server::sales
