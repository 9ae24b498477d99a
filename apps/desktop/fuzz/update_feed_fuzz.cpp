// Arbitrary bytes as what the update feed sends: a manifest, a signature field's text, a
// public key setting and a version. Nothing may crash; what is accepted keeps its rules.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "update/base64.hpp"
#include "update/manifest.hpp"
#include "update/minisign.hpp"
#include "update/version.hpp"

namespace {

using namespace qalamor::update;

[[noreturn]] void die(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::abort();
}

// The id bytes count up from 1 and the key bytes go 0, 5, 10 and so on. A constant key keeps each
// input reproducible and gives the loop below a known id to compare with.
const minisign::public_key& fixed_key() {
  static const minisign::public_key key = [] {
    minisign::public_key k;
    for (std::size_t i = 0; i < k.id.size(); ++i) k.id[i] = std::uint8_t(i + 1);
    for (std::size_t i = 0; i < k.key.size(); ++i) k.key[i] = std::uint8_t(i * 5);
    return k;
  }();
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The same text is parsed under both settings, so one input tests the lax and the strict scheme
  // rule.
  for (bool https_only : {false, true}) {
    auto r = parse_manifest(text, {"linux-x86_64", fixed_key(), https_only});
    if (!r) {
      // rfind with position 0 is a starts-with test, so the detail must begin with the prefix, not
      // merely contain it.
      if (r.error().code != "check_failed" || r.error().detail.rfind("manifest: ", 0) != 0) die("unexpected error");
      continue;
    }
    if (!parse_version(r->version)) die("accepted a version that does not parse");
    if (r->signature.id != fixed_key().id) die("accepted another key id");
    if (!names_version(r->signature.trusted_comment, r->version)) die("accepted a signature for another version");
    if (r->url.rfind("https://", 0) != 0 && (https_only || r->url.rfind("http://", 0) != 0)) {
      die("accepted an artifact scheme it must refuse");
    }
    (void)minisign::verify(fixed_key(), r->signature, text);
  }

  // Encoding must give back the exact input, so each value has one accepted spelling. "QR=="
  // carries stray low bits: if it decoded to "A", it would encode as "QQ==" and stop the run.
  if (auto decoded = base64_decode(text)) {
    if (base64_encode(*decoded) != text) die("base64 is not canonical");
    (void)minisign::parse_public_key(*decoded);
  }
  // The input serves as both signature and message. The verdict is ignored, as only a crash
  // matters here.
  if (auto sig = minisign::parse_signature(text)) (void)minisign::verify(fixed_key(), *sig, text);
  (void)minisign::parse_public_key(text);
  if (auto v = parse_version(text); v && !(*v == *v)) die("version not equal to itself");
  return 0;
}
