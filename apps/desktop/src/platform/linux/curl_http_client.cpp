// platform::http_client on libcurl. Redirects are followed only to the schemes the request
// allows, and a body past its limit stops the transfer instead of filling memory.
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/backend.hpp"

namespace qalamor::platform {
namespace {

struct easy_free {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct slist_free {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct sink {
  std::string body;
  std::size_t max_bytes = 0;
  bool overflow = false;
};

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
  auto* s = static_cast<sink*>(user);
  std::size_t n = size * count;
  if (s->max_bytes && s->body.size() + n > s->max_bytes) {
    s->overflow = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  s->body.append(data, n);
  return n;
}

// A header value must not smuggle another header in.
bool is_header_safe(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

class curl_http_client final : public http_client {
 public:
  result<http_response> get(const http_request& request) override {
    std::unique_ptr<CURL, easy_free> handle(curl_easy_init());
    if (!handle) return error{"network", "could not start an HTTP transfer"};
    CURL* h = handle.get();
    char message[CURL_ERROR_SIZE] = {};
    sink out;
    out.max_bytes = request.max_bytes;

    std::unique_ptr<curl_slist, slist_free> headers;
    for (const auto& [name, value] : request.headers) {
      if (!is_header_safe(name) || !is_header_safe(value)) return error{"network", "invalid request header"};
      std::string line = name + ": " + value;
      // Appending returns the list's head, or null leaving the list as it was.
      curl_slist* head = curl_slist_append(headers.get(), line.c_str());
      if (!head) return error{"network", "out of memory"};
      if (!headers) headers.reset(head);
    }

    const char* protocols = request.https_only ? "https" : "http,https";
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // called from worker threads
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.max_redirects > 0 ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(request.max_redirects));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &on_data);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &out);
    if (request.max_bytes) curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.max_bytes));
    if (request.timeout.count() > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(request.timeout.count()));
    if (request.stall_timeout.count() > 0) {
      curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long((request.stall_timeout.count() + 999) / 1000));
    }

    CURLcode rc = curl_easy_perform(h);
    if (out.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
      return error{"too_large", "the answer is larger than " + std::to_string(request.max_bytes) + " bytes"};
    }
    if (rc != CURLE_OK) {
      std::string detail = curl_easy_strerror(rc);
      if (message[0]) detail += std::string(" (") + message + ")";
      return error{"network", detail};
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return http_response{status, std::move(out.body)};
  }
};

}  // namespace

std::unique_ptr<http_client> make_http_client() {
  // Not thread-safe itself: the first call comes from main() before any worker exists.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  return std::make_unique<curl_http_client>();
}

}  // namespace qalamor::platform
