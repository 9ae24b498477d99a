/*
 * Declares the print command's body, which the command table binds by name.
 */
#pragma once
#include "commands/context.hpp"
#include "lib/json.hpp"
#include "shared/result.hpp"

namespace qalamor::commands {

result<json, json> print_html_driver(context& ctx, const json& args);

}  // namespace qalamor::commands
