#pragma once
// The secure session commands: the UI's login session, kept only by the host's session
// store. Errors are the store's texts ("too_large", "keystore: …", "io: …").
#include "commands/context.hpp"
#include "lib/json.hpp"
#include "shared/result.hpp"

namespace qalamor::commands {

// none → the stored text, or null when nothing is stored.
result<json, json> secure_session_get(context& ctx, const json& args);
// {"value": text} → null.
result<json, json> secure_session_set(context& ctx, const json& args);
// none → null.
result<json, json> secure_session_clear(context& ctx, const json& args);

}  // namespace qalamor::commands
