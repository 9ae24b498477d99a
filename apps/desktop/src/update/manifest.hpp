#pragma once
// The feed's release manifest (HTTP 200 from the check):
//   {"version": "0.2.0", "notes": "...", "pub_date": "2026-01-31T12:00:00Z",
//    "platforms": {"linux-x86_64": {"url": "https://...", "signature": "<base64 of the .minisig text>"}}}
// Other keys are ignored. The signature is checked here only for its form and key id;
// the artifact's bytes are verified against it at install.
#include <string>
#include <string_view>

#include "lib/json.hpp"
#include "shared/result.hpp"
#include "update/minisign.hpp"
#include "update/version.hpp"

namespace qalamor::update {

struct release {
  std::string version;  // as the feed wrote it, without surrounding spaces
  update::version number;
  std::string notes;     // empty when absent
  std::string pub_date;  // empty when absent
  std::string url;       // the artifact's, normalised
  minisign::signature signature;
};

struct manifest_rules {
  std::string_view platform;  // "linux-x86_64"
  const minisign::public_key& key;
  bool https_only;  // the feed is https: so must the artifact be
};

// A manifest read as far as its version, which decides whether the rest matters.
struct manifest {
  json doc;
  std::string version;  // as the feed wrote it, without surrounding spaces
  update::version number;
};

// Errors have code "check_failed" and a detail beginning "manifest: ".
result<manifest> read_manifest(std::string_view text);
// The notes, date and this build's entry, checked against the rules.
result<release> release_of(const manifest& m, const manifest_rules& rules);
// Both in one.
result<release> parse_manifest(std::string_view text, const manifest_rules& rules);

// Releases are signed with "version:<version>" among the words of the trusted comment, so
// that an older signed artifact cannot be offered under a newer version.
bool names_version(std::string_view trusted_comment, std::string_view version);

}  // namespace qalamor::update
