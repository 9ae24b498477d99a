// minisign verification against keys and signatures made by the real minisign program, in
// both its default (prehashed) and legacy forms.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/minisign_cli.hpp"
#include "update/base64.hpp"
#include "update/minisign.hpp"

namespace qalamor::update::minisign {
namespace {

using testing::minisign_cli;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The signature file with one byte of the decoded line `line` (1 or 3) flipped.
std::string flip_in_line(const std::string& sig_text, std::size_t line, std::size_t offset) {
  auto lines = lines_of(sig_text);
  auto bytes = *base64_decode(lines.at(line));
  bytes.at(offset) ^= 0x01;
  lines[line] = base64_encode(bytes);
  return joined(lines);
}

class update_signature : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!minisign_cli::available()) return;
    signer = std::make_unique<minisign_cli>();
    stranger = std::make_unique<minisign_cli>();
  }
  static void TearDownTestSuite() {
    signer.reset();
    stranger.reset();
  }
  void SetUp() override {
    if (!minisign_cli::available()) GTEST_SKIP() << "minisign is not installed";
  }

  static public_key key_of(const minisign_cli& cli) {
    auto key = parse_public_key(cli.public_key_text());
    EXPECT_TRUE(key) << key.error().detail;
    return key ? *key : public_key{};
  }

  static inline std::unique_ptr<minisign_cli> signer, stranger;
};

TEST_F(update_signature, reads_the_key_file_minisign_writes) {
  std::string text = signer->public_key_text();
  auto key = parse_public_key(text);
  ASSERT_TRUE(key) << key.error().detail;
  // minisign names the key id in the comment line, without leading zeros.
  std::string id = key_id_text(key->id);
  ASSERT_EQ(id.size(), 16u);
  id.erase(0, std::min(id.find_first_not_of('0'), id.size() - 1));
  EXPECT_NE(text.find("minisign public key " + id + "\n"), std::string::npos) << text;
  EXPECT_TRUE(parse_public_key(text.substr(0, text.size() - 1)));  // without the last newline
}

TEST_F(update_signature, accepts_both_forms_and_refuses_any_change) {
  const public_key key = key_of(*signer);
  std::string data(5000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7 + 3);
  const std::string comment = "version:0.2.0\ttarget:linux-x86_64";

  for (bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "legacy" : "prehashed");
    const std::string text = signer->sign(data, comment, legacy);
    auto sig = parse_signature(text);
    ASSERT_TRUE(sig) << sig.error().detail << "\n" << text;
    EXPECT_EQ(sig->alg, legacy ? algorithm::legacy : algorithm::prehashed);
    EXPECT_EQ(sig->trusted_comment, comment);
    EXPECT_TRUE(verify(key, *sig, data));

    std::string flipped_data = data;
    flipped_data[data.size() / 2] ^= 0x20;
    std::string longer = data + "x";
    auto trusted = lines_of(text);
    trusted[2].back() ^= 0x01;
    auto swapped_alg = lines_of(text);
    {
      auto bytes = *base64_decode(swapped_alg[1]);
      bytes[1] = legacy ? 'D' : 'd';
      swapped_alg[1] = base64_encode(bytes);
    }

    struct row {
      const char* what;
      std::string sig_text;
      std::string data;
      std::string want;
    };
    const row rows[] = {
        {"a byte of the file", text, flipped_data, "the file does not match its signature"},
        {"a byte added to the file", text, longer, "the file does not match its signature"},
        {"a byte of the signature", flip_in_line(text, 1, 40), data, "the file does not match its signature"},
        {"the key id", flip_in_line(text, 1, 3), data, "made with key"},
        {"the form", joined(swapped_alg), data, "the file does not match its signature"},
        {"the trusted comment", joined(trusted), data, "the trusted comment does not match its signature"},
        {"the comment signature", flip_in_line(text, 3, 10), data, "the trusted comment does not match its signature"},
    };
    for (const auto& r : rows) {
      auto parsed = parse_signature(r.sig_text);
      ASSERT_TRUE(parsed) << r.what;
      auto checked = verify(key, *parsed, r.data);
      ASSERT_FALSE(checked) << r.what;
      EXPECT_EQ(checked.error().code, "signature");
      EXPECT_NE(checked.error().detail.find(r.want), std::string::npos) << r.what << ": " << checked.error().detail;
    }
  }
}

TEST_F(update_signature, refuses_another_key) {
  const std::string data = "the program";
  auto theirs = parse_signature(stranger->sign(data, "version:0.2.0"));
  ASSERT_TRUE(theirs);
  auto checked = verify(key_of(*signer), *theirs, data);
  ASSERT_FALSE(checked);
  EXPECT_NE(checked.error().detail.find("made with key " + key_id_text(key_of(*stranger).id)), std::string::npos);

  // Same id, other key bytes: the id alone proves nothing.
  public_key impostor = key_of(*stranger);
  impostor.id = key_of(*signer).id;
  auto ours = parse_signature(signer->sign(data, "version:0.2.0"));
  ASSERT_TRUE(ours);
  EXPECT_FALSE(verify(impostor, *ours, data));
}

TEST(update_signature_files, refuses_what_is_not_a_minisign_file) {
  const std::string line2 = base64_encode(std::string("ED") + std::string(72, 'k'));
  const std::string global = base64_encode(std::string(64, 'g'));
  const std::string good = "untrusted comment: c\n" + line2 + "\ntrusted comment: t\n" + global + "\n";
  ASSERT_TRUE(parse_signature(good));
  ASSERT_TRUE(parse_signature("untrusted comment: c\r\n" + line2 + "\r\ntrusted comment: t\r\n" + global));

  const std::string bad_sigs[] = {
      "",
      "untrusted comment: c\n" + line2 + "\ntrusted comment: t\n",
      "untrusted comment: c\n" + line2 + "\ntrusted comment: t\n" + global + "\n\n",
      "comment: c\n" + line2 + "\ntrusted comment: t\n" + global,
      "untrusted comment: c\n" + line2 + "\ncomment: t\n" + global,
      "untrusted comment: c\n" + line2 + "=\ntrusted comment: t\n" + global,
      "untrusted comment: c\n" + base64_encode(std::string("EX") + std::string(72, 'k')) + "\ntrusted comment: t\n" +
          global,
      "untrusted comment: c\n" + base64_encode(std::string("ED") + std::string(71, 'k')) + "\ntrusted comment: t\n" +
          global,
      "untrusted comment: c\n" + line2 + "\ntrusted comment: t\n" + base64_encode(std::string(63, 'g')),
      "untrusted comment: " + std::string(5000, 'c') + "\n" + line2 + "\ntrusted comment: t\n" + global,
  };
  for (const auto& s : bad_sigs) {
    auto parsed = parse_signature(s);
    EXPECT_FALSE(parsed) << s;
    if (!parsed) {
      EXPECT_EQ(parsed.error().code, "signature");
    }
  }

  const std::string key_line = base64_encode(std::string("Ed") + std::string(40, 'k'));
  ASSERT_TRUE(parse_public_key("untrusted comment: k\n" + key_line + "\n"));
  const std::string bad_keys[] = {
      "untrusted comment: k\n",
      key_line + "\n",
      "untrusted comment: k\n" + base64_encode(std::string("ED") + std::string(40, 'k')),
      "untrusted comment: k\n" + base64_encode(std::string("Ed") + std::string(41, 'k')),
      "untrusted comment: k\n" + key_line + "\nmore\n",
  };
  for (const auto& k : bad_keys) EXPECT_FALSE(parse_public_key(k)) << k;
}

}  // namespace
}  // namespace qalamor::update::minisign
