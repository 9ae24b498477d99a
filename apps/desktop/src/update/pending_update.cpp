/*
 * Runs an update in two steps that share one kept release. A check asks the feed, compares the
 * manifest's version with the running one and keeps a newer release along with its signature. An
 * install takes that release out, downloads the artifact, verifies it against the kept signature
 * and passes the bytes to the installer. The mutex is taken in the public methods, and the private
 * ones count on it being held.
 */
#include "update/pending_update.hpp"

#include <algorithm>

#include "lib/lock.hpp"
#include "update/feed.hpp"

namespace qalamor::update {
namespace {

error check_failed(std::string detail) { return {"check_failed", std::move(detail)}; }
error install_failed(std::string detail) { return {"install_failed", std::move(detail)}; }

// Exactly 64 lowercase hexadecimal digits; uppercase ones are refused.
bool is_device_hash(std::string_view s) {
  return s.size() == 64 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

pending_update::pending_update(const update_config& cfg, std::string current_version, platform::http_client& http,
                               platform::installer& installer)
    : cfg_(cfg), current_version_(std::move(current_version)), http_(http), installer_(installer) {}

// nullopt can also mean that the lock was not obtained, so it does not prove that nothing is kept.
std::optional<offer> pending_update::kept() const {
  auto lock = take_lock(mutex_);
  if (!lock || !kept_) return std::nullopt;
  return offer{kept_->version, kept_->notes};
}

result<std::optional<offer>> pending_update::check(std::string_view device_hash) {
  auto lock = take_lock(mutex_);
  if (!lock) return check_failed("the update state is unavailable");
  return check_locked(device_hash);
}

// The caller must hold mutex_. Errors return without touching kept_; only an answer of "nothing
// newer" or a new release changes it.
result<std::optional<offer>> pending_update::check_locked(std::string_view device_hash) {
  if (!cfg_.key) return check_failed("updates are not configured in this build (no update_public_key)");
  auto current = parse_version(current_version_);
  if (!current) return check_failed("the running version " + current_version_ + " is not major.minor.patch");
  if (!is_device_hash(device_hash)) return check_failed("the device id hash is unavailable");

  platform::http_request request;
  request.url = cfg_.check_url;
  request.headers = {{std::string(device_header), std::string(device_hash)}, {"Accept", "application/json"}};
  request.timeout = cfg_.check_timeout;
  request.max_bytes = manifest_max_bytes;
  request.https_only = cfg_.https_only;
  auto answer = http_.get(request);
  if (!answer) {
    if (answer.error().code == "too_large") {
      return check_failed("the release manifest is larger than " + std::to_string(manifest_max_bytes) + " bytes");
    }
    return check_failed("network: " + answer.error().detail);
  }
  // 204 is the feed's "nothing newer", so an earlier offer is dropped as well.
  if (answer->status == 204) {
    kept_.reset();
    return std::optional<offer>();
  }
  if (answer->status != 200) return check_failed("Update check failed with status: " + std::to_string(answer->status));

  // Reads no further than the version at first, so a fault in an old release's platform entry
  // cannot fail the check. Suffixes do not count: 0.2.0-beta equals a running 0.2.0 and is not
  // offered.
  auto manifest = read_manifest(answer->body);
  if (!manifest) return manifest.error();
  // Never a downgrade, never the same version again; the rest of an old release is no
  // concern of ours.
  if (manifest->number <= *current) {
    kept_.reset();
    return std::optional<offer>();
  }
  auto found = release_of(*manifest, {cfg_.platform, *cfg_.key, cfg_.https_only});
  if (!found) return found.error();
  // Copies the texts before the next line moves the release away.
  offer shown{found->version, found->notes};
  kept_ = std::move(*found);
  return std::optional<offer>(std::move(shown));
}

result<void> pending_update::install() {
  auto lock = take_lock(mutex_);
  if (!lock) return error{"no_update", ""};
  if (!kept_) return error{"no_update", ""};
  // Moving from the value leaves the optional engaged, so it takes the reset to empty it. This
  // happens before the download, and a failure there does not bring the release back.
  release r = std::move(*kept_);
  kept_.reset();
  return install_release(r);
}

result<void> pending_update::install_release(const release& r) {
  if (!cfg_.key) return install_failed("updates are not configured in this build");
  platform::http_request request;
  request.url = r.url;
  request.timeout = download_timeout;
  request.stall_timeout = download_stall_timeout;
  request.max_bytes = artifact_max_bytes;
  request.https_only = cfg_.https_only;
  auto download = http_.get(request);
  if (!download) {
    if (download.error().code == "too_large") {
      return install_failed("the update is larger than " + std::to_string(artifact_max_bytes) + " bytes");
    }
    return install_failed("network: " + download.error().detail);
  }
  if (download->status != 200) {
    return install_failed("Download request failed with status: " + std::to_string(download->status));
  }
  // The order matters: the bytes reach the installer only after both signatures hold and the
  // signed comment names the release's version.
  if (auto verified = minisign::verify(*cfg_.key, r.signature, download->body); !verified) {
    return install_failed("signature: " + verified.error().detail);
  }
  // The comment is covered by the signature now, so this names the release for certain.
  if (!names_version(r.signature.trusted_comment, r.version)) {
    return install_failed("signature: signed for another version than " + r.version);
  }
  if (auto installed = installer_.install(download->body); !installed) {
    const auto& e = installed.error();
    // An installer error without a detail is reported by its code.
    return install_failed(e.detail.empty() ? e.code : e.detail);
  }
  return ok;
}

}  // namespace qalamor::update
