// The file system on POSIX: new directories 0700, files 0600, every write flushed to the
// disk before it counts, and a rename made durable by syncing its directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

#include "platform/backend.hpp"

namespace qalamor::platform {
namespace {

// strerror's text, without its shared buffer.
std::string failed(const std::string& path, int err) { return path + ": " + std::generic_category().message(err); }

std::string parent_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Closes on every path; close's own error counts (on some file systems it is where a
// write failure shows). EINTR from close leaves the descriptor closed on Linux, and the
// data was synced before, so it is not a failure.
class descriptor {
 public:
  explicit descriptor(int fd) : fd_(fd) {}
  descriptor(const descriptor&) = delete;
  descriptor& operator=(const descriptor&) = delete;
  ~descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int close() {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return errno;
    return 0;
  }

 private:
  int fd_;
};

class posix_file_system final : public file_system {
 public:
  result<void, std::string> create_directories(const std::string& dir) override {
    if (dir.empty()) return fail(std::string("empty directory path"));
    for (std::size_t i = 1; i <= dir.size(); ++i) {
      if (i != dir.size() && dir[i] != '/') continue;
      std::string part = dir.substr(0, i);
      if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return fail(failed(part, errno));
    }
    // EEXIST is also what a plain file in the way gives.
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return fail(failed(dir, errno));
    if (!S_ISDIR(st.st_mode)) return fail(failed(dir, ENOTDIR));
    return ok;
  }

  result<std::optional<std::string>, std::string> read_file(const std::string& path) override {
    descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
      if (errno == ENOENT) return std::optional<std::string>();
      return fail(failed(path, errno));
    }
    std::string out;
    char buffer[16384];
    for (;;) {
      ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(failed(path, errno));
      }
      if (n == 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return std::optional<std::string>(std::move(out));
  }

  result<void, std::string> write_synced(const std::string& path, std::string_view bytes) override {
    descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) return fail(failed(path, errno));
    while (!bytes.empty()) {
      ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(failed(path, errno));
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd.get()) != 0) return fail(failed(path, errno));
    if (int err = fd.close()) return fail(failed(path, err));
    return ok;
  }

  result<void, std::string> replace(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(failed(from + " -> " + to, errno));
    // The new name is durable only once its directory entry is on the disk.
    const std::string dir = parent_of(to);
    descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return fail(failed(dir, errno));
    // EINVAL: a file system that cannot sync a directory; the rename stands as it is.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return fail(failed(dir, errno));
    return ok;
  }

  result<bool, std::string> remove(const std::string& path) override {
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    return fail(failed(path, errno));
  }

  long process_id() override { return static_cast<long>(::getpid()); }

  void sleep_for(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

std::unique_ptr<file_system> make_file_system() { return std::make_unique<posix_file_system>(); }

}  // namespace qalamor::platform
