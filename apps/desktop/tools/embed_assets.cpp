// qalamor_embed_assets <input_dir> <output.cpp>
//
// Turns the UI's build output into a C++ source holding every file brotli-compressed, keyed by
// its served path, sorted so that the host finds a key by binary search. A directory that
// cannot be served as it stands (no entry document, a name no request can reach) is refused,
// and a failed run leaves any earlier output untouched.
#include <brotli/encode.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

// This tool is built without the host's include path.
#include "../src/assets/asset_key.hpp"
#include "../src/assets/mime.hpp"

namespace fs = std::filesystem;

namespace {

struct input_file {
  std::string key;
  fs::path source;  // the file read (a link's target)
  std::string raw;
  std::string compressed;
};

// A refusal, worded for the person running the build.
struct problem {
  std::string message;
};

// Printable form of a key for messages: bytes a terminal would not show become \xHH.
std::string shown(std::string_view text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(digits[u >> 4]);
      out.push_back(digits[u & 15]);
    }
  }
  return out;
}

std::optional<problem> check_key(const std::string& key) {
  if (qalamor::assets::is_valid_key(key)) return std::nullopt;
  return problem{"cannot embed \"" + shown(key) +
                 "\": served names may hold only printable ASCII without spaces, '%', '\\', '?' or '#',"
                 " and no \".\" or \"..\" segment"};
}

bool is_inside(const fs::path& path, const fs::path& root) {
  auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end();
}

// Every regular file under root. A link is embedded under its own name when it points at a
// file inside root; one pointing outside is refused, one to a directory is not walked
// (its files are embedded under their own names already, and a loop stays harmless).
std::optional<problem> collect(const fs::path& root, std::vector<input_file>& files) {
  std::error_code walk, ec;
  const fs::recursive_directory_iterator end;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::none, walk); !walk && it != end;
       it.increment(walk)) {
    const fs::directory_entry& entry = *it;
    const std::string key = "/" + entry.path().lexically_relative(root).generic_string();
    fs::path source = entry.path();
    if (entry.is_symlink(ec)) {
      const fs::path target = fs::canonical(entry.path(), ec);
      if (ec) return problem{"cannot embed " + shown(key) + ": broken link (" + ec.message() + ")"};
      if (!is_inside(target, root))
        return problem{"cannot embed " + shown(key) + ": it links outside " + root.string()};
      if (!fs::is_regular_file(target, ec)) continue;
      source = target;
    } else if (!entry.is_regular_file(ec)) {
      continue;
    }
    if (auto bad = check_key(key)) return bad;
    files.push_back(input_file{key, source, {}, {}});
  }
  if (walk) return problem{"cannot read " + root.string() + ": " + walk.message()};
  std::sort(files.begin(), files.end(), [](const input_file& a, const input_file& b) { return a.key < b.key; });
  return std::nullopt;
}

std::optional<problem> read_all(input_file& file) {
  std::ifstream in(file.source, std::ios::binary);
  if (!in) return problem{"cannot open " + file.source.string()};
  file.raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return problem{"cannot read " + file.source.string()};
  return std::nullopt;
}

bool compress(input_file& file) {
  std::size_t capacity = std::max<std::size_t>(BrotliEncoderMaxCompressedSize(file.raw.size()), 16);
  file.compressed.resize(capacity);
  const bool done = BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                          file.raw.size(), reinterpret_cast<const uint8_t*>(file.raw.data()), &capacity,
                                          reinterpret_cast<uint8_t*>(file.compressed.data()));
  file.compressed.resize(done ? capacity : 0);
  return done;
}

// Quality 11 is slow, so files are compressed on every core; each file's bytes do not
// depend on the order, so the output stays reproducible.
std::optional<problem> compress_all(std::vector<input_file>& files) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (std::size_t i = next++; i < files.size(); i = next++) {
      if (!compress(files[i])) failed = true;
    }
  };
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
  std::vector<std::thread> pool;
  for (std::size_t i = 1; i < std::min(workers, files.size()); ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  if (!failed) return std::nullopt;
  for (const auto& f : files) {
    if (f.compressed.empty()) return problem{"brotli could not compress " + f.source.string()};
  }
  return problem{"brotli failed"};
}

// A byte as it goes into a string literal. Three-digit octal escapes never swallow the
// character after them (hex escapes would); '?' is escaped so that no "??x" is ever read as
// a trigraph by an older compiler.
void put_literal_byte(std::string& out, unsigned char c) {
  if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
    out.push_back(static_cast<char>(c));
    return;
  }
  out.push_back('\\');
  out.push_back(static_cast<char>('0' + (c >> 6)));
  out.push_back(static_cast<char>('0' + ((c >> 3) & 7)));
  out.push_back(static_cast<char>('0' + (c & 7)));
}

std::string literal(std::string_view text) {
  std::string out = "\"";
  for (char c : text) put_literal_byte(out, static_cast<unsigned char>(c));
  out.push_back('"');
  return out;
}

// Split into short adjacent literals: compilers read them quickly and editors cope.
void put_data(std::string& out, std::string_view bytes) {
  constexpr std::size_t per_line = 120;
  for (std::size_t at = 0; at < bytes.size(); at += per_line) {
    out += "\n    \"";
    for (char c : bytes.substr(at, per_line)) put_literal_byte(out, static_cast<unsigned char>(c));
    out.push_back('"');
  }
}

std::string generate(const std::vector<input_file>& files, std::size_t compressed, std::size_t raw) {
  std::string out;
  out.reserve(compressed * 3 + files.size() * 200 + 1024);
  out += "// Generated by qalamor_embed_assets: " + std::to_string(files.size()) + " files, " +
         std::to_string(compressed) + " bytes compressed, " + std::to_string(raw) +
         " bytes raw. Do not edit.\n"
         "#include \"assets/asset_table.hpp\"\n\n"
         "namespace {\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = "asset_" + std::to_string(i);
    out += "\nconstexpr unsigned char " + name + "[] =";
    put_data(out, files[i].compressed);
    out += ";\nstatic_assert(sizeof(" + name + ") == " + std::to_string(files[i].compressed.size()) + " + 1);\n";
  }
  out += "\nconstexpr qalamor::assets::asset asset_entries[] = {\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto& f = files[i];
    out += "    {" + literal(f.key) + ", " + literal(qalamor::assets::mime_for(f.key)) + ", asset_" +
           std::to_string(i) + ", " + std::to_string(f.compressed.size()) + ", " + std::to_string(f.raw.size()) +
           "},\n";
  }
  out +=
      "};\n\n"
      "constexpr qalamor::assets::table asset_table{asset_entries, " +
      std::to_string(files.size()) +
      "};\n\n"
      "}  // namespace\n\n"
      "const qalamor::assets::table& qalamor::assets::embedded() { return asset_table; }\n";
  return out;
}

// Temporary sibling, then a rename over the target: readers see the old file or the new one.
std::optional<problem> write_atomically(const fs::path& target, const std::string& text) {
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  fs::path temp = target;
  temp += ".tmp." + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      return problem{"cannot write " + temp.string()};
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    const std::string why = ec.message();
    fs::remove(temp, ec);
    return problem{"cannot replace " + target.string() + ": " + why};
  }
  return std::nullopt;
}

std::optional<problem> run(const fs::path& input, const fs::path& output) {
  std::error_code ec;
  if (!fs::is_directory(input, ec)) return problem{"no such directory: " + input.string()};
  const fs::path root = fs::canonical(input, ec);
  if (ec) return problem{"cannot resolve " + input.string() + ": " + ec.message()};

  std::vector<input_file> files;
  if (auto bad = collect(root, files)) return bad;
  const bool has_entry =
      std::any_of(files.begin(), files.end(), [](const input_file& f) { return f.key == "/index.html"; });
  if (!has_entry) return problem{"no index.html at the top of " + input.string()};

  std::size_t raw = 0, compressed = 0;
  for (auto& f : files) {
    if (auto bad = read_all(f)) return bad;
    raw += f.raw.size();
  }
  if (auto bad = compress_all(files)) return bad;
  for (const auto& f : files) compressed += f.compressed.size();

  if (auto bad = write_atomically(output, generate(files, compressed, raw))) return bad;
  std::printf("embedded %zu files from %s: %zu bytes compressed, %zu bytes raw\n", files.size(), input.string().c_str(),
              compressed, raw);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qalamor_embed_assets <input_dir> <output.cpp>\n");
    return 2;
  }
  std::optional<problem> bad;
  try {
    bad = run(argv[1], argv[2]);
  } catch (const std::exception& e) {  // allocation or a filesystem call without an error code
    bad = problem{e.what()};
  }
  if (bad) {
    std::fprintf(stderr, "qalamor_embed_assets: %s\n", bad->message.c_str());
    return 1;
  }
  return 0;
}
