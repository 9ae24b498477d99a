/*
 * Stores one-time sign-in links by digest and lets each be redeemed at most once: a lookup finds
 * the user, then a conditional update claims the link.
 */
#include "db/magic_links_repository.hpp"

namespace qalamor::server::db {

result<void> magic_links_repository::add(std::string_view digest, std::string_view user_id, std::int64_t now,
                                         std::int64_t expires_at) {
  auto r = c_.execute("INSERT INTO magic_links (token_digest, user_id, created_at, expires_at) VALUES ($1, $2, $3, $4)",
                      {std::string(digest), std::string(user_id), now, expires_at});
  if (!r) return r.error();
  return ok;
}

result<std::optional<std::string>> magic_links_repository::use(std::string_view digest, std::int64_t now) {
  // Expiry is strict: a link with expires_at 1000 is refused at now = 1000.
  auto found =
      c_.query("SELECT user_id FROM magic_links WHERE token_digest = $1 AND used_at IS NULL AND expires_at > $2",
               {std::string(digest), now});
  if (!found) return found.error();
  if (found->empty()) return std::optional<std::string>{};
  // The repeated used_at test decides the claim: if another call used the link after the lookup,
  // no row changes and the caller gets nothing.
  auto used = c_.execute("UPDATE magic_links SET used_at = $2 WHERE token_digest = $1 AND used_at IS NULL",
                         {std::string(digest), now});
  if (!used) return used.error();
  if (*used != 1) return std::optional<std::string>{};
  return std::optional<std::string>{text(found->front()[0])};
}

}  // namespace qalamor::server::db
