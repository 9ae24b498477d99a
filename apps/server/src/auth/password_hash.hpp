#pragma once
// Slow salted password hashes with scrypt. The stored text carries its own cost, so that
// the cost can rise later without breaking older hashes:
//   $scrypt$ln=15,r=8,p=1$<salt, base64>$<32-byte key, base64>
#include <string>
#include <string_view>

#include "common/server_config.hpp"
#include "shared/result.hpp"

namespace qalamor::server::auth {

result<std::string> hash_password(std::string_view password, const scrypt_cost& cost);
// False for a wrong password and for any stored text this code did not write.
bool verify_password(std::string_view password, std::string_view stored);

}  // namespace qalamor::server::auth
