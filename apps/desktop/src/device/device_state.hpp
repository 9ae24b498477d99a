#pragma once
// The device's identity and settings: "device.json" in the per-user data directory, read or
// created at start-up and replaced on every save.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "device/device_settings.hpp"
#include "platform/files.hpp"
#include "shared/result.hpp"

namespace qalamor::device {

inline constexpr std::string_view device_file_name = "device.json";

// 32 characters, each 0-9, a-f or A-F (capitals are kept as they are).
bool is_usable_device_id(std::string_view id);

// What a "device.json" text holds for the host.
struct device_file_contents {
  std::optional<std::string> device_id;     // only a usable id
  std::optional<device_settings> settings;  // nothing when missing or unreadable
};

// Damaged JSON, a top level that is not an object, or a repeated top-level key gives no
// id. A key repeated anywhere inside "settings", or a record that fails the reading rules
// or the host check, gives no settings.
device_file_contents read_device_file(std::string_view text);

// {"device_id", "settings"} with two-space indentation, settings keys in their fixed order,
// and a final newline.
std::string device_file_text(std::string_view device_id, const device_settings& settings);

class device_state {
 public:
  // Reads "device.json" from `data_dir`. With a usable id the file is left as it is (and
  // unreadable settings become the defaults in memory only); without one a new id is made
  // and {id, defaults} written. Fails only when that write, or the random source, fails.
  // `files` must outlive the state.
  static result<std::unique_ptr<device_state>, std::string> load(platform::file_system& files, std::string data_dir);

  device_state(const device_state&) = delete;
  device_state& operator=(const device_state&) = delete;

  // A copy taken under the lock; "lock" when the lock cannot be taken.
  result<device_settings, std::string> settings() const;
  // Validates, then writes the file and replaces the settings under the lock. The error is
  // the first failing field's key name, "lock", or the file system's message; on any error
  // the settings in memory are unchanged.
  result<void, std::string> set(const device_settings& next);

  // SHA-256 of the id's UTF-8 bytes, 64 lowercase hexadecimal digits.
  std::string id_hash() const;
  // Fixed for the life of the process.
  const std::string& device_id() const { return id_; }
  const std::string& data_dir() const { return data_dir_; }

 private:
  device_state(platform::file_system& files, std::string data_dir, std::string id, device_settings settings);

  platform::file_system& files_;
  const std::string data_dir_;
  const std::string id_;
  mutable std::mutex mutex_;  // guards settings_ and the file
  device_settings settings_;
};

}  // namespace qalamor::device
