/*
 * Turns the feed's JSON text into a release that can be offered, in two stages. The first reads
 * just the version and keeps the parsed document; the second takes that document and checks the
 * platform entry, its URL and its signature text against the rules. A caller can thus compare
 * versions in between and skip the second stage for an old release. The first failed check ends
 * the work with an error.
 */
#include "update/manifest.hpp"

#include "lib/json.hpp"
#include "lib/url.hpp"
#include "update/base64.hpp"

namespace qalamor::update {
namespace {

// The signature field holds a whole ".minisig" text, well under this.
constexpr std::size_t max_signature_chars = 8192;

error bad(const std::string& what) { return {"check_failed", "manifest: " + what}; }

// An absent key and a null both read as empty text; a value of another type is an error.
result<std::string> optional_text(const json& doc, const char* name) {
  auto it = doc.find(name);
  if (it == doc.end() || it->is_null()) return std::string();
  if (!it->is_string()) return bad(std::string(name) + " is not a text");
  return it->get<std::string>();
}

std::string_view trimmed(std::string_view s) {
  auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// Compares whole words, so "version:0.2.0" is not found in "version:0.2.01". Two spaces in a row
// give an empty word, which matches nothing.
bool names_version(std::string_view comment, std::string_view version) {
  std::string want = "version:" + std::string(version);
  while (!comment.empty()) {
    auto end = comment.find_first_of(" \t");
    if (comment.substr(0, end) == want) return true;
    if (end == std::string_view::npos) break;
    comment.remove_prefix(end + 1);
  }
  return false;
}

result<manifest> read_manifest(std::string_view text) {
  manifest m;
  // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
  // next.
  m.doc = json::parse(text, nullptr, false);
  if (m.doc.is_discarded() || !m.doc.is_object()) return bad("not a JSON object");
  auto version = m.doc.find("version");
  if (version == m.doc.end() || !version->is_string()) return bad("version is missing");
  // trimmed returns a view into a temporary string, so the copy has to be made within this same
  // expression.
  m.version = std::string(trimmed(version->get<std::string>()));
  auto number = parse_version(m.version);
  if (!number) return bad("version is not major.minor.patch");
  m.number = *number;
  return m;
}

result<release> parse_manifest(std::string_view text, const manifest_rules& rules) {
  auto m = read_manifest(text);
  if (!m) return m.error();
  return release_of(*m, rules);
}

// Relies on read_manifest having filled m: version and number are copied without another check.
result<release> release_of(const manifest& m, const manifest_rules& rules) {
  const json& doc = m.doc;
  release out;
  out.version = m.version;
  out.number = m.number;

  auto notes = optional_text(doc, "notes");
  if (!notes) return notes.error();
  out.notes = std::move(*notes);
  auto date = optional_text(doc, "pub_date");
  if (!date) return date.error();
  out.pub_date = std::move(*date);

  auto platforms = doc.find("platforms");
  if (platforms == doc.end() || !platforms->is_object()) return bad("platforms is missing");
  auto entry = platforms->find(std::string(rules.platform));
  if (entry == platforms->end() || !entry->is_object()) return bad("no entry for " + std::string(rules.platform));

  auto url_field = entry->find("url");
  if (url_field == entry->end() || !url_field->is_string()) return bad("the url is missing");
  auto url = parse_url(url_field->get<std::string>());
  if (!url) return bad("the url is not an absolute URL");
  bool scheme_ok = url->scheme == "https" || (url->scheme == "http" && !rules.https_only);
  if (!scheme_ok) return bad(rules.https_only ? "the url must be https" : "the url must be http or https");
  if (url->host.empty() || !url->username.empty() || !url->password.empty()) {
    return bad("the url needs a host and no user name or password");
  }
  // Stores the parsed URL written out again, so the address that passed the checks is the one
  // downloaded.
  out.url = url->href();

  auto sig_field = entry->find("signature");
  if (sig_field == entry->end() || !sig_field->is_string()) return bad("the signature is missing");
  const auto& sig_text = sig_field->get_ref<const std::string&>();
  // Bounds the text before any decoding work is spent on it.
  if (sig_text.size() > max_signature_chars) return bad("the signature is too long");
  auto decoded = base64_decode(sig_text);
  if (!decoded) return bad("the signature is not base64");
  auto sig = minisign::parse_signature(*decoded);
  if (!sig) return bad("signature: " + sig.error().detail);
  if (sig->id != rules.key.id) {
    return bad("signature: made with key " + minisign::key_id_text(sig->id) + ", not " +
               minisign::key_id_text(rules.key.id));
  }
  // The comment's own signature has not been verified at this point, so install repeats the test
  // after verify. The version is compared as written: "v0.2.0" needs the word "version:v0.2.0".
  if (!names_version(sig->trusted_comment, out.version)) {
    return bad("signature: the trusted comment does not name version " + out.version);
  }
  out.signature = std::move(*sig);
  return out;
}

}  // namespace qalamor::update
