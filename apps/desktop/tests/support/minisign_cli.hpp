/*
 * Lets tests use signatures from the real tool instead of canned ones. Each object owns a
 * directory with its own key pair, and sign() passes its data and result through files there. The
 * program's output and exit status are dropped, so a failed run shows up as an empty text.
 */
#pragma once
// Keys and signatures made by the real minisign program (found at build time), in a
// temporary directory that goes with the object.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qalamor::testing {

class minisign_cli {
 public:
  static bool available() { return std::string(QALAMOR_MINISIGN).size() > 0; }

  // A password-less key pair (-W).
  minisign_cli() {
    // mkdtemp writes the chosen name over the X's, so it needs a string it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "qalamor-minisign-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    run("-G -f -W -p " + quoted(pub_path()) + " -s " + quoted(key_path()));
  }
  ~minisign_cli() {
    // The error_code overload reports a failed removal without throwing, as a destructor should
    // not throw.
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  // Two copies would share one directory, and the first to go would delete it under the other.
  minisign_cli(const minisign_cli&) = delete;
  minisign_cli& operator=(const minisign_cli&) = delete;

  std::string pub_path() const { return dir_ + "/key.pub"; }
  std::string key_path() const { return dir_ + "/key.sec"; }
  std::string public_key_text() const { return read(pub_path()); }

  // The ".minisig" text for `data`; empty when minisign failed.
  std::string sign(const std::string& data, const std::string& trusted_comment, bool legacy = false) const {
    std::string file = dir_ + "/data";
    std::string sig = dir_ + "/data.minisig";
    write(file, data);
    // Removes the previous signature, so that a failed run cannot return an old one.
    std::filesystem::remove(sig);
    run(std::string("-S ") + (legacy ? "-l " : "") + "-s " + quoted(key_path()) + " -m " + quoted(file) + " -x " +
        quoted(sig) + " -t " + quoted(trusted_comment));
    return read(sig);
  }

 private:
  static std::string quoted(const std::string& s) {
    std::string out = "'";
    // A quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
  }
  static void run(const std::string& args) {
    std::string command = quoted(QALAMOR_MINISIGN) + " " + args + " </dev/null >/dev/null 2>&1";
    (void)std::system(command.c_str());
  }

  std::string dir_;
};

}  // namespace qalamor::testing
