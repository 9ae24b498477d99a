#include "http/http_listener.hpp"

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>

#include "common/text.hpp"

namespace qalamor::server::http {
namespace {

using steady = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The library's pool, counting the accepted connections that no worker has taken yet.
class counting_pool final : public httplib::TaskQueue {
 public:
  counting_pool(std::size_t threads, std::atomic<int>& queued) : pool_(threads), queued_(queued) {}
  void enqueue(std::function<void()> fn) override {
    ++queued_;
    pool_.enqueue([this, fn = std::move(fn)] {
      --queued_;
      fn();
    });
  }
  void shutdown() override { pool_.shutdown(); }

 private:
  httplib::ThreadPool pool_;
  std::atomic<int>& queued_;
};

// Each worker allocates and frees an answer's worth of memory per request. By default the
// allocator hands a worker's freed top back to the system at once (a madvise, and a TLB flush
// on every core) and faults it in again for the next request: thousands of times a second under
// load. Freed memory is kept for reuse up to these sizes; larger blocks are mapped on their own.
void keep_freed_memory_for_reuse() {
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
  });
}

enum class phase { waiting, head, body };

// One connection on its worker: what it is receiving and until when.
struct connection {
  int sock;
  const listener_options& o;
  const std::atomic<int>& queued;
  const std::function<bool()> stopping;
  phase at = phase::waiting;
  steady::time_point waiting_since{};  // since the last answer (or the accept)
  steady::time_point head_since{};     // since the request's first byte
  steady::time_point last_bytes{};     // when bytes last came
  steady::time_point deadline{};
  std::size_t head_bytes = 0;
  std::size_t head_lines = 0;
  bool answering = false;  // the answer's first byte was written
  steady::time_point answer_deadline{};
  bool close_after = false;  // the connection ends after this answer
  bool linger = false;       // ... and the client may still be sending a body nobody read

  // Waits until the socket has bytes (or its end) to read; false once this phase's time is up.
  // Callers first take what is ready without waiting, so the rules of the phase are asked only
  // of a connection that has nothing to read.
  bool wait_readable() const {
    const auto give_up = std::min(deadline, steady::now() + o.io_timeout);
    for (;;) {
      const auto now = steady::now();
      if (now >= give_up || stopping() || gives_way(now)) return false;
      const auto slice = std::min<steady::duration>(give_up - now, milliseconds(100));
      pollfd p{sock, POLLIN, 0};
      const int r = ::poll(&p, 1, static_cast<int>(std::chrono::ceil<milliseconds>(slice).count()));
      if (r > 0) return true;
      if (r < 0 && errno != EINTR) return false;
    }
  }

  // Connections are waiting for a worker: one that has no bytes ready and has been idle, or
  // bringing its request head, for longer than the grace time, or whose body has stalled that
  // long, gives its worker to them.
  bool gives_way(steady::time_point now) const {
    if (queued.load() == 0) return false;
    const steady::time_point since = at == phase::waiting ? waiting_since : at == phase::head ? head_since : last_bytes;
    return now - since > o.busy_grace;
  }

  // An answer, however it is read, is written within `body_timeout` of its first byte: a
  // client that reads a little at a time never holds a worker longer.
  bool wait_writable() const {
    const auto left = std::chrono::ceil<milliseconds>(std::min<steady::duration>(
        o.io_timeout, answering ? answer_deadline - steady::now() : steady::duration(o.io_timeout)));
    if (left.count() <= 0) return false;
    pollfd p{sock, POLLOUT, 0};
    int r;
    do r = ::poll(&p, 1, static_cast<int>(left.count()));
    while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
  }

  void begin_answer() {
    if (answering) return;
    answering = true;
    answer_deadline = steady::now() + o.body_timeout;
  }

  void begin_waiting() {
    at = phase::waiting;
    waiting_since = steady::now();
    deadline = waiting_since + o.idle_timeout;
  }
  void begin_head() {
    at = phase::head;
    head_since = steady::now();
    deadline = head_since + o.head_timeout;
    head_bytes = head_lines = 0;
    answering = false;
  }
  void begin_body() {
    at = phase::body;
    deadline = steady::now() + o.body_timeout;
  }
};

// The connection this worker thread serves, for the handlers of its requests.
thread_local connection* current = nullptr;

void end_connection(bool client_may_send) {
  if (!current) return;
  current->close_after = true;
  current->linger = current->linger || client_may_send;
}

void address_of(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  const int r = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len)
                     : ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
  ip.clear();
  port = 0;
  if (r != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
    ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
    port = ntohs(a->sin6_port);
  }
  ip = text;
}

// The library's view of the socket, with the limits of the connection's phase.
class guarded_stream final : public httplib::Stream {
 public:
  explicit guarded_stream(connection& c) : c_(c) {}

  bool buffered() const { return off_ < len_; }
  bool is_readable() const override { return buffered() || c_.wait_readable(); }
  bool is_writable() const override { return c_.wait_writable(); }

  ssize_t read(char* ptr, size_t size) override {
    if (!buffered()) {
      ssize_t n = receive();
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (!c_.wait_readable()) return refuse();
        n = receive();
      }
      if (n <= 0) return n;
      c_.last_bytes = steady::now();
      off_ = 0;
      len_ = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(size, len_ - off_);
    std::memcpy(ptr, buf_.data() + off_, n);
    off_ += n;
    if (c_.at == phase::head) {
      // The library reads a head a byte at a time, so this counts exactly the head's bytes.
      c_.head_bytes += n;
      c_.head_lines += static_cast<std::size_t>(std::count(ptr, ptr + n, '\n'));
      if (c_.head_bytes > c_.o.max_head_bytes || c_.head_lines > c_.o.max_header_lines) return refuse();
    }
    return static_cast<ssize_t>(n);
  }

  // The library calls again until all is written; a send never waits, or a large answer would
  // wait for all of it to fit.
  ssize_t write(const char* ptr, size_t size) override {
    c_.begin_answer();
    ssize_t n;
    do n = ::send(c_.sock, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return n;
    return c_.wait_writable() ? 0 : refuse();
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { address_of(c_.sock, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { address_of(c_.sock, false, ip, port); }
  socket_t socket() const override { return c_.sock; }

 private:
  ssize_t refuse() {
    c_.close_after = true;
    return -1;
  }
  ssize_t receive() {
    ssize_t n;
    do n = ::recv(c_.sock, buf_.data(), buf_.size(), MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    return n;
  }
  connection& c_;
  std::array<char, 4096> buf_{};
  std::size_t off_ = 0, len_ = 0;
};

// After refusing a body it did not read, the server stops writing and reads what the client
// still sends for a moment, so that the client sees the answer instead of a reset.
void linger(int sock) {
  ::shutdown(sock, SHUT_WR);
  const auto until = steady::now() + milliseconds(1000);
  std::array<char, 16384> sink;
  for (auto now = steady::now(); now < until; now = steady::now()) {
    pollfd p{sock, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::chrono::ceil<milliseconds>(until - now).count())) <= 0) return;
    if (::recv(sock, sink.data(), sink.size(), 0) <= 0) return;
  }
}

class guarded_server final : public httplib::Server {
 public:
  explicit guarded_server(const listener_options& o) : o_(o) {
    const auto threads = static_cast<std::size_t>(std::max(1, o.threads));
    new_task_queue = [this, threads] { return new counting_pool(threads, queued_); };
  }

  // The library listens with a backlog of 5 fixed when it was built; Linux lets a listening
  // socket be given another.
  bool set_backlog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }

 private:
  bool process_and_close_socket(socket_t sock) override {
    connection c{sock, o_, queued_, [this] { return svr_sock_ == INVALID_SOCKET; }};
    current = &c;
    guarded_stream strm(c);
    c.begin_waiting();
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
      if (!strm.buffered() && !c.wait_readable()) break;
      c.begin_head();
      bool closed = false;
      const bool served = process_request(strm, left == 1, closed, [&c](httplib::Request&) { c.begin_body(); });
      if (!served || closed || c.close_after || svr_sock_ == INVALID_SOCKET) break;
      c.begin_waiting();
    }
    current = nullptr;
    if (c.linger) linger(sock);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
  }

  const listener_options& o_;
  std::atomic<int> queued_{0};
};

// Content-Length as declared: absent, a number, or unusable (`valid` false).
struct declared_length {
  bool present = false;
  bool valid = true;
  std::size_t bytes = 0;
};

declared_length declared_length_of(const httplib::Request& in) {
  declared_length d;
  if (!in.has_header("Content-Length")) return d;
  d.present = true;
  const std::string v = in.get_header_value("Content-Length");
  const auto r = std::from_chars(v.data(), v.data() + v.size(), d.bytes);
  d.valid = !v.empty() && r.ec == std::errc{} && r.ptr == v.data() + v.size();
  return d;
}

}  // namespace

struct http_listener::impl {
  impl(const pipeline& p, listener_options o) : pipe(p), options(o), server(options) {}
  const pipeline& pipe;
  listener_options options;
  guarded_server server;

  static request head_of(const httplib::Request& in) {
    request req;
    req.method = in.method;
    req.path = in.path;
    for (const auto& [k, v] : in.params) req.query.emplace_back(k, v);
    for (const auto& [k, v] : in.headers) req.headers.emplace_back(text::lower_ascii(k), v);
    req.remote_addr = in.remote_addr;
    return req;
  }

  // A refusal made before the body was read: the connection ends once it is answered.
  void refuse(const response& res, httplib::Response& out, bool client_may_send) const {
    write(res, out);
    out.set_header("Connection", "close");
    end_connection(client_may_send);
  }

  // Checks made on the head alone; false when `out` holds the answer.
  bool admit(const httplib::Request& in, httplib::Response& out, std::size_t& limit, bool client_may_send) const {
    const declared_length length = declared_length_of(in);
    const std::string origin = in.get_header_value("Origin");
    if (!length.valid) {
      refuse(pipe.bare_failure(400, in.path, origin), out, client_may_send);
      return false;
    }
    if (length.present && length.bytes > options.max_body_bytes) {
      refuse(pipe.bare_failure(413, in.path, origin), out, client_may_send);
      return false;
    }
    admission a = pipe.admit(head_of(in), length.present ? std::optional(length.bytes) : std::nullopt);
    if (a.refusal) {
      refuse(*a.refusal, out, client_may_send);
      return false;
    }
    limit = std::min(a.body_limit, options.max_body_bytes);
    return true;
  }

  void answer(const httplib::Request& in, httplib::Response& out) const {
    request req = head_of(in);
    write(pipe.handle(std::move(req)), out);
  }

  // Methods with a body: the route and the caller first, then the body up to the route's limit.
  void answer_with_body(const httplib::Request& in, httplib::Response& out,
                        const httplib::ContentReader& reader) const {
    std::size_t limit = 0;
    if (!admit(in, out, limit, true)) return;
    request req = head_of(in);
    const bool chunked =
        text::lower_ascii(in.get_header_value("Transfer-Encoding")).find("chunked") != std::string::npos;
    if (in.has_header("Content-Length") || chunked) {
      std::size_t taken = 0;
      bool too_large = false;
      const auto take = [&](std::size_t n) {
        taken += n;
        too_large = taken > limit;
        return !too_large;
      };
      bool read = false;
      if (in.is_multipart_form_data()) {
        read = reader(
            [&](const httplib::MultipartFormData& part) {
              req.form_parts.emplace_back(part.name, std::string());
              return true;
            },
            [&](const char* data, std::size_t n) {
              if (!take(n) || req.form_parts.empty()) return false;
              req.form_parts.back().second.append(data, n);
              return true;
            });
      } else {
        read = reader([&](const char* data, std::size_t n) {
          if (!take(n)) return false;
          req.body.append(data, n);
          return true;
        });
      }
      if (too_large) return refuse(pipe.bare_failure(413, in.path, in.get_header_value("Origin")), out, true);
      if (!read) return refuse(pipe.bare_failure(400, in.path, in.get_header_value("Origin")), out, false);
    }
    write(pipe.handle(std::move(req)), out);
  }

  static void write(const response& res, httplib::Response& out) {
    out.status = res.status;
    for (const auto& [k, v] : res.headers) out.set_header(k, v);
    if (!res.content_type.empty()) out.set_content(res.body, res.content_type.c_str());
  }
};

http_listener::http_listener(const pipeline& p, listener_options options) : impl_(std::make_unique<impl>(p, options)) {
  keep_freed_memory_for_reuse();
  auto& s = impl_->server;
  // Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
  s.set_tcp_nodelay(true);
  s.set_payload_max_length(options.max_body_bytes);
  // Only for the Keep-Alive header: the connection loop of guarded_server keeps these.
  s.set_keep_alive_max_count(1000);
  s.set_keep_alive_timeout(
      std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(options.idle_timeout).count()));
  const auto plain = [this](const httplib::Request& in, httplib::Response& out) { impl_->answer(in, out); };
  const auto with_body = [this](const httplib::Request& in, httplib::Response& out,
                                const httplib::ContentReader& reader) { impl_->answer_with_body(in, out, reader); };
  s.Get(".*", plain);
  s.Options(".*", plain);
  s.Post(".*", with_body);
  s.Put(".*", with_body);
  s.Patch(".*", with_body);
  s.Delete(".*", with_body);
  // A client that waits for "100 Continue" learns of a refusal before it sends its body.
  s.set_expect_100_continue_handler([this](const httplib::Request& in, httplib::Response& out) {
    std::size_t limit = 0;
    return impl_->admit(in, out, limit, false) ? 100 : out.status;
  });
  // Answers the library makes itself (bad request line, body too large) get a problem body too.
  s.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& in, httplib::Response& out) {
    if (!out.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const response res = impl_->pipe.bare_failure(out.status, in.path, in.get_header_value("Origin"));
    impl::write(res, out);
    return httplib::Server::HandlerResponse::Handled;
  }));
  s.set_exception_handler([this](const httplib::Request& in, httplib::Response& out, const std::exception_ptr&) {
    const response res = impl_->pipe.bare_failure(500, in.path, in.get_header_value("Origin"));
    impl::write(res, out);
  });
}

http_listener::~http_listener() { stop(); }

result<int> http_listener::bind(const std::string& host, int port) {
  int bound = port;
  if (port == 0) {
    bound = impl_->server.bind_to_any_port(host);
    if (bound <= 0) return error{"bind", "cannot listen on " + host};
  } else if (!impl_->server.bind_to_port(host, port)) {
    return error{"bind", "cannot listen on " + host + ":" + std::to_string(port)};
  }
  if (!impl_->server.set_backlog(impl_->options.backlog))
    return error{"bind", "cannot set the listen backlog on " + host + ":" + std::to_string(bound)};
  return bound;
}

void http_listener::serve() { impl_->server.listen_after_bind(); }

void http_listener::stop() {
  if (impl_->server.is_running()) impl_->server.stop();
}

bool http_listener::running() const { return impl_->server.is_running(); }

}  // namespace qalamor::server::http
