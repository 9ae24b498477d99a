// Arbitrary bytes as request paths: whatever comes in, the answer is an entry of the table
// (never a path outside it) and nothing crashes.
#include <brotli/encode.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_key.hpp"
#include "assets/asset_lookup.hpp"
#include "assets/mime.hpp"
#include "assets/scheme_handler.hpp"

namespace {

using namespace qalamor::assets;

// Owns the bytes of one test file. The table entries point into these strings, so a stored value
// has to stay put once its entry is made.
struct stored {
  std::string path, compressed, raw;
};

// Three layers that lean on each other: view points at the entries array, and entries point at the
// compressed bytes in files. Growing either vector after the next layer is built would leave
// dangling pointers.
struct fuzz_table {
  std::vector<stored> files;
  std::vector<asset> entries;
  table view;
};

std::string brotli(const std::string& raw) {
  // Goes in as the capacity of out and comes back as the length actually written, which is why out
  // is cut to it afterwards.
  std::size_t size = BrotliEncoderMaxCompressedSize(raw.size()) + 16;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(),
                             reinterpret_cast<const uint8_t*>(raw.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    std::abort();
  }
  out.resize(size);
  return out;
}

const fuzz_table& the_table() {
  // Built on the first call and never freed, so the pointers inside it hold for the whole process
  // and later inputs skip the compression.
  static const fuzz_table* t = [] {
    auto* made = new fuzz_table;
    // sorted by path
    const std::pair<const char*, const char*> files[] = {
        {"/assets/app-abc.js", "export {};"},
        {"/assets/x", "x"},
        {"/etc.html", "<p>etc</p>"},
        {"/fonts/ui.woff2", "wOF2"},
        {"/index.html", "<div id=\"root\"></div>"},
        {"/page.html", "<p>page</p>"},
    };
    // Every file is added before the first entry is made. Adding one later could move the strings,
    // and a short string keeps its bytes inside the object itself, so a data() pointer taken
    // earlier would dangle.
    for (const auto& [path, raw] : files) made->files.push_back({path, brotli(raw), raw});
    for (const auto& f : made->files) {
      made->entries.push_back({f.path, mime_for(f.path), reinterpret_cast<const unsigned char*>(f.compressed.data()),
                               f.compressed.size(), f.raw.size()});
    }
    made->view = {made->entries.data(), made->entries.size()};
    return made;
  }();
  return *t;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "asset_path_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz_table& t = the_table();
  const std::string path(reinterpret_cast<const char*>(data), size);

  // No key and an empty key are both acceptable outcomes. Only a non-empty key is held to the
  // grammar.
  if (auto key = normalise_path(path); key && !key->empty() && !is_valid_key(*key)) {
    fail("normalise_path gave a key outside the key grammar");
  }

  // A path that names nothing must still be answered with some entry, so an empty result counts as
  // a failure for any input.
  auto served = serve(t.view, path);
  if (!served) fail("serve failed on an intact table");
  const asset* entry = find(t.view, served->key);
  if (entry == nullptr) fail("served a key that is not in the table");
  // The entry carries only compressed bytes, so comparing with raw also proves that they were
  // unpacked correctly.
  for (const auto& f : t.files) {
    if (f.path == served->key && f.raw != served->bytes) fail("served bytes differ from the entry's");
  }

  for (const char* method : {"GET", "HEAD", "POST"}) {
    auto response = serve_ui_request(t.view, "default-src 'self'", {method, "qalamor://localhost" + path, path});
    // The first letter tells the three methods apart: only POST starts with P and must get 405,
    // while GET and HEAD get 200 for any path. Only GET may carry a body.
    const bool allowed = method[0] != 'P';
    if (response.status != (allowed ? 200 : 405)) fail("unexpected status");
    if (method[0] != 'G' && !response.body.empty()) fail("a body where none belongs");
  }
  return 0;
}
