#include "http/http_listener.hpp"

#include <httplib.h>

#include "common/text.hpp"

namespace qalamor::server::http {

struct http_listener::impl {
  impl(const pipeline& p, listener_options o) : pipe(p), options(o) {}
  const pipeline& pipe;
  listener_options options;
  httplib::Server server;

  void answer(const httplib::Request& in, httplib::Response& out) const {
    request req;
    req.method = in.method;
    req.path = in.path;
    for (const auto& [k, v] : in.params) req.query.emplace_back(k, v);
    for (const auto& [k, v] : in.headers) req.headers.emplace_back(text::lower_ascii(k), v);
    req.body = in.body;
    // The library takes multipart forms apart itself and leaves the body empty.
    for (const auto& [name, part] : in.files) req.form_parts.emplace_back(name, part.content);
    req.remote_addr = in.remote_addr;
    write(pipe.handle(std::move(req)), out);
  }

  static void write(const response& res, httplib::Response& out) {
    out.status = res.status;
    for (const auto& [k, v] : res.headers) out.set_header(k, v);
    if (!res.content_type.empty()) out.set_content(res.body, res.content_type.c_str());
  }
};

http_listener::http_listener(const pipeline& p, listener_options options)
    : impl_(std::make_unique<impl>(p, options)) {
  auto& s = impl_->server;
  const int threads = options.threads < 1 ? 1 : options.threads;
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  // Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
  s.set_tcp_nodelay(true);
  s.set_keep_alive_max_count(1000);
  s.set_keep_alive_timeout(5);
  s.set_payload_max_length(options.max_body_bytes);
  const auto handler = [this](const httplib::Request& in, httplib::Response& out) { impl_->answer(in, out); };
  s.Get(".*", handler);
  s.Post(".*", handler);
  s.Put(".*", handler);
  s.Patch(".*", handler);
  s.Delete(".*", handler);
  s.Options(".*", handler);
  // Answers the library makes itself (bad request line, body too large) get a problem body too.
  s.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& in,
                                                                  httplib::Response& out) {
    if (!out.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const response res = impl_->pipe.bare_failure(out.status, in.path, in.get_header_value("Origin"));
    impl::write(res, out);
    return httplib::Server::HandlerResponse::Handled;
  }));
  s.set_exception_handler([this](const httplib::Request& in, httplib::Response& out, std::exception_ptr) {
    const response res = impl_->pipe.bare_failure(500, in.path, in.get_header_value("Origin"));
    impl::write(res, out);
  });
}

http_listener::~http_listener() { stop(); }

result<int> http_listener::bind(const std::string& host, int port) {
  if (port == 0) {
    const int bound = impl_->server.bind_to_any_port(host);
    if (bound <= 0) return error{"bind", "cannot listen on " + host};
    return bound;
  }
  if (!impl_->server.bind_to_port(host, port))
    return error{"bind", "cannot listen on " + host + ":" + std::to_string(port)};
  return port;
}

void http_listener::serve() { impl_->server.listen_after_bind(); }

void http_listener::stop() {
  if (impl_->server.is_running()) impl_->server.stop();
}

bool http_listener::running() const { return impl_->server.is_running(); }

}  // namespace qalamor::server::http
