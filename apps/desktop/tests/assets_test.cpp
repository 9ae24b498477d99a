/*
 * Builds small brotli-compressed asset tables in memory and checks the asset code from the bottom
 * up: type by extension, request path to key, key lookup, serving with its fallbacks, and the
 * complete response with status and headers. Tests that only read share the table from ui(), while
 * tests that damage an entry build their own, so the shared one stays intact. Expected bodies are
 * the raw strings kept beside the compressed ones, and expected types come from mime_for, so the
 * serving tests lean on the mime_for rows being right.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_lookup.hpp"
#include "assets/asset_table.hpp"
#include "assets/mime.hpp"
#include "assets/scheme_handler.hpp"

namespace qalamor::assets {
namespace {

// Compresses in one call. size goes in as the room available in out and comes back as the number
// of bytes written, so the string is cut to it afterwards; without the cut, the unused tail would
// become part of the asset.
std::string brotli(const std::string& raw) {
  std::size_t size = BrotliEncoderMaxCompressedSize(raw.size()) + 16;
  std::string out(size, '\0');
  const bool done = BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(),
                                          reinterpret_cast<const uint8_t*>(raw.data()), &size,
                                          reinterpret_cast<uint8_t*>(out.data()));
  EXPECT_TRUE(done);
  out.resize(size);
  return out;
}

// An asset table built in memory, laid out as the generator lays it out. Entries point into
// the stored strings, so the table neither moves nor copies.
using file_list = std::vector<std::pair<std::string, std::string>>;  // path, raw bytes

class memory_table {
 public:
  // Sorts by path first, so the position of an entry depends on the paths and not on the order in
  // which a test lists them. The damage test counts on this when it picks entries[1].
  explicit memory_table(file_list files) {
    std::sort(files.begin(), files.end());
    for (auto& [path, raw] : files) stored_.push_back({path, brotli(raw), raw});
    // A second loop, run only once stored_ is complete: push_back may reallocate and move the
    // strings, and a short string keeps its bytes inside the object, so a pointer taken in the
    // first loop could be left dangling.
    for (const auto& s : stored_) {
      entries.push_back({s.path, mime_for(s.path), reinterpret_cast<const unsigned char*>(s.compressed.data()),
                         s.compressed.size(), s.raw.size()});
    }
  }
  // The entries of a copy would still point into the strings of the original. Deleting the copy
  // operations also keeps the compiler from supplying a move.
  memory_table(const memory_table&) = delete;
  memory_table& operator=(const memory_table&) = delete;

  // Borrows the entries, so the result is good only while this object lives and entries is not
  // resized. Damage done to an entry in place is visible through it.
  table view() const { return {entries.data(), entries.size()}; }
  // The path must be a stored key, because the search result is dereferenced directly.
  const std::string& raw(std::string_view path) const {
    return std::find_if(stored_.begin(), stored_.end(), [&](const stored& s) { return s.path == path; })->raw;
  }

  std::vector<asset> entries;  // tests may damage them

 private:
  // raw is kept so that served bytes can be compared with the input itself, with no second
  // decompression in the test.
  struct stored {
    std::string path, compressed, raw;
  };
  std::vector<stored> stored_;
};

// The Arabic title takes more bytes than characters, so the recorded length of this document is
// right only when it counts bytes.
const std::string index_html =
    "<!doctype html><html lang=\"ar\" dir=\"rtl\"><title>قلمور</title><div id=\"root\"></div>";

// Built on the first call and alive until the program ends, so views and references taken from it
// stay good across tests; const keeps tests from damaging it. The font needs its explicit length:
// four letters and four further bytes make 8, and a plain literal would stop at the NUL. The empty
// file checks that an asset with no bytes is still an answer and not an error.
const memory_table& ui() {
  static const memory_table t({
      {"/index.html", index_html},
      {"/page.html", "<p>page</p>"},
      {"/assets/app-abc.js", "export const app = 1;\n"},
      {"/assets/app-abc.css", "body{margin:0}"},
      {"/fonts/ui.woff2", std::string("wOF2\0\x01\x02\xff", 8)},
      {"/theme-boot.js", "document.documentElement.dataset.theme = 'dark';"},
      {"/empty.txt", ""},
  });
  return t;
}

// Only what follows the last dot of the last segment counts: "/assets/app.js.map" is JSON, and
// "/archive.tar.gz" is judged by "gz", which has no type of its own here. No dot, nothing after
// the dot and an empty path all end in application/octet-stream.
TEST(asset_mime_for, maps_extensions_case_insensitively) {
  const std::pair<const char*, const char*> rows[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/A/PAGE.HTML", "text/html; charset=utf-8"},
      {"/assets/app-abc.js", "text/javascript; charset=utf-8"},
      {"/worker.mjs", "text/javascript; charset=utf-8"},
      {"/assets/app.CSS", "text/css; charset=utf-8"},
      {"/data.json", "application/json"},
      {"/assets/app.js.map", "application/json"},
      {"/fonts/inter.v1.woff2", "font/woff2"},
      {"/f.woff", "font/woff"},
      {"/f.ttf", "font/ttf"},
      {"/f.otf", "font/otf"},
      {"/icons/favicon-32.png", "image/png"},
      {"/p.jpg", "image/jpeg"},
      {"/p.JPEG", "image/jpeg"},
      {"/p.gif", "image/gif"},
      {"/p.svg", "image/svg+xml"},
      {"/favicon.ico", "image/x-icon"},
      {"/p.webp", "image/webp"},
      {"/robots.txt", "text/plain; charset=utf-8"},
      {"/m.wasm", "application/wasm"},
      {"/site.webmanifest", "application/manifest+json"},
      {"/LICENSE", "application/octet-stream"},
      {"/archive.tar.gz", "application/octet-stream"},
      {"/trailing.", "application/octet-stream"},
      {"/dir.js/file", "application/octet-stream"},  // the extension is the last segment's
      {"", "application/octet-stream"},
  };
  for (const auto& [path, want] : rows) EXPECT_EQ(mime_for(path), want) << path;
}

// The empty string and nullopt are different answers: the root has the empty key, while a refused
// path has none. A missing leading slash is added and one trailing slash dropped, but a doubled
// slash is refused. Dot segments are refused in plain and escaped form, so the check has to hold
// after decoding too: "%2e%2e" is "..". Escaped separators, broken escapes, spaces, control
// characters and bytes beyond ASCII are refused as well.
TEST(asset_normalise_path, gives_the_key_a_request_path_names) {
  using std::nullopt;
  // The paths are std::string and not const char* because one row has a NUL in the middle, which
  // only an explicit length of 4 carries through.
  const std::pair<std::string, std::optional<std::string>> rows[] = {
      {"/", ""},
      {"", ""},
      {"/?v=1", ""},
      {"/index.html", "/index.html"},
      {"index.html", "/index.html"},
      {"/settings/device", "/settings/device"},
      {"/settings/device/", "/settings/device"},
      {"/assets/app-abc.js?v=1#x", "/assets/app-abc.js"},
      {"/page#top", "/page"},
      {"/page?x=/../..#y", "/page"},       // the query is cut before anything is judged
      {"/%61pp-%41bc.js", "/app-Abc.js"},  // unreserved escapes are decoded
      {"/%7e%2D%5f", "/~-_"},
      // never keys: they fall back like any unknown path
      {"/../etc/passwd", nullopt},
      {"/assets/../index.html", nullopt},
      {"/./index.html", nullopt},
      {"/assets/..", nullopt},
      {"/assets/%2e%2e/x", nullopt},
      {"/assets/%2E%2e/x", nullopt},
      {"/assets/.%2e/x", nullopt},
      {"/a%2Fb", nullopt},
      {"/a%2fb", nullopt},
      {"/a%5cb", nullopt},
      {"/a%5Cb", nullopt},
      {"/a\\b", nullopt},
      {"/x%00y", nullopt},
      {std::string("/x\0y", 4), nullopt},
      {"/x\ty", nullopt},
      {"/x\r\ny", nullopt},
      {"/x\x7fy", nullopt},
      {"/a b", nullopt},
      {"/a%20b", nullopt},
      {"/caf\xc3\xa9", nullopt},
      {"/caf%C3%A9", nullopt},
      {"/%", nullopt},
      {"/%4", nullopt},
      {"/%zz", nullopt},
      {"/a//b", nullopt},
      {"//", nullopt},
  };
  for (const auto& [path, want] : rows) EXPECT_EQ(normalise_path(path), want) << path;
}

// A key that is a prefix of the wanted one, or that the wanted one extends, is no match. The
// ASSERT comes first because the next line dereferences the result.
TEST(asset_find, matches_whole_keys_only) {
  const table t = ui().view();
  ASSERT_NE(find(t, "/assets/app-abc.js"), nullptr);
  EXPECT_EQ(find(t, "/assets/app-abc.js")->path, "/assets/app-abc.js");
  EXPECT_EQ(find(t, "/assets/app-abc"), nullptr);
  EXPECT_EQ(find(t, "/assets/app-abc.js2"), nullptr);
  EXPECT_EQ(find(t, ""), nullptr);
  // A null pointer with a count of zero is a valid empty table, and looking in it finds nothing.
  EXPECT_EQ(find(table{nullptr, 0}, "/index.html"), nullptr);
}

// Shows the order of the fallbacks. "/page/" becomes "/page", which is no key, and is answered by
// "/page.html"; "/settings/device" has no such page either and gets "/index.html". Refused paths
// also get the entry document and not an error. The rows with a NUL after "/page.html" must end
// there too: cutting the path at the NUL would wrongly serve the page.
TEST(asset_serve, answers_each_path_with_a_table_entry) {
  const std::pair<std::string, std::string> rows[] = {
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/settings/device", "/index.html"},
      {"/settings/device/", "/index.html"},
      {"/page", "/page.html"},
      {"/page/", "/page.html"},
      {"/page.html", "/page.html"},
      {"/assets/app-abc.js?v=1#x", "/assets/app-abc.js"},
      {"/fonts/ui.woff2", "/fonts/ui.woff2"},
      {"/empty.txt", "/empty.txt"},
      {"/assets/missing.js", "/index.html"},
      {"/../etc/passwd", "/index.html"},
      {"/assets/%2e%2e/page.html", "/index.html"},
      {"/assets%2fapp-abc.js", "/index.html"},
      {"/assets%5capp-abc.js", "/index.html"},
      {"/assets\\app-abc.js", "/index.html"},
      {"/page.html%00.js", "/index.html"},
      {std::string("/page.html\0", 11), "/index.html"},
  };
  const table t = ui().view();
  for (const auto& [path, key] : rows) {
    auto served = serve(t, path);
    ASSERT_TRUE(served) << path << ": " << served.error().code;
    // key names the entry that was served, not the path that was asked for, and the type and
    // is_html follow it: "/assets/missing.js" comes back as HTML.
    EXPECT_EQ(served->key, key) << path;
    EXPECT_EQ(served->bytes, ui().raw(key)) << path;
    EXPECT_EQ(served->mime, mime_for(key)) << path;
    EXPECT_EQ(served->is_html, key.ends_with(".html")) << path;
  }
}

TEST(asset_serve, reports_damaged_entries_as_corrupt) {
  // Static, so the lambda can use it without a capture and the pointer stored in the entry stays
  // good.
  static const unsigned char garbage[] = {0xff, 0xff, 0xff, 0xff, 0x00, 0x13};
  // The lengths that are off by one show that the recorded size must match the decompressed size
  // exactly, in both directions. The absurd one is the largest size_t, which no buffer can have,
  // so it has to come back as an error like the others.
  const std::pair<const char*, std::function<void(asset&)>> damages[] = {
      {"truncated stream", [](asset& a) { a.size /= 2; }},
      {"recorded length too long", [](asset& a) { a.raw_size += 1; }},
      {"recorded length too short", [](asset& a) { a.raw_size -= 1; }},
      {"recorded length absurd", [](asset& a) { a.raw_size = ~std::size_t{0}; }},
      {"not brotli", [](asset& a) { a.data = garbage, a.size = sizeof garbage; }},
      {"no bytes", [](asset& a) { a.data = nullptr; }},
  };
  for (const auto& [what, damage] : damages) {
    // A fresh table for each damage, so that no case inherits the one before it.
    memory_table t({{"/index.html", index_html}, {"/assets/app-abc.js", "export {};"}});
    damage(t.entries[1]);  // "/index.html" sorts after "/assets/..."
    // "/settings" is no key, so the request falls through to the damaged entry document. The error
    // detail then names that entry and not the requested path.
    auto served = serve(t.view(), "/settings");
    ASSERT_FALSE(served) << what;
    EXPECT_EQ(served.error().code, "asset_corrupt") << what;
    EXPECT_EQ(served.error().detail, "/index.html") << what;
    EXPECT_TRUE(serve(t.view(), "/assets/app-abc.js")) << what;  // the others still serve
  }
}

// The ".html" fallback works without an entry document; only the last step, "/index.html", has
// nothing to give. An empty table answers the same even for the root.
TEST(asset_serve, without_an_entry_document_unknown_paths_are_not_found) {
  const memory_table t(file_list{{"/page.html", "<p>page</p>"}});
  EXPECT_TRUE(serve(t.view(), "/page"));
  auto served = serve(t.view(), "/settings/device");
  ASSERT_FALSE(served);
  EXPECT_EQ(served.error().code, "not_found");
  EXPECT_EQ(serve(table{nullptr, 0}, "/").error().code, "not_found");
}

using header_list = std::vector<std::pair<std::string, std::string>>;

// The whole header list is compared, so order, extra headers and missing ones all count. The
// policy goes with HTML only. Long caching goes to the script and the style sheet served from
// "/assets/", while the font and "/theme-boot.js", which lie outside it, get no-cache.
TEST(asset_serve_ui_request, answers_with_type_policy_and_caching_by_served_key) {
  const std::string policy = "default-src 'self'";
  const header_list html = {{"Content-Type", "text/html; charset=utf-8"},
                            {"X-Content-Type-Options", "nosniff"},
                            {"Content-Security-Policy", policy},
                            {"Cache-Control", "no-cache"}};
  const header_list js = {{"Content-Type", "text/javascript; charset=utf-8"},
                          {"X-Content-Type-Options", "nosniff"},
                          {"Cache-Control", "public, max-age=31536000, immutable"}};
  const header_list css = {{"Content-Type", "text/css; charset=utf-8"},
                           {"X-Content-Type-Options", "nosniff"},
                           {"Cache-Control", "public, max-age=31536000, immutable"}};
  const header_list font = {
      {"Content-Type", "font/woff2"}, {"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-cache"}};
  const header_list boot = {{"Content-Type", "text/javascript; charset=utf-8"},
                            {"X-Content-Type-Options", "nosniff"},
                            {"Cache-Control", "no-cache"}};
  struct row {
    const char* method;
    const char* path;
    // Left empty in the HEAD rows: they expect the status and headers of the matching GET, but no
    // body.
    std::string key;  // whose bytes come back
    const header_list& headers;
  };
  const row rows[] = {
      {"GET", "/", "/index.html", html},
      {"GET", "/settings/device/", "/index.html", html},
      {"GET", "/page", "/page.html", html},
      {"GET", "/assets/app-abc.js?v=2", "/assets/app-abc.js", js},
      {"GET", "/assets/app-abc.css", "/assets/app-abc.css", css},
      {"GET", "/fonts/ui.woff2", "/fonts/ui.woff2", font},
      {"GET", "/theme-boot.js", "/theme-boot.js", boot},
      // a missing module gets the entry document, which must never be cached for good
      {"GET", "/assets/gone-123.js", "/index.html", html},
      {"HEAD", "/", "", html},
      {"HEAD", "/assets/app-abc.js", "", js},
  };
  for (const auto& r : rows) {
    auto response =
        serve_ui_request(ui().view(), policy, {r.method, std::string("qalamor://localhost") + r.path, r.path});
    EXPECT_EQ(response.status, 200) << r.method << " " << r.path;
    // Content-Type is first in each expected list, so this holds the mime field and the header to
    // the same value.
    EXPECT_EQ(response.mime, r.headers.front().second) << r.method << " " << r.path;
    EXPECT_EQ(response.headers, r.headers) << r.method << " " << r.path;
    EXPECT_EQ(response.body, r.key.empty() ? "" : ui().raw(r.key)) << r.method << " " << r.path;
  }
}

// The path is one that GET would serve, so the refusal rests on the method alone. Methods are
// compared with case, which makes "get" a refusal, and the empty method is refused too.
TEST(asset_serve_ui_request, refuses_other_methods_with_an_empty_body) {
  for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH", "get", ""}) {
    auto response = serve_ui_request(ui().view(), "default-src 'self'", {method, "qalamor://localhost/", "/"});
    EXPECT_EQ(response.status, 405) << method;
    EXPECT_TRUE(response.body.empty()) << method;
    EXPECT_EQ(response.headers, (header_list{{"Allow", "GET, HEAD"}, {"X-Content-Type-Options", "nosniff"}}));
  }
}

TEST(asset_serve_ui_request, a_damaged_entry_answers_500_in_plain_text) {
  memory_table t(file_list{{"/index.html", index_html}});
  // One byte too many in the recorded length is enough to make the entry corrupt, and the request
  // layer turns that into a 500.
  t.entries[0].raw_size += 1;
  for (const char* method : {"GET", "HEAD"}) {
    auto response = serve_ui_request(t.view(), "default-src 'self'", {method, "qalamor://localhost/", "/"});
    EXPECT_EQ(response.status, 500) << method;
    EXPECT_EQ(response.mime, "text/plain; charset=utf-8") << method;
    EXPECT_EQ(response.headers, (header_list{{"Content-Type", "text/plain; charset=utf-8"},
                                             {"X-Content-Type-Options", "nosniff"},
                                             {"Cache-Control", "no-store"}}));
    // Checks both ways at once: GET must carry some text, and HEAD must carry none.
    EXPECT_EQ(response.body.empty(), std::string(method) == "HEAD") << method;
  }
}

}  // namespace
}  // namespace qalamor::assets
