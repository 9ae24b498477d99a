/*
 * Checks what the updater accepts when it looks for a release: the feed address it builds, the
 * version word in a signature's trusted comment, and the manifest that describes the download. The
 * manifest tests start from a good document, spoil one thing and expect the refusal to name it.
 * Their signatures come from the real minisign program, made by a signer whose public key the
 * parser is given and by a stranger whose key it does not know. Without minisign those tests are
 * skipped, while the feed tests still run.
 */
#include "update/manifest.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "lib/json.hpp"
#include "support/minisign_cli.hpp"
#include "update/base64.hpp"
#include "update/feed.hpp"

namespace qalamor::update {
namespace {

using testing::minisign_cli;

TEST(update_feed, fills_the_feed_path_with_safe_fields_only) {
  EXPECT_EQ(feed_url("https://updates.example/base", "linux", "x86_64", "0.1.0"),
            "https://updates.example/base/dl/update/stable/linux/x86_64/0.1.0");
  // Each tuple has one field that would change the address: a slash or ".." moves the path, an
  // empty field drops a segment, and "?" starts a query.
  for (auto [target, arch, version] : {std::tuple{"linux", "x86_64", "../0.1.0"}, std::tuple{"", "x86_64", "0.1.0"},
                                       std::tuple{"linux", "x86/64", "0.1.0"}, std::tuple{"..", "x86_64", "0.1.0"},
                                       std::tuple{"linux", "x86_64", "0.1.0?x=1"}}) {
    EXPECT_FALSE(feed_url("https://u.example", target, arch, version)) << target << " " << arch << " " << version;
  }
  EXPECT_EQ(platform_key("linux", "x86_64"), "linux-x86_64");
}

// The word has to match as a whole, with a space or a tab as separator. "version:0.2.00" begins
// with the wanted word and "xversion:0.2.0" ends with it, so a plain substring search would accept
// both.
TEST(update_feed, finds_the_version_word_in_the_trusted_comment) {
  EXPECT_TRUE(names_version("version:0.2.0", "0.2.0"));
  EXPECT_TRUE(names_version("timestamp:1\tversion:0.2.0 target:linux-x86_64", "0.2.0"));
  EXPECT_FALSE(names_version("version:0.2.00", "0.2.0"));
  EXPECT_FALSE(names_version("xversion:0.2.0", "0.2.0"));
  EXPECT_FALSE(names_version("timestamp:1\tfile:qalamor-desktop\thashed", "0.2.0"));
}

class update_manifest : public ::testing::Test {
 protected:
  // The key pairs are made once for the suite, as each one runs an external program. Without
  // minisign there is no key text to parse, so this returns before the dereference below.
  static void SetUpTestSuite() {
    if (!minisign_cli::available()) return;
    signer = std::make_unique<minisign_cli>();
    stranger = std::make_unique<minisign_cli>();
    key = *minisign::parse_public_key(signer->public_key_text());
  }
  static void TearDownTestSuite() {
    // Destroys the objects here, and their temporary directories with them, instead of at program
    // exit.
    signer.reset();
    stranger.reset();
  }
  // The skip has to be repeated for each test, because the tests would otherwise use signers that
  // were never made.
  void SetUp() override {
    if (!minisign_cli::available()) GTEST_SKIP() << "minisign is not installed";
  }

  // The trusted comment follows the version argument, so manifest("1.2") is consistent in itself
  // and fails only for its version. The signed data is a fixed word: the parser gets no program to
  // check, only the signature's text.
  static json manifest(const std::string& version = "0.2.0") {
    return {{"version", version},
            {"notes", "إصلاحات في الطباعة"},
            {"pub_date", "2026-01-31T12:00:00Z"},
            {"platforms",
             {{"linux-x86_64",
               {{"url", "https://dl.example/qalamor-0.2.0"},
                {"signature", base64_encode(signer->sign("program", "version:" + version))}}}}}};
  }

  // Goes through text, as a downloaded manifest would, with the signer's key as the expected one.
  static result<release> parse(const json& doc, bool https_only = false) {
    return parse_manifest(doc.dump(), {"linux-x86_64", key, https_only});
  }

  static inline std::unique_ptr<minisign_cli> signer, stranger;
  static inline minisign::public_key key;
};

TEST_F(update_manifest, reads_a_release) {
  auto r = parse(manifest());
  ASSERT_TRUE(r) << r.error().detail;
  EXPECT_EQ(r->version, "0.2.0");
  EXPECT_EQ(r->number, (version{0, 2, 0}));
  EXPECT_EQ(r->notes, "إصلاحات في الطباعة");
  EXPECT_EQ(r->pub_date, "2026-01-31T12:00:00Z");
  EXPECT_EQ(r->url, "https://dl.example/qalamor-0.2.0");
  EXPECT_EQ(r->signature.id, key.id);

  // Notes and date may be absent, and an unknown member is ignored, so a feed can add fields
  // without breaking this parser.
  json bare = manifest();
  bare.erase("notes");
  bare.erase("pub_date");
  bare["extra"] = {{"ignored", true}};
  auto minimal = parse(bare);
  ASSERT_TRUE(minimal) << minimal.error().detail;
  EXPECT_EQ(minimal->notes, "");
}

TEST_F(update_manifest, refuses_unusable_manifests_at_check_time) {
  // Takes the document by value, so each row spoils its own copy.
  auto entry = [](json doc, const char* key_name, json value) {
    doc["platforms"]["linux-x86_64"][key_name] = std::move(value);
    return doc;
  };
  json no_platform = manifest();
  // A complete entry under another platform's name, so that only the lookup can fail.
  no_platform["platforms"] = {{"windows-x86_64", manifest()["platforms"]["linux-x86_64"]}};
  json no_url = manifest();
  no_url["platforms"]["linux-x86_64"].erase("url");
  // A valid signature for the right version, but from a key the parser was not given.
  const std::string other_key_sig = base64_encode(stranger->sign("program", "version:0.2.0"));
  // The right key but an older version in the comment: without that check, an old signed release
  // could be offered under a new number.
  const std::string old_release_sig = base64_encode(signer->sign("program", "version:0.1.5"));

  struct row {
    const char* what;
    json doc;
    // A part of the message, searched for after the prefix, so the words around it may change.
    std::string want;
    bool https_only = false;
  };
  const row rows[] = {
      {"not an object", json::array(), "not a JSON object"},
      {"no version", json{{"platforms", manifest()["platforms"]}}, "version is missing"},
      {"a path for a version", manifest("../../x"), "version is not major.minor.patch"},
      {"a short version", manifest("1.2"), "version is not major.minor.patch"},
      {"notes not a text",
       [] {
         auto d = manifest();
         d["notes"] = 5;
         return d;
       }(),
       "notes is not a text"},
      {"no platforms",
       [] {
         auto d = manifest();
         d.erase("platforms");
         return d;
       }(),
       "platforms is missing"},
      {"no entry for this build", no_platform, "no entry for linux-x86_64"},
      {"no url", no_url, "the url is missing"},
      {"a file url", entry(manifest(), "url", "file:///usr/bin/qalamor-desktop"), "must be http or https"},
      {"an ftp url", entry(manifest(), "url", "ftp://dl.example/x"), "must be http or https"},
      {"a relative url", entry(manifest(), "url", "../../qalamor"), "not an absolute URL"},
      {"credentials", entry(manifest(), "url", "https://u:p@dl.example/x"), "no user name or password"},
      {"http from an https feed", entry(manifest(), "url", "http://dl.example/x"), "must be https", true},
      {"no signature", entry(manifest(), "signature", nullptr), "the signature is missing"},
      {"not base64", entry(manifest(), "signature", "not base64!"), "the signature is not base64"},
      {"not a minisig", entry(manifest(), "signature", base64_encode("hello")), "not a minisign signature file"},
      {"another key", entry(manifest(), "signature", other_key_sig), "made with key"},
      {"signed for another version", entry(manifest(), "signature", old_release_sig), "does not name version 0.2.0"},
      {"a huge signature", entry(manifest(), "signature", std::string(10000, 'A')), "too long"},
  };
  for (const auto& r : rows) {
    auto got = parse(r.doc, r.https_only);
    ASSERT_FALSE(got) << r.what;
    EXPECT_EQ(got.error().code, "check_failed") << r.what;
    EXPECT_EQ(got.error().detail.rfind("manifest: ", 0), 0u) << r.what << ": " << got.error().detail;
    EXPECT_NE(got.error().detail.find(r.want), std::string::npos) << r.what << ": " << got.error().detail;
  }
  // Passed as raw text because a json value cannot produce them: the first lacks its closing
  // brace, the second has a byte that is not UTF-8, on which dump() would throw.
  EXPECT_FALSE(parse_manifest("{\"version\": \"0.2.0\"", {"linux-x86_64", key, false}));
  EXPECT_FALSE(parse_manifest("{\"version\": \"\xff\"}", {"linux-x86_64", key, false}));
}

}  // namespace
}  // namespace qalamor::update
