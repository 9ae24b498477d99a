#pragma once
// The pipeline behind a cpp-httplib server: converts requests and answers and owns the
// worker threads. Nothing of the library leaks out of this file pair.
//
// A worker serves one connection at a time, so the listener bounds how long a connection may
// hold one: its request line and headers must arrive within `head_timeout` and in at most
// `max_head_bytes` and `max_header_lines`, its body within `body_timeout`, its answer must be
// taken within `body_timeout` too, and a keep-alive connection waits at most `idle_timeout`
// for its next request. While accepted connections wait for a worker, a connection that has
// waited longer than `busy_grace` for a complete request head, or whose body has stalled that
// long, gives its worker up. A body is read only after the route and the caller's key or
// token were checked, and only up to the route's limit.
#include <chrono>
#include <memory>
#include <string>

#include "http/pipeline.hpp"
#include "shared/result.hpp"

namespace qalamor::server::http {

struct listener_options {
  int threads = 64;
  std::size_t max_body_bytes = 32u << 20;  // a ceiling over every route's own limit
  std::chrono::milliseconds head_timeout{10'000};
  std::chrono::milliseconds body_timeout{60'000};
  std::chrono::milliseconds idle_timeout{5'000};
  std::chrono::milliseconds busy_grace{500};
  std::chrono::milliseconds io_timeout{5'000};  // any one wait for bytes to read or room to write
  std::size_t max_head_bytes = 64u << 10;
  std::size_t max_header_lines = 100;
  int backlog = 1024;  // connections the kernel holds before a worker takes them
};

class http_listener {
 public:
  http_listener(const pipeline& p, listener_options options);
  ~http_listener();
  http_listener(const http_listener&) = delete;
  http_listener& operator=(const http_listener&) = delete;

  // Binds host:port (port 0: any free port) and returns the port.
  result<int> bind(const std::string& host, int port);
  // Serves until stop(); call after bind.
  void serve();
  // Ends serve(); it has no effect before serve() has begun, so callers that may race
  // with start-up repeat it until serve() returned.
  void stop();
  bool running() const;

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};

}  // namespace qalamor::server::http
