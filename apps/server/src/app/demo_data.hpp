#pragma once
// The demo company "شركة النور للتجارة" (on this system, complete profile) with its owner
// and cashier, a few notifications for the bell and its books (demo_books.hpp), and the
// owner's second company "شركتي" ("My Company", no city) that the profile gate asks to
// name. Added once: a database that already has the owner is left as it is, except that a
// demo company made before the books existed gets them and an owner with only the demo
// company gets the second one.
#include <optional>
#include <string>

#include "auth/identity_service.hpp"
#include "common/server_config.hpp"
#include "db/database.hpp"

namespace qalamor::server::app {

inline constexpr const char* demo_owner_email = "owner@alnoor.example";
inline constexpr const char* demo_cashier_email = "cashier@alnoor.example";

struct demo_outcome {
  bool created = false;
  std::string company_id;
  std::string password;  // set when created: the given one or the generated one
  bool generated = false;
};

// `password` is $QALAMOR_DEMO_PASSWORD when set; otherwise one is generated.
result<demo_outcome> seed_demo(db::database& store, auth::identity_service& identity, const scrypt_cost& cost,
                               std::optional<std::string> password, std::int64_t now);

}  // namespace qalamor::server::app
