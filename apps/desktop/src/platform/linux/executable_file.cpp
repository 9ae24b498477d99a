/*
 * Locates the file of the running process, swaps a program file for new bytes through a synced
 * temporary and a rename, and compares ELF header fields of two programs. The three public
 * functions keep no shared state and do not call one another. In particular the replacement does
 * not look at the ELF header, so a caller that wants that check makes it before replacing.
 */
#include "platform/linux/executable_file.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace qalamor::platform::linux_backend {
namespace {

error failed(const std::string& what, int err) {
  return {"install", what + ": " + std::generic_category().message(err)};
}

std::string random_suffix() {
  unsigned char bytes[8] = {};
  // On failure got is -1 and the loop adds nothing, leaving the process id and a dash; otherwise
  // each byte becomes two digits, 0x3f giving "3f".
  ssize_t got = getrandom(bytes, sizeof bytes, 0);
  static constexpr char digits[] = "0123456789abcdef";
  std::string out = std::to_string(getpid()) + "-";
  for (ssize_t i = 0; i < got; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

result<void> write_all(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed("write " + path, errno);
    }
    // write may take fewer bytes than asked, so the view shrinks by n and the loop sends the rest.
    bytes.remove_prefix(std::size_t(n));
  }
  return ok;
}

}  // namespace

result<std::string> running_executable() {
  std::string path(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n < 0) return failed("/proc/self/exe", errno);
  // readlink cuts a long path without an error, so a result that fills the buffer cannot be told
  // from a cut one and is refused.
  if (std::size_t(n) >= path.size()) return error{"install", "the program's path is too long"};
  path.resize(std::size_t(n));
  struct stat running {};
  struct stat named {};
  if (::stat("/proc/self/exe", &running) != 0) return failed("/proc/self/exe", errno);
  // Device and inode identify the file itself: a new file put under the same name has the same
  // path but another inode.
  if (::stat(path.c_str(), &named) != 0 || named.st_dev != running.st_dev || named.st_ino != running.st_ino) {
    return error{"install", path + " is no longer the running program"};
  }
  if (!S_ISREG(named.st_mode)) return error{"install", path + " is not a regular file"};
  return path;
}

result<void> replace_executable(const std::string& target, std::string_view bytes) {
  auto slash = target.find_last_of('/');
  if (slash == std::string::npos || slash + 1 == target.size()) return error{"install", "not a file path: " + target};
  std::string dir = slash == 0 ? "/" : target.substr(0, slash);
  // Staying in the target's directory keeps the rename within one file system. "/opt/app/prog"
  // gives "/opt/app/.prog.update-" and the suffix.
  std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".update-" + random_suffix();

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  if (fd < 0) return failed("create " + temp, errno);
  auto abandon = [&](error e) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return e;
  };
  if (auto written = write_all(fd, bytes, temp); !written) return abandon(written.error());
  // Set after writing, whatever the umask made of the mode at creation.
  if (::fchmod(fd, 0755) != 0) return abandon(failed("chmod " + temp, errno));
  if (::fsync(fd) != 0) return abandon(failed("sync " + temp, errno));
  int closing = ::close(fd);
  // Tells abandon that the descriptor is gone; closing the number again could hit a file another
  // thread has just opened.
  fd = -1;
  if (closing != 0 && errno != EINTR) return abandon(failed("close " + temp, errno));
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(failed("rename over " + target, errno));

  // The rename itself must reach the disk; the new program is in place either way.
  int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    (void)::fsync(dir_fd);
    ::close(dir_fd);
  }
  return ok;
}

bool same_kind_of_program(std::string_view artifact, const std::string& reference) {
  // e_ident: magic (4), class, data; e_machine at offset 18.
  constexpr std::size_t header = 20;
  if (artifact.size() < header || artifact.substr(0, 4) != "\177ELF") return false;
  char own[header] = {};
  int fd = ::open(reference.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = ::pread(fd, own, header, 0);
  ::close(fd);
  if (n != ssize_t(header) || std::memcmp(own, "\177ELF", 4) != 0) return false;
  // The two machine bytes are compared raw, which works because byte 5, the byte order, must match
  // as well.
  return artifact[4] == own[4] && artifact[5] == own[5] && artifact[18] == own[18] && artifact[19] == own[19];
}

}  // namespace qalamor::platform::linux_backend
