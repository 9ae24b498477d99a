/*
 * Exercises loading, validating, saving and hashing of the device record against a fake file
 * system. Most tests put text at path, load a state from dir, and then compare memory, the exact
 * file text and the number of file operations. device_file_text supplies the expected file
 * contents, and its own layout is pinned by a literal in the first test. Switches on the fake make
 * reads, writes or renames fail, which shows what survives a failure. The closing test reaches the
 * same state through the command functions.
 */
#include "device/device_state.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "commands/device.hpp"
#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_opener.hpp"

namespace qalamor::device {
namespace {

using testing::fake_file_system;

// The three names belong together. load is given only dir, so path and temp must match the names
// it builds from it, or put and file would look at a different file.
constexpr const char* dir = "/home/u/.local/share/app";
constexpr const char* path = "/home/u/.local/share/app/device.json";
constexpr const char* temp = "/home/u/.local/share/app/.device.json.4242.tmp";
// Valid, but in mixed case, so is_lower_hex_id rejects it. That lets a test tell an id that was
// kept from a newly made one.
constexpr const char* known_id = "0123456789abcdefABCDEF0123456789";

// Fields not set here keep their defaults, which the expected file text shows as null, "driver"
// and "cash". The JSON called good in the load test spells out the same values and must change
// along with this.
device_settings sample() {
  device_settings s;
  s.receipt_printer = "XP-80";
  s.paper_width_mm = 72;
  s.drawer_pin = drawer_pin_kind::pin2;
  s.sign_out_on_close = true;
  return s;
}

// Both parts go in unescaped, so settings can be any text at all, including null, an array or an
// object with repeated keys.
std::string file_with(const std::string& id, const std::string& settings) {
  return R"({"device_id":")" + id + R"(","settings":)" + settings + "}";
}

bool is_lower_hex_id(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// ASSERT macros need a function returning void, so a failed load is recorded here and a null
// pointer returned; callers check it before use. The state keeps saving through fs, which must
// therefore outlive it.
std::unique_ptr<device_state> must_load(fake_file_system& fs) {
  auto loaded = device_state::load(fs, dir);
  if (!loaded) ADD_FAILURE() << loaded.error();
  return loaded ? std::move(*loaded) : nullptr;
}

TEST(device_file, text_has_two_space_indentation_fixed_order_and_a_final_newline) {
  // Pins the layout byte by byte: an unset printer is written as null instead of being left out,
  // and the width 72 comes out as 72.0.
  EXPECT_EQ(device_file_text("00112233445566778899aabbccddeeff", sample()),
            "{\n"
            "  \"device_id\": \"00112233445566778899aabbccddeeff\",\n"
            "  \"settings\": {\n"
            "    \"receipt_printer\": \"XP-80\",\n"
            "    \"a4_printer\": null,\n"
            "    \"paper_width_mm\": 72.0,\n"
            "    \"print_method\": \"driver\",\n"
            "    \"drawer_pin\": \"pin2\",\n"
            "    \"drawer_kick\": \"cash\",\n"
            "    \"sign_out_on_close\": true\n"
            "  }\n"
            "}\n");
  auto back = read_device_file(device_file_text(known_id, sample()));
  EXPECT_EQ(back.device_id, known_id);
  EXPECT_EQ(back.settings, sample());
}

TEST(device_state, load_keeps_a_usable_id_and_leaves_the_file_alone) {
  // Must parse to exactly what sample() builds, since rows with settings_read compare against it.
  const std::string good =
      R"({"receipt_printer":"XP-80","paper_width_mm":72,"drawer_pin":"pin2","sign_out_on_close":true})";
  const std::string id = known_id;
  struct row {
    std::string id;
    std::string text;
    bool settings_read;  // false: defaults in memory
  };
  // A usable id is enough to keep the file. An unknown top-level key such as "later" is tolerated,
  // even with a repeated key inside it. Within settings one fault drops the whole object: with
  // "extra" present, the good receipt_printer is lost too and memory holds plain defaults.
  const row rows[] = {
      {id, file_with(id, good), true},
      {"ffffffffffffffffffffffffffffffff", file_with("ffffffffffffffffffffffffffffffff", good), true},
      {id, R"({"device_id":")" + id + R"(","later":[1,{"a":1,"a":2}],"settings":)" + good + "}", true},
      {id, R"({"device_id":")" + id + R"("})", false},
      {id, file_with(id, R"({"receipt_printer":"XP-80","extra":1})"), false},
      {id, file_with(id, R"({"receipt_printer":"XP-80","receipt_printer":"XP-58"})"), false},
      {id, file_with(id, R"({"paper_width_mm":"72"})"), false},
      {id, file_with(id, R"({"paper_width_mm":500})"), false},  // refused by the host check
      {id, file_with(id, R"({"receipt_printer":""})"), false},
      {id, file_with(id, R"(null)"), false},
      {id, file_with(id, R"([{"a":1,"a":2}])"), false},
  };
  for (const auto& r : rows) {
    fake_file_system fs;
    fs.put(path, r.text);
    auto state = must_load(fs);
    ASSERT_TRUE(state) << r.text;
    EXPECT_EQ(state->device_id(), r.id) << r.text;
    EXPECT_EQ(*state->settings(), r.settings_read ? sample() : device_settings{}) << r.text;
    EXPECT_EQ(fs.file(path), r.text) << r.text;
    // Refused settings stay on disk as they were; only memory falls back to defaults.
    EXPECT_EQ(fs.count("write") + fs.count("replace") + fs.count("mkdir"), 0u) << r.text;
  }
}

TEST(device_state, load_replaces_a_file_without_a_usable_id) {
  const std::string good_settings = R"({"receipt_printer":"XP-80"})";
  const std::string full_file = file_with(known_id, good_settings);
  // An id counts only as exactly 32 hex digits, so 31 digits, 33 digits, a final g and a leading
  // space all fail. Good settings beside a bad id are dropped with it. A repeated id or settings
  // key, or a byte that is not UTF-8, spoils the file even when the id itself reads well.
  const std::optional<std::string> rows[] = {
      std::nullopt,  // no file
      "",
      "not json",
      "[]",
      full_file.substr(0, full_file.size() / 2),  // cut short
      file_with(std::string(known_id).substr(1), good_settings),
      file_with(std::string(known_id) + "0", good_settings),
      file_with("0123456789abcdefABCDEF012345678g", good_settings),
      file_with(" 123456789abcdefABCDEF0123456789", good_settings),
      R"({"device_id":1234,"settings":{}})",
      R"({"device_id":null,"settings":{}})",
      R"({"settings":{}})",
      // Which of two ids would be the device's? Neither.
      R"({"device_id":")" + std::string(known_id) + R"(","device_id":"ffffffffffffffffffffffffffffffff"})",
      R"({"device_id":")" + std::string(known_id) + R"(","settings":{},"settings":{}})",
      R"({"device_id":")" + std::string(known_id) + "\",\"settings\":{\"a4_printer\":\"\xFF\"}}",
  };
  for (const auto& text : rows) {
    const std::string label = text.value_or("(none)");
    fake_file_system fs;
    // A missing file and an empty one are separate cases: nullopt puts nothing, while "" puts a
    // file of no bytes.
    if (text) fs.put(path, *text);
    auto state = must_load(fs);
    ASSERT_TRUE(state) << label;
    EXPECT_TRUE(is_lower_hex_id(state->device_id())) << label << " -> " << state->device_id();
    EXPECT_EQ(*state->settings(), device_settings{}) << label;
    // The id on disk must be the one in memory, or the next start would come up with a different
    // id.
    EXPECT_EQ(fs.file(path), device_file_text(state->device_id(), device_settings{})) << label;
    // The text goes to the temporary name first and is then renamed over path, so one replace and
    // no leftover mean a single clean pass.
    EXPECT_FALSE(fs.file(temp)) << label;
    EXPECT_EQ(fs.count("replace"), 1u) << label;
  }
  // An unreadable file counts as damaged too.
  fake_file_system fs;
  // The content is good, so only the failed read can explain the new id.
  fs.put(path, full_file);
  fs.read_failure = std::string(path) + ": Permission denied";
  auto state = must_load(fs);
  ASSERT_TRUE(state);
  EXPECT_NE(state->device_id(), known_id);
  // Two new ids are never the same.
  fake_file_system other;
  EXPECT_NE(must_load(other)->device_id(), state->device_id());
}

TEST(device_state, start_up_fails_when_the_new_file_cannot_be_written) {
  fake_file_system fs;
  // With no file present load has to create one, and the write error must come back word for word.
  fs.write_failure = std::string(temp) + ": No space left on device";
  auto loaded = device_state::load(fs, dir);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), std::string(temp) + ": No space left on device");
  EXPECT_TRUE(fs.files().empty());

  fake_file_system locked;
  // Six failures use up the attempts: the error returned is that of the sixth, and the empty file
  // list shows that the temporary file was removed after giving up.
  locked.failing_replaces = 6;
  auto refused = device_state::load(locked, dir);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "rename failed #6");
  EXPECT_TRUE(locked.files().empty());
}

TEST(device_state, set_refuses_a_bad_field_before_touching_anything) {
  struct row {
    device_settings next;
    const char* error;
  };
  // Starts from defaults and changes only what the row names, so nothing else can cause the
  // refusal.
  auto with = [](auto change) {
    device_settings s;
    change(s);
    return s;
  };
  // The values sit just outside the limits, such as 29.9 for the width and 257 characters for a
  // printer name, or hold a control character. The expected error is the bare field name.
  const row rows[] = {
      {with([](device_settings& s) { s.paper_width_mm = 29.9; }), "paper_width_mm"},
      {with([](device_settings& s) { s.receipt_printer = std::string(257, 'p'); }), "receipt_printer"},
      {with([](device_settings& s) { s.receipt_printer = "a\tb"; }), "receipt_printer"},
      {with([](device_settings& s) {
         // C2 85 is the UTF-8 form of the control character U+0085. The literal is split because a
         // hex escape takes in all hex digits that follow, so the b would become part of it.
         s.a4_printer =
             "a\xC2\x85"
             "b";
       }),
       "a4_printer"},
      {with([](device_settings& s) {
         // Two fields are bad here; the printer name is reported, not the width.
         s.a4_printer = "\x01";
         s.paper_width_mm = 200;
       }),
       "a4_printer"},
  };
  for (const auto& r : rows) {
    fake_file_system fs;
    // A valid file makes load write nothing, so a write counted below could only come from set.
    fs.put(path, device_file_text(known_id, sample()));
    auto state = must_load(fs);
    auto done = state->set(r.next);
    ASSERT_FALSE(done) << r.error;
    EXPECT_EQ(done.error(), r.error);
    EXPECT_EQ(*state->settings(), sample());
    EXPECT_EQ(fs.count("write"), 0u);
  }
}

TEST(device_state, set_writes_the_file_then_memory_and_keeps_both_on_failure) {
  fake_file_system fs;
  fs.put(path, device_file_text(known_id, device_settings{}));
  auto state = must_load(fs);

  device_settings next = sample();
  next.paper_width_mm = 110;  // the upper bound is allowed
  ASSERT_TRUE(state->set(next));
  EXPECT_EQ(*state->settings(), next);
  EXPECT_EQ(fs.file(path), device_file_text(known_id, next));
  EXPECT_EQ(must_load(fs)->settings().value(), next);  // what the next start sees

  device_settings later = next;
  // One field differs from next, so a failed save that leaked into memory or the file would show.
  later.drawer_kick = drawer_kick_kind::any;
  fs.write_failure = std::string(temp) + ": Input/output error";
  auto failed = state->set(later);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), std::string(temp) + ": Input/output error");
  EXPECT_EQ(*state->settings(), next);
  EXPECT_EQ(fs.file(path), device_file_text(known_id, next));

  // With writes working again, the next save gets as far as the rename and fails there instead.
  fs.write_failure.reset();
  fs.failing_replaces = 6;
  auto busy = state->set(later);
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error(), "rename failed #6");
  EXPECT_EQ(*state->settings(), next);
  EXPECT_EQ(fs.file(path), device_file_text(known_id, next));
  EXPECT_FALSE(fs.file(temp));
  EXPECT_EQ(state->data_dir(), dir);
}

// Which of the 100 saves comes last is left open; only agreement is checked. Were the file and
// memory not updated as one step, one thread could win on disk and another in memory.
TEST(device_state, concurrent_saves_leave_memory_and_file_in_agreement) {
  fake_file_system fs;
  auto state = must_load(fs);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i) {
        device_settings s;
        s.receipt_printer = "queue-" + std::to_string(t) + "-" + std::to_string(i);
        EXPECT_TRUE(state->set(s));
        (void)state->settings();
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(fs.file(path), device_file_text(state->device_id(), *state->settings()));
}

TEST(device_state, id_hash_is_sha256_of_the_id_text_as_written) {
  fake_file_system fs;
  fs.put(path, file_with(known_id, "{}"));
  auto state = must_load(fs);
  EXPECT_EQ(state->device_id(), known_id);  // capitals kept
  // The hash covers the 32 characters as stored, so lower-casing the id first would give another
  // value.
  EXPECT_EQ(state->id_hash(), "f31865abd809684a189dd3ec31882f9663a3cba9ef72a02a898b317a6db222f9");
}

// ctx is built from the four members above it, so they must come first. It only borrows the state,
// which in turn is destroyed before the fs it saves through.
struct command_world {
  config cfg;
  shell_state shell;
  qalamor::testing::fake_dialogs dialogs;
  qalamor::testing::fake_opener opener;
  commands::context ctx{shell, cfg, dialogs, opener};
  fake_file_system fs;
  std::unique_ptr<device_state> state;

  command_world() {
    // "any" is not the default, so the later set, which leaves the key out, visibly turns it back
    // into "cash".
    fs.put(path, file_with(known_id, R"({"drawer_kick":"any"})"));
    state = must_load(fs);
    ctx.device = state.get();
  }
};

TEST(device_commands, get_set_and_hash_through_the_bodies) {
  command_world w;
  auto got = commands::device_settings_get(w.ctx, json());
  ASSERT_TRUE(got);
  // Compared as ordered JSON: the keys must also come in the record's order.
  EXPECT_EQ(*got, json::parse(R"({"receipt_printer":null,"a4_printer":null,"paper_width_mm":null,)"
                              R"("print_method":"driver","drawer_pin":null,"drawer_kick":"any",)"
                              R"("sign_out_on_close":false})"));

  // Keys left out take their defaults, not the current values.
  auto set = commands::device_settings_set(
      w.ctx, json::parse(R"({"settings":{"receipt_printer":"XP-80","paper_width_mm":110}})"));
  ASSERT_TRUE(set);
  EXPECT_EQ(*set, json(nullptr));
  device_settings want;
  want.receipt_printer = "XP-80";
  want.paper_width_mm = 110;
  EXPECT_EQ(*w.state->settings(), want);
  EXPECT_EQ(commands::device_settings_get(w.ctx, json())->at("drawer_kick"), "cash");

  struct row {
    const char* args;
    std::string error;
  };
  // The \t in the raw string reaches the JSON parser as an escape and becomes a real tab. In the
  // last row both printers are empty and the first is the one reported.
  const row rows[] = {
      {R"({"settings":{"paper_width_mm":29.9}})", "paper_width_mm"},
      {R"({"settings":{"a4_printer":"tab\there"}})", "a4_printer"},
      {R"({"settings":{"receipt_printer":"","a4_printer":""}})", "receipt_printer"},
  };
  for (const auto& r : rows) {
    auto refused = commands::device_settings_set(w.ctx, json::parse(r.args));
    ASSERT_FALSE(refused) << r.args;
    EXPECT_EQ(refused.error(), json(r.error)) << r.args;
  }
  w.fs.write_failure = "disk gone";
  // Empty settings mean all defaults, which differ from want, so a failed save that still changed
  // memory would be caught.
  auto failed = commands::device_settings_set(w.ctx, json::parse(R"({"settings":{}})"));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), json("disk gone"));
  EXPECT_EQ(*w.state->settings(), want);

  auto hash = commands::device_id_hash(w.ctx, json());
  ASSERT_TRUE(hash);
  EXPECT_EQ(*hash, json("f31865abd809684a189dd3ec31882f9663a3cba9ef72a02a898b317a6db222f9"));
}

}  // namespace
}  // namespace qalamor::device
