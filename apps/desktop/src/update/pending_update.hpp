#pragma once
// PendingUpdate: the release found by the last check, kept until an install takes it, and
// the one lock that keeps checks and installs from interleaving.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "lib/config.hpp"
#include "platform/http_client.hpp"
#include "platform/installer.hpp"
#include "shared/result.hpp"
#include "update/manifest.hpp"

namespace qalamor::update {

struct offer {
  std::string version;
  std::string notes;
};

// Error codes are the UpdateError codes: "check_failed", "no_update", "install_failed".
class pending_update {
 public:
  // `cfg`, `http` and `installer` must outlive the state.
  pending_update(const update_config& cfg, std::string current_version, platform::http_client& http,
                 platform::installer& installer);

  pending_update(const pending_update&) = delete;
  pending_update& operator=(const pending_update&) = delete;

  // Asks the feed. nullopt (and nothing kept) when the feed has nothing newer than the
  // running version; else the release is kept, replacing any earlier one. On failure the
  // kept release is left as it was.
  result<std::optional<offer>> check(std::string_view device_hash);
  // Takes the kept release (whatever the outcome, a retry needs a new check), downloads it,
  // verifies it and hands it to the installer, which does not come back on success.
  result<void> install();

  std::optional<offer> kept() const;

 private:
  result<std::optional<offer>> check_locked(std::string_view device_hash);
  result<void> install_release(const release& r);

  const update_config& cfg_;
  const std::string current_version_;
  platform::http_client& http_;
  platform::installer& installer_;
  mutable std::mutex mutex_;  // held for a whole check or install
  std::optional<release> kept_;
};

}  // namespace qalamor::update
