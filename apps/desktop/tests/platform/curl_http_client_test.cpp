// The libcurl client against a small HTTP server on the loopback interface.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.hpp"

namespace qalamor {
namespace {

// One connection at a time; each answer is the raw HTTP text its path maps to. "stall"
// answers nothing until the server stops.
class loopback_server {
 public:
  // The socket is already listening when the constructor returns, so a request sent at once waits
  // in the backlog until serve accepts it. The thread is started in the body, after the port is
  // known and all members exist; thread_ is declared ahead of the mutex and the flag it uses.
  explicit loopback_server(std::map<std::string, std::string> answers) : answers_(std::move(answers)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      ADD_FAILURE() << "cannot listen on the loopback interface";
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~loopback_server() {
    {
      // The flag is set under the mutex so that a stalled answer cannot check it, miss the
      // notification and sleep on. Shutting the listening socket down then wakes a blocked
      // accept4, which ends serve and lets the join return.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Returns a copy taken under the lock, since the server thread may be appending at the same
  // time.
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    for (;;) {
      int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      // The headers may arrive in several pieces, so reading goes on until the blank line that
      // ends them. A GET has no body to wait for.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, std::size_t(n));
      }
      // Skips "GET ": in "GET /feed HTTP/1.1" the next space is at 9, so 9 - 4 = 5 characters give
      // "/feed".
      std::string path = request.substr(4, request.find(' ', 4) - 4);
      {
        // Recorded before the answer goes out, so a test that has its answer also sees the request
        // in requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      auto it = answers_.find(path);
      if (it != answers_.end() && it->second == "stall") {
        std::unique_lock lock(mutex_);
        // Waiting releases the mutex, so requests() still works. The thread serves nobody else
        // meanwhile, so a stalled path must be the last one a test asks for.
        wake_.wait(lock, [this] { return stopping_; });
      } else {
        std::string answer = it != answers_.end() ? it->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      ::close(client);
    }
  }

  std::map<std::string, std::string> answers_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::vector<std::string> requests_;
};

// Each line in extra must end with its own CRLF, because the one added after it is the blank line
// before the body.
std::string response(int status, const std::string& body, const std::string& extra = "") {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

std::string redirect(const std::string& location) {
  return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

platform::http_request get(const std::string& url) {
  platform::http_request r;
  r.url = url;
  r.timeout = std::chrono::milliseconds(10000);
  // Small enough for the 5000-byte bodies of the size test to exceed it.
  r.max_bytes = 1000;
  return r;
}

TEST(curl_http_client, answers_status_and_body_and_sends_the_headers) {
  loopback_server server({{"/feed", response(200, "{\"version\":\"0.2.0\"}")}, {"/none", response(204, "")}});
  auto client = platform::make_http_client();
  auto request = get(server.url("/feed"));
  request.headers = {{"X-Qalamor-Device", std::string(64, 'b')}};
  auto got = client->get(request);
  ASSERT_TRUE(got) << got.error().detail;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "{\"version\":\"0.2.0\"}");
  ASSERT_EQ(server.requests().size(), 1u);
  // Matching the line breaks on both sides proves the value arrived whole, with nothing added.
  EXPECT_NE(server.requests()[0].find("\r\nX-Qalamor-Device: " + std::string(64, 'b') + "\r\n"), std::string::npos);

  // A 404 is an answer with a status, not a client error.
  for (auto [path, status] : {std::pair{"/none", 204L}, std::pair{"/missing", 404L}}) {
    auto answer = client->get(get(server.url(path)));
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, status);
  }
  // A line break in a value would start a second header, so the request has to fail.
  request.headers = {{"X-Qalamor-Device", "a\r\nInjected: yes"}};
  EXPECT_FALSE(client->get(request));
}

TEST(curl_http_client, follows_redirects_to_http_and_https_only) {
  loopback_server server({{"/a", response(200, "here")},
                          {"/moved", redirect("/a")},
                          {"/to-file", redirect("file:///etc/passwd")},
                          {"/to-ftp", redirect("ftp://127.0.0.1/x")},
                          {"/to-gopher", redirect("gopher://127.0.0.1/x")}});
  auto client = platform::make_http_client();
  auto moved = client->get(get(server.url("/moved")));
  ASSERT_TRUE(moved) << moved.error().detail;
  EXPECT_EQ(moved->body, "here");

  for (const char* path : {"/to-file", "/to-ftp", "/to-gopher"}) {
    auto refused = client->get(get(server.url(path)));
    ASSERT_FALSE(refused) << path;
    EXPECT_EQ(refused.error().code, "network") << path;
  }
  // Two for the followed redirect, one for each refused one; a refused target is never asked.
  EXPECT_EQ(server.requests().size(), 5u);
  // The server would answer /a over plain http, so the unchanged count of 5 is what shows that
  // nothing was sent.
  auto https_only = get(server.url("/a"));
  https_only.https_only = true;
  auto refused = client->get(https_only);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, "network");
  EXPECT_EQ(server.requests().size(), 5u) << "an http request went out under https_only";
}

TEST(curl_http_client, stops_at_the_size_limit_and_the_timeout) {
  const std::string big(5000, 'x');
  // The first answer announces its 5000 bytes; the second gives no length and ends when the
  // connection closes, so the client has to count what it receives. Both must fail rather than
  // return a shortened body.
  loopback_server server({{"/declared", response(200, big)},
                          {"/undeclared", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big},
                          {"/stall", "stall"}});
  auto client = platform::make_http_client();
  for (const char* path : {"/declared", "/undeclared"}) {
    auto got = client->get(get(server.url(path)));
    ASSERT_FALSE(got) << path;
    EXPECT_EQ(got.error().code, "too_large") << path;
  }
  auto stalled = get(server.url("/stall"));
  stalled.timeout = std::chrono::milliseconds(300);
  auto got = client->get(stalled);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().code, "network");
  // A timeout shares the "network" code with a refused connection, so the detail has to tell them
  // apart.
  EXPECT_NE(got.error().detail.find("Timeout"), std::string::npos) << got.error().detail;

  // Nobody listening.
  std::string gone;
  {
    // The address is copied out before the server is destroyed at the end of the block, leaving a
    // port that was just in use and now refuses connections.
    loopback_server closed({});
    gone = closed.url("/feed");
  }
  auto refused = client->get(get(gone));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, "network");
}

}  // namespace
}  // namespace qalamor
