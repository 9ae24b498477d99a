/*
 * Decides whether a link may leave the app and carries the decision out. open_external has
 * classify_external parse and judge the text, asks the user when the answer is confirm, and hands
 * the opener the href from the decision, not the raw text. A default link_decision means refuse,
 * so each early "return {}" in the classifier is a refusal.
 */
#include "commands/links.hpp"

#include "commands/registry.hpp"
#include "lib/url.hpp"

namespace qalamor::commands {

bool is_trusted_host(std::string_view host, const trusted_hosts& t) {
  if (host.empty()) return false;
  const std::string& domain = t.product_domain;
  if (!domain.empty()) {
    if (host == domain) return true;
    // The dot test keeps look-alike names out. For the domain example.com, shop.example.com has 16
    // characters and index 16 - 11 - 1 = 4 holds the dot, while myexample.com has a "y" at index
    // 1.
    if (host.size() > domain.size() + 1 && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.') {
      return true;
    }
  }
  for (const std::string* exact : {&t.whatsapp_chat, &t.whatsapp_api, &t.google_search, &t.google_maps}) {
    if (!exact->empty() && host == *exact) return true;
  }
  return false;
}

bool mailto_query_allowed(std::string_view query) {
  std::size_t start = 0;
  // A trailing "&" leaves start equal to the size; that last round sees an empty pair, skips it
  // and ends.
  while (start <= query.size()) {
    auto amp = query.find('&', start);
    auto pair = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    if (!pair.empty()) {
      // Decoded, so that "%74o" is seen as the "to" it becomes in the mail program.
      std::string name = percent_decode(pair.substr(0, pair.find('=')));
      if (name != "cc" && name != "bcc" && name != "body" && name != "subject") return false;
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return true;
}

link_decision classify_external(std::string_view text, const trusted_hosts& trusted) {
  if (text.size() > max_external_url_bytes) return {};
  auto u = parse_url(text);
  if (!u) return {};
  if (u->scheme == "tel") return {link_action::open, u->host, u->href()};
  if (u->scheme == "mailto") {
    if (u->query && !mailto_query_allowed(*u->query)) return {};
    return {link_action::open, u->host, u->href()};
  }
  if (u->scheme == "https") {
    if (u->host.empty() || !u->username.empty() || !u->password.empty()) return {};
    auto action = is_trusted_host(u->host, trusted) ? link_action::open : link_action::confirm;
    return {action, u->host, u->href()};
  }
  return {};
}

platform::confirm_request external_link_prompt(std::string_view host) {
  platform::confirm_request r;
  r.title = "فتح رابط خارجي";
  r.message = "سيُفتح هذا الرابط في المتصفح:\n" + std::string(host) + "\n\n" + "افتحه فقط إذا كنت تعرف هذا الموقع.";
  r.accept_label = "فتح";
  r.cancel_label = "إلغاء";
  return r;
}

result<json, json> open_external(context& ctx, const json& args) {
  // at and get_ref throw unless url is present and a string, so the argument check must have run
  // first.
  auto decision = classify_external(args.at("url").get_ref<const std::string&>(), ctx.cfg.trusted);
  switch (decision.action) {
    case link_action::refuse: return text_error("url_not_allowed");
    case link_action::confirm:
      if (!ctx.dialogs.confirm_warning(external_link_prompt(decision.host))) return text_error("cancelled");
      break;
    case link_action::open: break;
  }
  if (auto opened = ctx.opener.open_url(decision.href); !opened) return text_error(opened.error());
  return json(nullptr);
}

}  // namespace qalamor::commands
