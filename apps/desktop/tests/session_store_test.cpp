/*
 * Pins down how the session store keeps one text in an encrypted file while the key lives apart in
 * a keystore, with fakes for both. A save gets or makes the key, seals the text under a fresh
 * nonce and replaces the file; a read asks for the key only when there is a file to open. Much of
 * it is about the file's fate: one that does not authenticate is deleted and reads as nothing
 * stored, while a keystore or disk failure is an error and leaves it in place. The final tests
 * reach the same store through the session commands.
 */
#include "secure/session_store.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "commands/session.hpp"
#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_key_provider.hpp"
#include "fakes/fake_opener.hpp"
#include "fakes/fake_session_files.hpp"
#include "lib/crypto.hpp"

using qalamor::json;
using qalamor::secure::session_store;
using qalamor::testing::fake_key_provider;
using qalamor::testing::fake_session_files;
namespace crypto = qalamor::crypto;

namespace {

const std::string data_dir = "/home/u/.local/share/com.velmar.qalamor.desktop";
// The store is given only the directory. This is the name it has to choose inside it, and the
// tests look there directly.
const std::string session_path = data_dir + "/session.bin";

// Takes numbers so that a zero may sit in the middle; a literal with a NUL inside would be cut
// there when turned into a std::string.
std::string bytes_of(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Repeats a whole piece, which the count-and-char constructor cannot do for a character of several
// bytes: 8192 times a two-byte letter is 16384 bytes.
std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A session file made by hand, as a foreign or older writer would.
std::string seal(std::string_view key, std::string_view plain,
                 std::string_view aad = qalamor::secure::session_associated_data) {
  // The nonce goes in front, because the store takes the first 12 bytes of the file as the nonce
  // and the rest as ciphertext and tag.
  std::string nonce = *crypto::random_bytes(crypto::gcm_nonce_bytes);
  auto sealed = crypto::aes_gcm_seal(key, nonce, aad, plain);
  // EXPECT, because ASSERT returns without a value and so does not compile in a function that
  // returns a string.
  EXPECT_TRUE(sealed);
  return nonce + *sealed;
}

// The store works on the two fakes above it, so they are declared first and outlive it. Changing a
// fake in the middle of a test changes what the store meets next.
struct session_fixture : ::testing::Test {
  fake_session_files files;
  fake_key_provider keys;
  session_store store{files, data_dir, keys};

  std::optional<std::string> file() const { return files.file(session_path); }
  std::string key() const { return keys.secret().value_or(""); }

  // A failed ASSERT leaves only this helper; the calling test carries on and fails at its own
  // checks.
  void save(std::string_view text) {
    auto saved = store.set(text);
    ASSERT_TRUE(saved) << saved.error();
  }
  // The stored text; "<null>" when nothing is stored, "<error: …>" on failure.
  std::string read() {
    // Two layers: the outer result says whether the read worked, the inner optional whether
    // anything was stored.
    auto got = store.get();
    if (!got) return "<error: " + got.error() + ">";
    return got->has_value() ? **got : "<null>";
  }
};

TEST_F(session_fixture, each_text_comes_back_from_a_nonce_ciphertext_tag_file) {
  const std::string texts[] = {
      "",
      "a",
      R"({"access_token":"eyJ","refresh_token":"r","user":{"name":"سلمى"}})",
      bytes_of({'a', 0, 'b'}),   // a NUL inside the text is still text
      "\xF0\x9F\x94\x91 مفتاح",  // four-byte characters
      std::string(16384, 'x'),   // the limit itself
      repeat("ب", 8192),         // 16384 bytes in two-byte characters
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(std::to_string(text.size()) + " bytes");
    save(text);
    auto bytes = file();
    ASSERT_TRUE(bytes);
    // A 12-byte nonce, a ciphertext exactly as long as the text, since GCM does not pad, and a
    // 16-byte tag. "a" gives 12 + 1 + 16 = 29 bytes.
    ASSERT_EQ(bytes->size(), 12 + text.size() + 16);
    // Readable by anyone with the key and the associated data, and by nothing else.
    std::string_view view(*bytes);
    // Opened without the store, and with the associated data written out instead of taken from its
    // constant. Changing the layout or the constant would make files already saved unreadable, so
    // it has to fail here.
    auto opened = crypto::aes_gcm_open(key(), view.substr(0, 12), "qalamor-session-v1", view.substr(12));
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, text);
    EXPECT_EQ(read(), text);
    EXPECT_EQ(read(), text) << "reading does not consume the session";
  }
}

// 12 + 0 + 16 = 28 is the smallest valid file. An empty text was stored on purpose and must stay
// distinct from nothing stored.
TEST_F(session_fixture, the_empty_text_is_a_28_byte_file_and_reads_as_empty_not_null) {
  save("");
  ASSERT_TRUE(file());
  EXPECT_EQ(file()->size(), 28u);
  auto got = store.get();
  ASSERT_TRUE(got);
  ASSERT_TRUE(got->has_value());
  EXPECT_EQ(**got, "");
}

// The limit counts bytes, not characters: 8192 two-byte letters plus "a" are only 8193 characters
// but 16385 bytes, one too many.
TEST_F(session_fixture, a_value_over_the_limit_fails_before_anything_is_touched) {
  save("old");
  const auto before = *file();
  // The counters are noted after the first save, so equal numbers later prove that the size is
  // checked before the file or the keystore is used.
  const int file_calls = files.calls();
  const auto key_calls = keys.counted();
  for (const auto& value : {std::string(16385, 'x'), repeat("ب", 8192) + "a", std::string(1 << 20, 'x')}) {
    auto saved = store.set(value);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "too_large");
  }
  EXPECT_EQ(files.calls(), file_calls);
  EXPECT_EQ(keys.counted().get, key_calls.get);
  EXPECT_EQ(keys.counted().set, key_calls.set);
  EXPECT_EQ(*file(), before);
  EXPECT_EQ(read(), "old");
}

TEST_F(session_fixture, the_first_save_makes_a_key_and_later_saves_reuse_it) {
  EXPECT_EQ(read(), "<null>");
  EXPECT_EQ(keys.counted().get, 0) << "no file: the key is not even asked for";
  // This save raises the count of stored keys to 1, and it must still be 1 after a second save, a
  // clear and a third save.
  save("one");
  ASSERT_EQ(keys.counted().set, 1);
  const std::string first = key();
  EXPECT_EQ(first.size(), 32u);
  save("two");
  ASSERT_TRUE(store.clear());
  save("three");  // clear keeps the key
  EXPECT_EQ(keys.counted().set, 1);
  EXPECT_EQ(key(), first);
  EXPECT_EQ(keys.counted().remove, 0) << "the store never deletes the key";
  EXPECT_EQ(read(), "three");
}

// Using one nonce twice under the same key breaks GCM, so each save needs a new one even when the
// text has not changed.
TEST_F(session_fixture, two_saves_of_one_text_differ) {
  save("same");
  const auto first = *file();
  save("same");
  const auto second = *file();
  EXPECT_NE(first.substr(0, 12), second.substr(0, 12)) << "fresh nonce";
  EXPECT_NE(first, second);
  EXPECT_EQ(read(), "same");
}

TEST_F(session_fixture, a_lost_credential_deletes_the_file_and_the_next_save_makes_a_new_key) {
  save("signed in");
  const std::string old_key = key();
  // Stands for a credential that vanished from the keystore. The file can then no longer be
  // opened, so the read deletes it and answers null instead of an error, and the next save starts
  // over.
  ASSERT_TRUE(keys.remove());
  EXPECT_EQ(read(), "<null>");
  EXPECT_FALSE(file());
  save("signed in again");
  EXPECT_EQ(key().size(), 32u);
  EXPECT_NE(key(), old_key);
  EXPECT_EQ(read(), "signed in again");
}

// Only 32 bytes count as a key. The lengths include both neighbours, 31 and 33, and the empty
// secret.
TEST(session_store, a_secret_of_another_length_counts_as_no_key) {
  for (std::size_t length : {0, 1, 16, 31, 33, 64}) {
    SCOPED_TRACE(std::to_string(length) + "-byte secret");
    fake_session_files files;
    fake_key_provider keys;
    session_store store(files, data_dir, keys);
    ASSERT_TRUE(store.set("kept"));
    // Swapped in after a save, because without a file the read would answer null before looking at
    // the key.
    keys.put(std::string(length, '\x07'));
    auto got = store.get();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->has_value());
    EXPECT_FALSE(files.file(session_path)) << "a file without its key is deleted";
    // A save replaces the unusable secret with a proper key.
    ASSERT_TRUE(store.set("fresh"));
    EXPECT_EQ(keys.secret()->size(), 32u);
    got = store.get();
    ASSERT_TRUE(got && got->has_value());
    EXPECT_EQ(**got, "fresh");
  }
}

// The 31 bytes are 12 of nonce, 3 of ciphertext and 16 of tag, so the offsets cover all three
// parts. The masks flip the lowest bit, the highest bit and the whole byte.
TEST_F(session_fixture, flipping_any_byte_of_the_file_discards_it) {
  save("abc");
  const auto original = *file();
  ASSERT_EQ(original.size(), 31u);
  for (std::size_t offset = 0; offset < original.size(); ++offset) {
    for (unsigned char mask : {0x01, 0x80, 0xFF}) {
      SCOPED_TRACE("offset " + std::to_string(offset) + " mask " + std::to_string(mask));
      auto damaged = original;
      damaged[offset] = static_cast<char>(damaged[offset] ^ mask);
      // Put back on each pass, since the read before it deleted the file.
      files.put(session_path, damaged);
      EXPECT_EQ(read(), "<null>");
      EXPECT_FALSE(file());
    }
  }
  files.put(session_path, original);
  EXPECT_EQ(read(), "abc") << "the key itself was never harmed";
}

// 12 + 5 + 16 = 33 bytes. The cut to 27 is one below the smallest valid size; the cut to 28 is
// long enough to be tried and has to fail on its tag. Dropping the first byte shifts the nonce and
// everything after it.
TEST_F(session_fixture, truncated_or_extended_files_are_discarded) {
  save("hello");
  const auto original = *file();  // 33 bytes
  const std::string damaged[] = {
      "",
      original.substr(0, 1),
      original.substr(0, 12),
      original.substr(0, 27),
      original.substr(0, 28),
      original.substr(0, 32),
      original.substr(1),
      original + "x",
      original + original,
  };
  for (const auto& bytes : damaged) {
    SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
    files.put(session_path, bytes);
    EXPECT_EQ(read(), "<null>");
    EXPECT_FALSE(file());
  }
}

// The first three are properly sealed, but under another key or other associated data, so only
// authentication can tell them from the store's own. The last is long enough to be tried and
// carries no valid tag.
TEST_F(session_fixture, foreign_files_are_discarded) {
  save("mine");
  const std::string other_key(32, '\x42');
  const std::string foreign[] = {
      seal(other_key, "someone else's"),
      seal(key(), "other format", "qalamor-session-v2"),
      seal(key(), "no associated data", ""),
      std::string(64, '\0'),
  };
  for (const auto& bytes : foreign) {
    files.put(session_path, bytes);
    EXPECT_EQ(read(), "<null>");
    EXPECT_FALSE(file());
  }
}

// The tag proves the file was sealed with the store's key, so unlike a damaged file it is kept,
// even though its content cannot be returned as text.
TEST_F(session_fixture, authentic_plaintext_that_is_not_utf8_reads_as_null_and_the_file_stays) {
  save("x");
  struct row {
    std::string plain;
    bool text;
  };
  // The rows sit on both sides of the UTF-8 limits: ED 9F BF is U+D7FF and allowed, ED A0 80 would
  // be U+D800 and is not; F4 8F BF BF is the last code point, F4 90 80 80 lies just above it. One
  // literal is split before its "b" because a \x escape takes in every hex digit that follows.
  const row rows[] = {
      {"\x7F", true},
      {"\xC2\x80", true},
      {"\xDF\xBF", true},
      {"\xE0\xA0\x80", true},
      {"\xED\x9F\xBF", true},  // last before the surrogates
      {"\xEE\x80\x80", true},
      {"\xF0\x90\x80\x80", true},
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
      {"\x80", false},             // lone continuation byte
      {"a\xBF"
       "b",
       false},
      {"\xC0\xAF", false},  // overlong "/"
      {"\xC1\xBF", false},
      {"\xE0\x80\xAF", false},
      {"\xF0\x80\x80\xAF", false},
      {"\xED\xA0\x80", false},  // a UTF-16 surrogate
      {"\xED\xBF\xBF", false},
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xF8\x88\x80\x80\x80", false},
      {"\xFF", false},
      {"\xFE\xFF", false},
      {"\xD8", false},  // cut after the first byte
      {"\xE2\x82", false},
      {"\xF0\x9F\x94", false},
      {"\xE2\x28\xA1", false},  // a bad continuation
      {"ok \xD8\xA8 then \xD8", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(crypto::to_hex(r.plain));
    // Sealed with the store's own key and associated data, so it passes authentication and only
    // the text check is left to reject it.
    const auto bytes = seal(key(), r.plain);
    files.put(session_path, bytes);
    EXPECT_EQ(read(), r.text ? r.plain : "<null>");
    EXPECT_EQ(file(), bytes) << "an authentic file is never deleted";
  }
}

// With no file the keystore is never reached, so its failure stays invisible. Once a file exists
// the same failure becomes an error, because null would tell the caller that there is no session.
TEST_F(session_fixture, a_keystore_failure_on_get_matters_only_when_a_file_exists) {
  keys.get_failure = "Cannot autolaunch D-Bus without X11 $DISPLAY";
  EXPECT_EQ(read(), "<null>");
  EXPECT_EQ(keys.counted().get, 0);

  // Lifted for a moment, since the save needs the keystore itself.
  keys.get_failure.reset();
  save("kept");
  const auto before = *file();
  keys.get_failure = "Cannot autolaunch D-Bus without X11 $DISPLAY";
  EXPECT_EQ(read(), "<error: keystore: Cannot autolaunch D-Bus without X11 $DISPLAY>");
  EXPECT_EQ(file(), before) << "a failure to reach the key says nothing about the file";
  // Even a file too short to be valid waits until the key can be asked for.
  files.put(session_path, "short");
  EXPECT_EQ(read(), "<error: keystore: Cannot autolaunch D-Bus without X11 $DISPLAY>");
  EXPECT_EQ(file(), "short");
}

TEST(session_store, a_keystore_failure_on_set_leaves_the_old_file) {
  struct row {
    const char* name;
    bool key_lost;  // the stored key went away, so set has to make one
    // A pointer to member, so that each row can name the failure to switch on in its own fake.
    std::optional<std::string> fake_key_provider::*failure;
  };
  const row rows[] = {
      {"lookup fails", false, &fake_key_provider::get_failure},
      {"storing a new key fails", true, &fake_key_provider::set_failure},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    fake_session_files files;
    fake_key_provider keys;
    session_store store(files, data_dir, keys);
    ASSERT_TRUE(store.set("old"));
    const auto before = *files.file(session_path);
    // The lookup now succeeds but finds nothing, which sends set on to store a new key. With the
    // old key in place it would be reused and the failing step never reached.
    if (r.key_lost) keys.put(std::nullopt);
    keys.*r.failure = "The collection is locked";
    auto saved = store.set("new");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "keystore: The collection is locked");
    EXPECT_EQ(files.file(session_path), before);
  }
}

// The three steps that can fail on disk. A failed read must be an error and not pass for a missing
// file, and a failed write or rename must leave the previous session whole.
TEST(session_store, file_failures_are_io_errors_and_keep_the_old_file) {
  struct row {
    const char* name;
    std::optional<std::string> fake_session_files::*failure;
    bool on_get;  // else on set
  };
  const row rows[] = {
      {"reading", &fake_session_files::read_failure, true},
      {"writing the temporary file", &fake_session_files::write_failure, false},
      {"renaming it over the file", &fake_session_files::replace_failure, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    fake_session_files files;
    fake_key_provider keys;
    session_store store(files, data_dir, keys);
    ASSERT_TRUE(store.set("old"));
    const auto before = *files.file(session_path);
    // Switched on only after "old" is saved, so there is a file to lose.
    files.*r.failure = "Permission denied";
    std::string message;
    if (r.on_get) {
      auto got = store.get();
      ASSERT_FALSE(got);
      message = got.error();
    } else {
      auto saved = store.set("new");
      ASSERT_FALSE(saved);
      message = saved.error();
    }
    // rfind with position 0 matches only at the start. The prefix and the cause are fixed; the
    // words between them are not.
    EXPECT_EQ(message.rfind("io: ", 0), 0u) << message;
    EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    EXPECT_EQ(files.file(session_path), before);
    // With the failure gone, reading "old" shows that the key still fits the file, which equal
    // bytes alone would not.
    files.*r.failure = std::nullopt;
    auto got = store.get();
    ASSERT_TRUE(got && got->has_value());
    EXPECT_EQ(**got, "old");
  }
}

TEST_F(session_fixture, clear_removes_the_file_and_a_missing_file_is_success) {
  save("x");
  ASSERT_TRUE(store.clear());
  EXPECT_FALSE(file());
  EXPECT_TRUE(store.clear());
  EXPECT_EQ(read(), "<null>");

  save("x");
  files.remove_failure = "Read-only file system";
  auto cleared = store.clear();
  ASSERT_FALSE(cleared);
  EXPECT_EQ(cleared.error(), "io: Read-only file system");
  store.clear_quietly();  // the exit path swallows it
  // Still there: clear_quietly hides the failure but does not turn it into a success.
  EXPECT_TRUE(file());
  files.remove_failure.reset();
  store.clear_quietly();
  EXPECT_FALSE(file());
}

TEST_F(session_fixture, concurrent_saves_and_reads_never_fail_or_mix) {
  // Without the store's lock, two first saves would each make a key, and two saves would
  // fight over one temporary file.
  constexpr int threads = 8, rounds = 40;
  // Filled before the threads start and only read by them, so it needs no lock.
  std::set<std::string> written;
  for (int t = 0; t < threads; ++t) written.insert("session of thread " + std::to_string(t));
  // One list per thread, so that the threads can note problems without sharing a container.
  std::vector<std::string> problems[threads];
  {
    // The inner scope ends the pool, and a jthread joins when destroyed, so the threads are done
    // before the lists are read.
    std::vector<std::jthread> pool;
    for (int t = 0; t < threads; ++t) {
      // t is captured by value because the loop goes on changing it while the threads run.
      pool.emplace_back([&, t] {
        const std::string mine = "session of thread " + std::to_string(t);
        for (int i = 0; i < rounds; ++i) {
          if (auto saved = store.set(mine); !saved) problems[t].push_back("set: " + saved.error());
          // Another thread's text is a fair answer. Null is not, since this thread has already
          // saved and none of them clears.
          auto got = store.get();
          if (!got) {
            problems[t].push_back("get: " + got.error());
          } else if (!got->has_value() || !written.count(**got)) {
            problems[t].push_back("get returned something never written");
          }
        }
      });
    }
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  for (const auto& p : problems) EXPECT_TRUE(p.empty()) << p.front();
  EXPECT_EQ(keys.counted().set, 1) << "one key for every save";
  EXPECT_EQ(files.all().size(), 1u) << "no temporary file left behind";
}

// The command bodies hand the store's texts to the UI unchanged.
struct session_commands : session_fixture {
  qalamor::config cfg;
  qalamor::shell_state shell{};
  qalamor::testing::fake_dialogs dialogs;
  qalamor::testing::fake_opener opener;
  qalamor::commands::context ctx{shell, cfg, dialogs, opener};
  // The session is a plain pointer on the context, set before each test; the commands must also
  // cope with it being null.
  void SetUp() override { ctx.session = &store; }
};

TEST_F(session_commands, get_set_and_clear_answer_text_null_or_a_text_error) {
  using namespace qalamor::commands;
  const json none = json::object();
  auto got = secure_session_get(ctx, none);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->is_null());

  // The value is a string that happens to hold JSON. It comes back as that same string, not parsed
  // into an object.
  auto saved = secure_session_set(ctx, {{"value", "{\"token\":\"t\"}"}});
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->is_null());
  got = secure_session_get(ctx, none);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, json("{\"token\":\"t\"}"));

  saved = secure_session_set(ctx, {{"value", ""}});
  ASSERT_TRUE(saved);
  EXPECT_EQ(*secure_session_get(ctx, none), json("")) << "empty text, not null";

  saved = secure_session_set(ctx, {{"value", std::string(16385, 'x')}});
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), json("too_large"));

  // The refused save above left the empty text in place, so there is a file and the failing key
  // lookup matters.
  keys.get_failure = "no bus";
  got = secure_session_get(ctx, none);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), json("keystore: no bus"));
  keys.get_failure.reset();

  auto cleared = secure_session_clear(ctx, none);
  ASSERT_TRUE(cleared);
  EXPECT_TRUE(cleared->is_null());
  EXPECT_TRUE(secure_session_get(ctx, none)->is_null());
}

TEST_F(session_commands, a_missing_store_or_value_is_an_error_not_a_crash) {
  using namespace qalamor::commands;
  // The store is still present here, so these two errors come from the argument: first a number,
  // then no value at all.
  EXPECT_FALSE(secure_session_set(ctx, {{"value", 5}}));
  EXPECT_FALSE(secure_session_set(ctx, json::object()));
  // From here on the arguments are fine and the store is what is missing.
  ctx.session = nullptr;
  EXPECT_FALSE(secure_session_get(ctx, json::object()));
  EXPECT_FALSE(secure_session_set(ctx, {{"value", "x"}}));
  EXPECT_FALSE(secure_session_clear(ctx, json::object()));
}

}  // namespace
