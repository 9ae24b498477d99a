/*
 * Turns the checked arguments of a print call into a paper and passes it, with the HTML and
 * printer name, to the printing service. Shape and state checks must come first, since nothing
 * here tests them.
 */
#include "commands/print.hpp"

#include "commands/registry.hpp"
#include "printing/driver/print_service.hpp"

namespace qalamor::commands {

result<json, json> print_html_driver(context& ctx, const json& args) {
  const json& p = args.at("paper");
  printing::paper paper;
  paper.width_mm = p.at("width_mm").get<double>();
  // A null height leaves the paper's own default in place.
  if (!p.at("height_mm").is_null()) paper.height_mm = p.at("height_mm").get<double>();
  paper.margin_mm = p.at("margin_mm").get<double>();
  auto printed = ctx.printing->print(args.at("html").get_ref<const std::string&>(), paper,
                                     args.at("printer").get_ref<const std::string&>());
  if (!printed) return coded_error(printed.error().code, printed.error().detail);
  return json(nullptr);
}

}  // namespace qalamor::commands
