// Arbitrary bytes as the text of "device.json": through the reader, and through start-up on
// an in-memory file system. Nothing may crash; whatever settings come back pass the host's
// own check (or are the defaults), write out and read back unchanged. Nothing is written or
// serialised that the input does not decide.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/fakes/fake_file_system.hpp"
#include "device/device_state.hpp"

namespace {

using namespace qalamor;
using namespace qalamor::device;

[[noreturn]] void die(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::abort();
}

constexpr const char* dir = "/data";
constexpr const char* path = "/data/device.json";

bool lower_hex(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Start-up reads the file with read_device_file and, finding no usable id, writes a new one
// whatever else the text held. That path is checked once per process here, so that the many
// inputs without a usable id cost only their own reading.
void check_new_file() {
  testing::fake_file_system fs;
  fs.put(path, "");
  auto loaded = device_state::load(fs, dir);
  if (!loaded) die("load failed on a working file system");
  device_state& state = **loaded;
  if (!lower_hex(state.device_id())) die("new id is not 32 lowercase hex digits");
  auto settings = state.settings();
  if (!settings || *settings != device_settings{}) die("new file without defaults");
  if (fs.file(path) != device_file_text(state.device_id(), device_settings{})) die("new file text");
  auto back = read_device_file(*fs.file(path));
  if (back.device_id != state.device_id() || back.settings != device_settings{}) die("written file does not read back");
  if (!state.set(*settings)) die("served settings refused");
}

void check_reader(const std::string& text, const device_file_contents& contents) {
  if (contents.device_id && !is_usable_device_id(*contents.device_id)) die("unusable id accepted");
  if (contents.settings && check_settings(*contents.settings)) die("settings read that the host check refuses");
  if (contents.device_id || contents.settings) {
    const std::string id = contents.device_id.value_or(std::string(32, '0'));
    const device_settings settings = contents.settings.value_or(device_settings{});
    auto back = read_device_file(device_file_text(id, settings));
    if (back.device_id != id || back.settings != settings) die("written file does not read back");
  }

  // The same bytes as a bare settings record, as the command receives it.
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) return;
  auto read = read_settings(value);
  if (!read || check_settings(*read)) return;
  auto again = read_settings(json(settings_to_json(*read)));
  if (!again || *again != *read) die("settings do not read back");
}

void check_load(const std::string& text, const device_file_contents& contents) {
  if (!contents.device_id) return;  // a new file, as check_new_file saw
  testing::fake_file_system fs;
  fs.put(path, text);
  auto loaded = device_state::load(fs, dir);
  if (!loaded) die("load failed on a working file system");
  device_state& state = **loaded;
  auto settings = state.settings();
  if (!settings) die("settings unavailable");
  if (state.device_id() != *contents.device_id) die("usable id not kept");
  if (fs.file(path) != text) die("file with a usable id rewritten");
  if (*settings != contents.settings.value_or(device_settings{})) die("settings differ from the file's");
  // What was served can be saved again.
  if (!state.set(*settings)) die("served settings refused");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  static const bool checked = (check_new_file(), true);
  (void)checked;
  const device_file_contents contents = read_device_file(text);
  check_reader(text, contents);
  check_load(text, contents);
  return 0;
}
