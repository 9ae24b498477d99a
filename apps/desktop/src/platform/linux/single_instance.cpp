// One process per user without needing a D-Bus session bus: the first start holds an
// exclusive lock on a file in the user's runtime directory and listens on a Unix socket
// beside it; a later start finds the lock taken, connects, asks for a reveal and leaves.
#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/backend.hpp"

namespace qalamor::platform {
namespace {

result<std::string> runtime_dir() {
  if (const char* v = std::getenv("XDG_RUNTIME_DIR"); v && v[0] == '/') return std::string(v);
  // No runtime dir: a private folder in /tmp, refused unless it is ours and closed to others.
  std::string dir = "/tmp/qalamor-" + std::to_string(getuid());
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return error{"io", std::strerror(errno)};
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077)) {
    return error{"io", dir + " is not a private directory"};
  }
  return dir;
}

class socket_single_instance final : public single_instance {
 public:
  explicit socket_single_instance(std::string identifier) : identifier_(std::move(identifier)) {}

  ~socket_single_instance() override { release(); }

  void release() override {
    if (watch_) g_source_remove(watch_);
    watch_ = 0;
    if (listen_fd_ >= 0) {
      close(listen_fd_);
      unlink(socket_path_.c_str());
    }
    listen_fd_ = -1;
    if (lock_fd_ >= 0) close(lock_fd_);
    lock_fd_ = -1;
  }

  result<role> acquire() override {
    auto dir = runtime_dir();
    if (!dir) return dir.error();
    socket_path_ = *dir + "/" + identifier_ + ".sock";
    std::string lock_path = *dir + "/" + identifier_ + ".lock";
    if (socket_path_.size() >= sizeof(sockaddr_un{}.sun_path)) return error{"io", "runtime path too long"};

    lock_fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ < 0) return error{"io", std::strerror(errno)};
    if (flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) return error{"io", std::strerror(errno)};
      close(lock_fd_);
      lock_fd_ = -1;
      return role::secondary;
    }
    // We hold the lock for the life of the process; any socket file left is stale.
    unlink(socket_path_.c_str());
    listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listen_fd_ < 0) return error{"io", std::strerror(errno)};
    sockaddr_un addr = address();
    mode_t old = umask(0077);
    int rc = bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    umask(old);
    if (rc != 0 || listen(listen_fd_, 8) != 0) return error{"io", std::strerror(errno)};
    // Taken again after a release: later starts are answered as before.
    if (callback_) watch_ = g_unix_fd_add(listen_fd_, G_IO_IN, &socket_single_instance::on_readable, this);
    return role::primary;
  }

  result<void> notify_primary() override {
    // The primary may still be between taking the lock and listening: retry briefly.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) return error{"io", std::strerror(errno)};
      sockaddr_un addr = address();
      if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        // The connection itself is the request; the primary may close before reading, so
        // a failed send (EPIPE) still counts and must not raise SIGPIPE.
        static const char message[] = "reveal\n";
        (void)send(fd, message, sizeof message - 1, MSG_NOSIGNAL);
        close(fd);
        return ok;
      }
      int err = errno;
      close(fd);
      if (std::chrono::steady_clock::now() > deadline) return error{"io", std::strerror(err)};
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  void on_second_start(std::function<void()> fn) override {
    callback_ = std::move(fn);
    if (listen_fd_ < 0 || watch_) return;
    watch_ = g_unix_fd_add(listen_fd_, G_IO_IN, &socket_single_instance::on_readable, this);
  }

 private:
  sockaddr_un address() const {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socket_path_.c_str(), socket_path_.size() + 1);
    return addr;
  }

  static gboolean on_readable(gint fd, GIOCondition, gpointer self_ptr) {
    auto* self = static_cast<socket_single_instance*>(self_ptr);
    for (;;) {
      int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) break;
      // Only our own user may ask; the directory is private, this checks the peer too.
      ucred cred{};
      socklen_t len = sizeof cred;
      bool same_user = getsockopt(client, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
      close(client);
      if (same_user && self->callback_) self->callback_();
    }
    return G_SOURCE_CONTINUE;
  }

  std::string identifier_;
  std::string socket_path_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  guint watch_ = 0;
  std::function<void()> callback_;
};

}  // namespace

std::unique_ptr<single_instance> make_single_instance(const std::string& identifier) {
  return std::make_unique<socket_single_instance>(identifier);
}

}  // namespace qalamor::platform
