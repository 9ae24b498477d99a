/*
 * Turns a stored user_record into the JSON user object, writing absent times as null and metadata
 * that is not an object as an empty one.
 */
#include "auth/user.hpp"

#include "common/time_text.hpp"

namespace qalamor::server::auth {

json user_json(const user_record& user) {
  // One value feeds both email_confirmed_at and confirmed_at, so they cannot differ. Wrapping both
  // branches in json gives the conditional a common type.
  const json confirmed = user.email_confirmed_at ? json(iso_utc(*user.email_confirmed_at)) : json(nullptr);
  json out{{"id", user.id},
           {"aud", "authenticated"},
           {"role", "authenticated"},
           {"email", user.email},
           {"email_confirmed_at", confirmed},
           {"phone", ""},
           {"confirmed_at", confirmed},
           {"last_sign_in_at", user.last_sign_in_at ? json(iso_utc(*user.last_sign_in_at)) : json(nullptr)},
           {"app_metadata", {{"provider", "email"}, {"providers", json::array({"email"})}}},
           {"user_metadata", user.metadata.is_object() ? user.metadata : json::object()},
           {"identities", json::array()},
           {"created_at", iso_utc(user.created_at)},
           {"updated_at", iso_utc(user.updated_at)},
           {"is_anonymous", false}};
  return out;
}

}  // namespace qalamor::server::auth
