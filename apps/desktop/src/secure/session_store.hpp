#pragma once
// The login session of the UI, encrypted at rest in "session.bin" of the data directory.
// The AES-256-GCM key is random, made on first save and kept by the key provider, so the
// file alone cannot be read. File: nonce (12) | ciphertext (n) | tag (16).
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "secure/key_provider.hpp"
#include "shared/result.hpp"

namespace qalamor::secure {

inline constexpr std::size_t max_session_bytes = 16384;
inline constexpr std::string_view session_file_name = "session.bin";
inline constexpr std::string_view session_associated_data = "qalamor-session-v1";
// nonce + tag: an empty text makes a file of exactly this size.
inline constexpr std::size_t min_session_file_bytes = 28;
// The credential holding the key: service = the application identifier, this account.
inline constexpr std::string_view session_key_account = "session-dek-v1";

// Every error is a text for the UI: "too_large", "keystore: " + the store's message, or
// "io: " + the file system's message ("io: lock" for an unusable lock).
class session_store {
 public:
  // All three must outlive the store.
  session_store(platform::file_system& files, std::string data_dir, key_provider& keys);

  // The stored text, or nullopt when there is none. A file that can never be read again
  // (no key, too short, fails to authenticate) is deleted and reads as none.
  result<std::optional<std::string>, std::string> get();
  // Encrypts `value` under the key (made on first use) with a fresh nonce and replaces the
  // file atomically. Over max_session_bytes fails with "too_large" before touching anything.
  result<void, std::string> set(std::string_view value);
  // Deletes the file; none there is success. The key stays, so a later set reuses it.
  result<void, std::string> clear();
  // clear() for start-up and exit with sign-out-on-close, where nobody can act on a failure.
  void clear_quietly() noexcept;

  std::string file_path() const;

 private:
  result<std::optional<std::string>, std::string> key(bool create);

  platform::file_system& files_;
  const std::string dir_;
  key_provider& keys_;
  std::mutex mutex_;  // every operation, so a get never sees a half-made key or file
};

}  // namespace qalamor::secure
