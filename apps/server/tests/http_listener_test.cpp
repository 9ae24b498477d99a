// The listener over a real loopback port, spoken to byte by byte: bodies refused before they
// are read, the limits of a request head, and slow connections that may not hold every worker.
#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "support/test_stack.hpp"

namespace qalamor::server::testing {
namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

// A raw client connection.
class raw_connection {
 public:
  // The receive buffer is set before connecting because the TCP window is negotiated in the
  // handshake. A small one makes the server's writes stall early. A failed connect does not throw,
  // and connected() reports it.
  explicit raw_connection(int port, int receive_buffer = 0) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    if (receive_buffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~raw_connection() { ::close(fd_); }
  // A copy would close the same descriptor twice. Declaring this also rules out moving, so lists
  // of connections hold them through unique_ptr.
  raw_connection(const raw_connection&) = delete;

  bool connected() const { return connected_; }
  // False once the server has closed or reset the connection.
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE
      // and end the whole test program. The call may also take only part of the bytes, hence the
      // loop.
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // What arrives within `wait`, up to the end of one answer (head and Content-Length body)
  // or the connection's end.
  std::string answer(std::chrono::milliseconds wait = 3s) {
    const auto until = steady::now() + wait;
    std::string got;
    char buf[4096];
    while (steady::now() < until && !complete(got)) {
      pollfd p{fd_, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - steady::now()).count();
      // At least one millisecond, since the remaining time may have dropped to zero or below, and
      // poll takes a negative value as waiting forever. A timeout or an interrupted call goes back
      // to the loop's own clock check.
      if (::poll(&p, 1, static_cast<int>(std::max<long>(1, left))) <= 0) continue;
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        closed_ = true;
        break;
      }
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }
  // At most `n` bytes, waiting up to a second for some; 0 once the connection has ended.
  std::size_t take(std::size_t n) {
    std::string buf(n, '\0');
    pollfd p{fd_, POLLIN, 0};
    // The result 1 is no byte count here. It keeps a reading loop going, because 0 is reserved for
    // the end of the connection.
    if (::poll(&p, 1, 1000) <= 0) return 1;  // nothing yet, but not ended
    const ssize_t got = ::recv(fd_, buf.data(), n, 0);
    return got <= 0 ? 0 : static_cast<std::size_t>(got);
  }
  // True when the server ends the connection within `wait`.
  bool ends_within(std::chrono::milliseconds wait) {
    // Reads on and drops what arrives. A further complete answer stops the reading as well, and
    // then the result is false unless the end had been seen.
    answer(wait);
    return closed_;
  }

 private:
  // With no length in the head, the answer ends at the blank line, as a 204 does. A match beyond
  // the head is body text and does not count. With the blank line at offset 100 and a length of
  // 20, the answer is complete at 124 bytes. The 16 is the length of the searched text.
  static bool complete(const std::string& got) {
    const auto end = got.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    const auto cl = got.find("Content-Length: ");
    if (cl == std::string::npos || cl > end) return true;
    return got.size() >= end + 4 + std::stoul(got.substr(cl + 16));
  }
  int fd_;
  bool connected_ = false;
  bool closed_ = false;
};

// Gives 0 when no status line arrived, so a silent server shows up as a wrong status and not as an
// exception from stoi.
int status_of(const std::string& answer) {
  return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(answer.substr(9, 3)) : 0;
}

// Null when the head never ended. Looking up a key in that null gives null again, so the
// comparison in the test fails without throwing.
json body_of(const std::string& answer) {
  const auto end = answer.find("\r\n\r\n");
  return end == std::string::npos ? json() : parse_json(answer.substr(end + 4));
}

// Each test starts its own server over this stack, with its own limits, after the company and the
// token exist. The server is a local of the test body and is therefore gone before the stack is
// destroyed.
class listener : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto owner = t.add_user("owner@a.example");
    company = t.add_company("شركة أ");
    t.add_member(company, owner, "owner");
    token = t.sign_in("owner@a.example").access;
  }
  test_stack t;
  std::string company, token;
};

TEST_F(listener, refuses_a_body_from_its_head_without_reading_it) {
  live_server server(t, {4});
  // 30 MiB are declared and only 64 KiB are sent below. A server that waited for the whole body
  // could not answer, so an answer shows that the head was enough to decide.
  constexpr std::size_t declared = 30u << 20;
  struct row {
    std::string name, head;
    int status;
    std::string code;
  };
  const std::string length = "Content-Length: " + std::to_string(declared) + "\r\n";
  const row rows[] = {
      {"no token", "POST /v1/me/session/claim HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" + length, 401,
       "token_missing"},
      {"forged token", "POST /v1/me/session/claim HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer e30.e30.x\r\n" + length,
       401, "token_invalid"},
      {"no route", "POST /v1/nowhere HTTP/1.1\r\nHost: x\r\n" + length, 404, "not_found"},
      {"no publishable key", "POST /auth/v1/signup HTTP/1.1\r\nHost: x\r\n" + length, 401, ""},
      {"over the route's limit",
       "POST /v1/me/session/claim HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n" + length, 413,
       "payload_too_large"},
      {"bad length", "POST /v1/me/session/claim HTTP/1.1\r\nHost: x\r\nContent-Length: 12abc\r\n", 400, "bad_request"},
  };
  for (const auto& r : rows) {
    raw_connection c(server.port());
    ASSERT_TRUE(c.connected());
    ASSERT_TRUE(c.send(r.head + "\r\n" + std::string(64u << 10, ' '))) << r.name;
    const std::string got = c.answer();
    EXPECT_EQ(status_of(got), r.status) << r.name << ": " << got.substr(0, 200);
    // An empty code in a row means that only the status is compared.
    if (!r.code.empty()) {
      EXPECT_EQ(body_of(got)["code"], r.code) << r.name;
    }
    // The connection cannot be used again after such a refusal, since the unread body would be
    // taken for the next request.
    EXPECT_NE(got.find("Connection: close"), std::string::npos) << r.name;
    EXPECT_TRUE(c.ends_within(2s)) << r.name;
  }

  // A client that asks first never sends the body at all.
  raw_connection asking(server.port());
  ASSERT_TRUE(
      asking.send("POST /v1/me/session/claim HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n" + length + "\r\n"));
  const std::string got = asking.answer();
  // Had the server invited the body, the first status to arrive would be 100 instead of 401.
  EXPECT_EQ(status_of(got), 401) << got.substr(0, 200);

  // The server still serves, and a body inside the limits is read as before.
  httplib::Client client("127.0.0.1", server.port());
  auto res = client.Post("/v1/me/session/claim", {{"Authorization", "Bearer " + token}},
                         R"({"device_id":"d-1","device_name":"جهاز","platform":"web"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 204) << res->body;
}

TEST_F(listener, a_chunked_body_stops_at_the_routes_limit) {
  live_server server(t, {4});
  raw_connection c(server.port());
  ASSERT_TRUE(c.send("PATCH /v1/companies/" + company +
                     "/settings/company HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
                     "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"));
  const std::string chunk = std::string("10000\r\n") + std::string(0x10000, ' ') + "\r\n";
  // 24 chunks of 65,536 bytes (10000 in hex) make 1.5 MiB with no total declared, so the limit can
  // be noticed only while counting. The closing empty chunk is not sent, so the refusal cannot
  // wait for the end of the body. The loop stops early once the server has closed.
  for (int i = 0; i < 24 && c.send(chunk); ++i) {
  }
  const std::string got = c.answer();
  EXPECT_EQ(status_of(got), 413) << got.substr(0, 200);
  EXPECT_EQ(body_of(got)["code"], "payload_too_large");
}

TEST_F(listener, an_upload_form_is_read_up_to_its_own_limit) {
  live_server server(t, {4});
  httplib::Client client("127.0.0.1", server.port());
  const unsigned char png_bytes[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
      0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
      0xa6, 0x8b, 0x8e, 0x1c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  const std::string png(reinterpret_cast<const char*>(png_bytes), sizeof png_bytes);
  const std::string path = "/v1/companies/" + company + "/branding/logo";
  const httplib::Headers auth{{"Authorization", "Bearer " + token}};
  auto res = client.Post(path, auth, httplib::MultipartFormDataItems{{"file", png, "logo.png", "image/png"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 201) << res->body;
  // Larger than a JSON body may be, inside the upload's limit: the route itself judges it.
  res = client.Post(
      path, auth,
      httplib::MultipartFormDataItems{{"file", png + std::string(3u << 20, '\0'), "logo.png", "image/png"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 201) << res->body;
  // 11 MiB is too much for this route, while the next test uploads a little over 9 MiB and is
  // accepted, so the limit lies between the two.
  res = client.Post(path, auth,
                    httplib::MultipartFormDataItems{{"file", std::string(11u << 20, 'x'), "l.png", "image/png"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
}

TEST_F(listener, an_answer_read_a_little_at_a_time_gives_its_worker_up_at_its_deadline) {
  http::listener_options o{1};
  o.body_timeout = 300ms;
  live_server server(t, o);
  std::string path;
  {
    // The inner block closes this client before the slow one connects. Its kept-alive connection
    // could otherwise occupy the only worker.
    httplib::Client client("127.0.0.1", server.port());
    // The length 16 is given because the text contains zero bytes, and the first of them would end
    // it if it were read as a C string.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(9u << 20, '\0');
    auto up = client.Post("/v1/companies/" + company + "/branding/logo", {{"Authorization", "Bearer " + token}},
                          httplib::MultipartFormDataItems{{"file", png, "logo.png", "image/png"}});
    ASSERT_TRUE(up);
    ASSERT_EQ(up->status, 201) << up->body;
    const std::string url = parse_json(up->body)["url"];
    path = url.substr(url.find("/v1/public/logo/"));
  }

  // The only worker writes 9 MiB to a client that takes 4 KiB every 20 ms (45 s for all).
  raw_connection slow(server.port(), 4096);
  ASSERT_TRUE(slow.send("GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n"));
  std::atomic<bool> reading{true};
  std::thread reader([&] {
    while (reading && slow.take(4096) > 0) std::this_thread::sleep_for(20ms);
  });
  // Gives the worker time to start on the slow answer, so the next request really has to wait for
  // it.
  std::this_thread::sleep_for(100ms);
  raw_connection normal(server.port());
  normal.send("GET /v1/meta/app-config HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(status_of(normal.answer(3s)), 200);
  // The thread must be told to stop and be joined before the test returns, because destroying a
  // running std::thread ends the program. The check above is an EXPECT for that reason: an ASSERT
  // would leave the function early.
  reading = false;
  reader.join();
}

TEST_F(listener, a_request_head_is_bounded_in_time_lines_and_bytes) {
  http::listener_options o{4};
  o.head_timeout = 300ms;
  live_server server(t, o);

  // One header line every 100 ms would never trip a per-read timeout.
  raw_connection slow(server.port());
  const auto began = steady::now();
  slow.send("GET /v1/meta/app-config HTTP/1.1\r\n");
  bool open = true;
  // Thirty lines at 100 ms would take 3 s, longer than the 2.5 s allowed below, so a server that
  // let the head go on would fail the timing check.
  for (int i = 0; i < 30 && open; ++i) {
    std::this_thread::sleep_for(100ms);
    open = slow.send("X-Slow-" + std::to_string(i) + ": 1\r\n");
  }
  // A send can still succeed just after the server has closed, because the reset arrives later. An
  // open result is therefore settled by reading for the end.
  EXPECT_TRUE(!open || slow.ends_within(1s));
  EXPECT_LT(steady::now() - began, 2500ms);

  std::string lines, fewer;
  // The first 90 lines go to one text and the other 30 to the second, which then gets the 90 put
  // in front. A head with all 120 lines must be refused, while one with the 90 must pass.
  for (int i = 0; i < 120; ++i) (i < 90 ? fewer : lines) += "X-" + std::to_string(i) + ": 1\r\n";
  lines = fewer + lines;
  std::string bytes;
  // About 80,000 bytes in only ten lines, so this head can be refused for its size but not for its
  // number of lines.
  for (int i = 0; i < 10; ++i) bytes += "X-" + std::to_string(i) + ": " + std::string(8000, 'b') + "\r\n";
  for (const auto& head : {lines, bytes}) {
    raw_connection c(server.port());
    c.send("GET /v1/meta/app-config HTTP/1.1\r\nHost: x\r\n" + head + "\r\n");
    EXPECT_EQ(status_of(c.answer()), 400) << head.size();
  }
  raw_connection fine(server.port());
  fine.send("GET /v1/meta/app-config HTTP/1.1\r\nHost: x\r\n" + fewer + "\r\n");
  EXPECT_EQ(status_of(fine.answer()), 200);
}

TEST_F(listener, slow_connections_give_their_workers_up_to_waiting_ones) {
  http::listener_options o{4};
  o.busy_grace = 100ms;
  o.idle_timeout = 300ms;
  live_server server(t, o);

  // Twice as many trickling connections as workers: heads a line every 50 ms, and bodies (of
  // a route anyone with the publishable key may call) a byte every 200 ms.
  std::vector<std::unique_ptr<raw_connection>> heads, bodies;
  for (int i = 0; i < 4; ++i) {
    heads.push_back(std::make_unique<raw_connection>(server.port()));
    heads.back()->send("GET /v1/meta/app-config HTTP/1.1\r\n");
    bodies.push_back(std::make_unique<raw_connection>(server.port()));
    // The body is announced as 1000 bytes and starts with one. At a byte every 200 ms it would
    // hold a worker for some 200 s.
    bodies.back()->send(std::string("POST /auth/v1/token?grant_type=password HTTP/1.1\r\nHost: x\r\napikey: ") +
                        test_key + "\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{");
  }
  std::atomic<bool> trickling{true};
  std::thread trickle([&] {
    for (int i = 0; trickling; ++i) {
      // The result of send is ignored on purpose of the loop: once the server has dropped a
      // connection, further writes to it just fail and the others go on.
      for (auto& c : heads) c->send("X-" + std::to_string(i) + ": 1\r\n");
      if (i % 4 == 0)
        for (auto& c : bodies) c->send(" ");
      std::this_thread::sleep_for(50ms);
    }
  });
  // By now the eight connections have had time to take all four workers and to outlast the grace
  // of 100 ms, so the next request meets a full server.
  std::this_thread::sleep_for(200ms);

  raw_connection normal(server.port());
  const auto began = steady::now();
  normal.send("GET /v1/meta/app-config HTTP/1.1\r\nHost: x\r\n\r\n");
  const std::string got = normal.answer(5s);
  // Taken before the join, so the last sleep of the trickling thread does not count towards the
  // answer's time.
  const auto took = steady::now() - began;
  trickling = false;
  trickle.join();
  EXPECT_EQ(status_of(got), 200);
  EXPECT_LT(took, 3s);  // the head timeout (10 s) would be the wait without the grace

  // A kept-alive connection with nothing more to send ends after the idle time.
  raw_connection idle(server.port());
  idle.send("GET /v1/meta/app-config HTTP/1.1\r\nHost: x\r\n\r\n");
  // Returns as soon as the answer is complete, without waiting for the connection to end. The
  // close that follows comes after 300 ms of silence, well inside the 2 s allowed.
  EXPECT_EQ(status_of(idle.answer()), 200);
  EXPECT_TRUE(idle.ends_within(2s));
}

}  // namespace
}  // namespace qalamor::server::testing
