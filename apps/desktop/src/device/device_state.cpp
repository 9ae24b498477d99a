#include "device/device_state.hpp"
#include "lib/lock.hpp"

#include <set>
#include <system_error>
#include <vector>

#include "lib/atomic_file.hpp"
#include "lib/crypto.hpp"

namespace qalamor::device {
namespace {

constexpr std::size_t device_id_bytes = 16;

// nlohmann keeps the last of a repeated key without a word; the parser callback sees every
// key, so repeats are caught there and told apart by where they sit.
struct repeat_watch {
  std::vector<std::set<std::string>> open;  // keys seen in each open object
  std::vector<bool> in_settings;            // per open object: inside the "settings" value
  std::string top_key;                      // the top-level key whose value is being read
  bool file_repeat = false;                 // at the top level: which id, which settings?
  bool settings_repeat = false;             // anywhere inside "settings"

  bool on(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: {
        bool inside = !open.empty() && (in_settings.back() || (open.size() == 1 && top_key == "settings"));
        open.emplace_back();
        in_settings.push_back(inside);
        break;
      }
      case json::parse_event_t::object_end:
        if (!open.empty()) {
          open.pop_back();
          in_settings.pop_back();
        }
        break;
      case json::parse_event_t::key:
        if (open.empty() || !parsed.is_string()) break;
        if (open.size() == 1) top_key = parsed.get<std::string>();
        if (!open.back().insert(parsed.get<std::string>()).second) {
          // Deeper down outside "settings" sit only values the host ignores.
          if (in_settings.back()) {
            settings_repeat = true;
          } else if (open.size() == 1) {
            file_repeat = true;
          }
        }
        break;
      default: break;
    }
    return true;
  }
};

result<std::string> new_device_id() {
  auto bytes = crypto::random_bytes(device_id_bytes);
  if (!bytes) return bytes.error();
  return crypto::to_hex(*bytes);
}

}  // namespace

bool is_usable_device_id(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

device_file_contents read_device_file(std::string_view text) {
  repeat_watch watch;
  json::parser_callback_t cb = [&watch](int depth, json::parse_event_t event, json& parsed) {
    return watch.on(depth, event, parsed);
  };
  json doc = json::parse(text, cb, /*allow_exceptions=*/false);
  device_file_contents out;
  if (doc.is_discarded() || !doc.is_object() || watch.file_repeat) return out;

  if (auto id = doc.find("device_id"); id != doc.end() && id->is_string()) {
    const auto& text_id = id->get_ref<const std::string&>();
    if (is_usable_device_id(text_id)) out.device_id = text_id;
  }
  if (auto settings = doc.find("settings"); settings != doc.end() && !watch.settings_repeat) {
    auto read = read_settings(*settings);
    // The host never writes a record its own check refuses: one that does not pass was
    // damaged or edited by hand, and is treated like any other unreadable record.
    if (read && !check_settings(*read)) out.settings = std::move(*read);
  }
  return out;
}

std::string device_file_text(std::string_view device_id, const device_settings& settings) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["device_id"] = device_id;
  doc["settings"] = settings_to_json(settings);
  // The check admits only valid UTF-8, so the replacement never applies to checked input;
  // it keeps a direct caller's bad bytes from throwing.
  return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

device_state::device_state(platform::file_system& files, std::string data_dir, std::string id, device_settings settings)
    : files_(files), data_dir_(std::move(data_dir)), id_(std::move(id)), settings_(std::move(settings)) {}

result<std::unique_ptr<device_state>, std::string> device_state::load(platform::file_system& files,
                                                                      std::string data_dir) {
  device_file_contents contents;
  // A file that cannot be read counts as damaged, the same as a missing one.
  if (auto text = files.read_file(join_path(data_dir, device_file_name)); text && *text) {
    contents = read_device_file(**text);
  }

  if (contents.device_id) {
    return std::unique_ptr<device_state>(new device_state(files, std::move(data_dir), std::move(*contents.device_id),
                                                          contents.settings.value_or(device_settings{})));
  }

  auto id = new_device_id();
  if (!id) return fail(id.error().code + ": " + id.error().detail);
  const device_settings defaults;
  if (auto written =
          write_file_atomically(files, data_dir, std::string(device_file_name), device_file_text(*id, defaults));
      !written) {
    return fail(written.error());
  }
  return std::unique_ptr<device_state>(new device_state(files, std::move(data_dir), std::move(*id), defaults));
}

result<device_settings, std::string> device_state::settings() const {
  auto lock = take_lock(mutex_);
  if (!lock) return fail(std::string("lock"));
  return settings_;
}

result<void, std::string> device_state::set(const device_settings& next) {
  if (auto bad = check_settings(next)) return fail(std::move(*bad));
  auto lock = take_lock(mutex_);
  if (!lock) return fail(std::string("lock"));
  // Under the lock: two saves never interleave, and memory follows the file.
  auto written = write_file_atomically(files_, data_dir_, std::string(device_file_name), device_file_text(id_, next));
  if (!written) return written;
  settings_ = next;
  return ok;
}

std::string device_state::id_hash() const { return crypto::sha256_hex(id_); }

}  // namespace qalamor::device
