#include "secure/session_store.hpp"
#include "lib/lock.hpp"

#include <system_error>
#include <utility>

#include "lib/atomic_file.hpp"
#include "lib/crypto.hpp"

namespace qalamor::secure {
namespace {

using text_result = result<std::optional<std::string>, std::string>;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i < len) return false;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return false;
    for (std::size_t k = 2; k < len; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

std::string io_error(std::string_view message) { return "io: " + std::string(message); }
std::string keystore_error(std::string_view message) { return "keystore: " + std::string(message); }

}  // namespace

session_store::session_store(platform::file_system& files, std::string data_dir, key_provider& keys)
    : files_(files), dir_(std::move(data_dir)), keys_(keys) {}

std::string session_store::file_path() const { return join_path(dir_, session_file_name); }

text_result session_store::key(bool create) {
  auto stored = keys_.get();
  if (!stored) return fail(keystore_error(stored.error()));
  if (*stored && (*stored)->size() == crypto::gcm_key_bytes) return std::move(*stored);
  // A secret of another length is not ours to use: without create it means no key.
  if (!create) return std::optional<std::string>{};
  auto fresh = crypto::random_bytes(crypto::gcm_key_bytes);
  if (!fresh) return fail(io_error(fresh.error().detail));
  if (auto saved = keys_.set(*fresh); !saved) return fail(keystore_error(saved.error()));
  return std::optional<std::string>(std::move(*fresh));
}

text_result session_store::get() {
  auto lock = take_lock(mutex_);
  if (!lock) return fail(io_error("lock"));
  const std::string path = file_path();
  auto read = files_.read_file(path);
  if (!read) return fail(io_error(read.error()));
  if (!*read) return std::optional<std::string>{};
  const std::string& bytes = **read;

  auto k = key(false);
  if (!k) return fail(std::move(k.error()));
  // Without its key, or too short, or not authentic, the file can never be read again; a
  // failure to delete it changes nothing for the caller.
  auto discard = [&]() -> text_result {
    (void)files_.remove(path);
    return std::optional<std::string>{};
  };
  if (!*k) return discard();
  if (bytes.size() < min_session_file_bytes) return discard();

  std::string_view view(bytes);
  auto plain = crypto::aes_gcm_open(**k, view.substr(0, crypto::gcm_nonce_bytes), session_associated_data,
                                    view.substr(crypto::gcm_nonce_bytes));
  if (!plain) {
    if (plain.error().code == "auth") return discard();
    return fail(io_error(plain.error().detail));  // the cipher itself failed: keep the file
  }
  // Authentic but not text: nothing to hand the UI, yet nothing damaged either.
  if (!is_utf8(*plain)) return std::optional<std::string>{};
  return std::optional<std::string>(std::move(*plain));
}

result<void, std::string> session_store::set(std::string_view value) {
  if (value.size() > max_session_bytes) return fail(std::string("too_large"));
  auto lock = take_lock(mutex_);
  if (!lock) return fail(io_error("lock"));

  auto k = key(true);
  if (!k) return fail(std::move(k.error()));
  auto nonce = crypto::random_bytes(crypto::gcm_nonce_bytes);
  if (!nonce) return fail(io_error(nonce.error().detail));
  auto sealed = crypto::aes_gcm_seal(**k, *nonce, session_associated_data, value);
  if (!sealed) return fail(io_error(sealed.error().detail));

  std::string file = std::move(*nonce);
  file += *sealed;
  if (auto written = write_file_atomically(files_, dir_, std::string(session_file_name), file); !written) {
    return fail(io_error(written.error()));
  }
  return {};
}

result<void, std::string> session_store::clear() {
  auto lock = take_lock(mutex_);
  if (!lock) return fail(io_error("lock"));
  if (auto removed = files_.remove(file_path()); !removed) return fail(io_error(removed.error()));
  return {};
}

void session_store::clear_quietly() noexcept {
  try {
    (void)clear();
  } catch (...) {
    // Called at start-up and exit, where a failure has nobody to go to.
  }
}

}  // namespace qalamor::secure
