#pragma once
// The pipeline behind a cpp-httplib server: converts requests and answers and owns the
// worker threads. Nothing of the library leaks out of this file pair.
#include <memory>
#include <string>

#include "http/pipeline.hpp"
#include "lib/result.hpp"

namespace qalamor::server::http {

struct listener_options {
  int threads = 64;
  std::size_t max_body_bytes = 32u << 20;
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
