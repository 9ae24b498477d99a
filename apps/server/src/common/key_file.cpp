/*
 * Loads a key from its file, or makes the file on the first call. Exclusive creation decides
 * which: success means this call generates and stores the key, while an existing file is checked
 * and decoded instead. On disk the key is base64url text with a newline; callers get the raw
 * bytes.
 */
#include "common/key_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/crypto.hpp"

namespace qalamor::server {
namespace {

result<void> write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    // A signal may interrupt the call before anything is written; a short write just continues
    // from done.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return error{"secret_write", std::strerror(errno)};
    done += static_cast<std::size_t>(n);
  }
  return ok;
}

result<std::string> read_key(const std::string& path, std::size_t min_bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return error{"secret_read", path + ": " + std::strerror(errno)};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return error{"secret_read", path + ": not a regular file"};
  }
  // Any permission bit for group or others refuses the file, so 0640 fails on 040.
  if ((st.st_mode & 077) != 0) {
    ::close(fd);
    return error{"secret_mode", path + ": readable by others; set its mode to 0600"};
  }
  std::string text;
  char buf[256];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return error{"secret_read", std::strerror(errno)};
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // Bounds the memory that a wrong, huge file can take.
    if (text.size() > 4096) break;
  }
  ::close(fd);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  auto key = crypto::base64url_decode(text);
  if (!key || key->size() < min_bytes) return error{"secret_read", path + ": not a key"};
  return *key;
}

}  // namespace

// `min_bytes` is checked only when reading, so `bytes` must not be smaller, or the next start
// would refuse the key made here.
result<std::string> load_or_create_key_file(const std::filesystem::path& data_dir, const std::string& name,
                                            std::size_t bytes, std::size_t min_bytes) {
  const std::string path = (data_dir / name).string();
  // O_EXCL makes checking and creating one step, so an existing key is never overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return read_key(path, min_bytes);
    return error{"secret_write", path + ": " + std::strerror(errno)};
  }
  auto made = crypto::random_bytes(bytes);
  result<void> written = made ? write_all(fd, crypto::base64url_encode(*made) + "\n") : result<void>(made.error());
  if (written && ::fsync(fd) != 0) written = error{"secret_write", std::strerror(errno)};
  ::close(fd);
  // A half-written file left behind would be taken for the key at the next start.
  if (!written) {
    ::unlink(path.c_str());
    return written.error();
  }
  return *made;
}

}  // namespace qalamor::server
