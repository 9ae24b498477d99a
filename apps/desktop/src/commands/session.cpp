/*
 * Bridges the three session commands to the session store in the context. Each refuses a missing
 * store, makes one store call, and turns its failure text into the command's error.
 */
#include "commands/session.hpp"

#include <string>

#include "commands/registry.hpp"
#include "secure/session_store.hpp"

namespace qalamor::commands {
namespace {

// The dispatcher checks the state first; this only keeps a broken set-up from crashing.
failure<json> no_store(const char* name) { return text_error(std::string("missing_state: ") + name); }

}  // namespace

result<json, json> secure_session_get(context& ctx, const json&) {
  if (!ctx.session) return no_store("secure_session_get");
  auto stored = ctx.session->get();
  if (!stored) return text_error(std::move(stored.error()));
  // Two layers: the result says whether the read worked, the optional inside whether anything was
  // stored. An empty store is a success with null.
  if (!*stored) return json(nullptr);
  return json(std::move(**stored));
}

result<json, json> secure_session_set(context& ctx, const json& args) {
  if (!ctx.session) return no_store("secure_session_set");
  const auto* value =
      args.is_object() && args.contains("value") ? args["value"].get_ptr<const std::string*>() : nullptr;
  if (!value) return text_error("invalid_args: secure_session_set: value");
  if (auto saved = ctx.session->set(*value); !saved) return text_error(saved.error());
  return json(nullptr);
}

result<json, json> secure_session_clear(context& ctx, const json&) {
  if (!ctx.session) return no_store("secure_session_clear");
  if (auto cleared = ctx.session->clear(); !cleared) return text_error(cleared.error());
  return json(nullptr);
}

}  // namespace qalamor::commands
