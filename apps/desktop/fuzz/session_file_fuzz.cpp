// Arbitrary bytes as "session.bin", read through the session store with a fixed key. It
// never crashes and never fails; it answers null or text; a file it keeps is one it could
// decrypt, and text it answers is exactly that file's authentic, valid UTF-8 plaintext.
// Inputs with the low bit of the first byte set are sealed properly first, so that the
// text check sees arbitrary authentic plaintexts too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/fakes/fake_key_provider.hpp"
#include "../tests/fakes/fake_session_files.hpp"
#include "lib/crypto.hpp"
#include "secure/session_store.hpp"
#include "utf8_check.hpp"

namespace {

namespace crypto = qalamor::crypto;
using qalamor::fuzzing::utf8_by_decoding;
using qalamor::secure::session_associated_data;

const std::string key(32, '\x5A');
const std::string dir = "/data/com.velmar.qalamor.desktop";
const std::string path = dir + "/session.bin";

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool authentic = size > 0 && (data[0] & 1);
  std::string file;
  if (authentic) {
    std::string nonce(crypto::gcm_nonce_bytes, '\0');
    auto sealed = crypto::aes_gcm_seal(key, nonce, session_associated_data, input.substr(1));
    check(sealed.has_value());
    file = nonce + *sealed;
  } else {
    file = std::string(input);
  }

  qalamor::testing::fake_session_files files;
  qalamor::testing::fake_key_provider keys(key);
  qalamor::secure::session_store store(files, dir, keys);
  files.put(path, file);

  auto got = store.get();
  check(got.has_value());
  auto kept = files.file(path);

  std::optional<std::string> plain;
  if (file.size() >= qalamor::secure::min_session_file_bytes) {
    std::string_view view(file);
    auto opened = crypto::aes_gcm_open(key, view.substr(0, crypto::gcm_nonce_bytes), session_associated_data,
                                       view.substr(crypto::gcm_nonce_bytes));
    if (opened) plain = std::move(*opened);
  }
  // Kept exactly when it decrypts, and then untouched.
  check(kept.has_value() == plain.has_value());
  if (kept) check(*kept == file);
  if (authentic) check(kept.has_value());
  // Text exactly when the plaintext is valid UTF-8, and then that plaintext.
  if (got->has_value()) {
    check(plain && **got == *plain && utf8_by_decoding(*plain));
  } else {
    check(!plain || !utf8_by_decoding(*plain));
  }
  check(keys.counted().set == 0 && keys.counted().remove == 0);
  return 0;
}
