#pragma once
// Plain data exchanged with the platform layer; no backend type appears here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qalamor::platform {

// Where the embedded UI is served from on this platform.
struct app_origin {
  std::string scheme;  // "qalamor" on Linux, "https" on Windows
  std::string host;    // "localhost" on Linux
  std::string url() const { return scheme + "://" + host; }
};

// One answer of a custom-scheme handler.
struct scheme_response {
  int status = 200;
  std::string mime;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

struct scheme_request {
  std::string method;
  std::string uri;         // the whole URI as the view asked for it
  std::string path;        // path plus query and fragment as they came
  std::string view_label;  // label of the view that asked; empty when it is not one of ours
};

using scheme_handler = std::function<scheme_response(const scheme_request&)>;

// Window geometry as kept in the window-state file. Visibility is never part of it.
struct window_geometry {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool has_position = false;
  bool maximized = false;
  bool decorated = true;
  bool fullscreen = false;
};

struct window_spec {
  std::string label;
  std::string title;
  std::string url;  // full URL of the first document
  int width = 0, height = 0;
  int min_width = 0, min_height = 0;
  std::optional<window_geometry> restore;  // applied before the window is ever shown
};

// A message from the page's bridge. `reply` may be called from any thread, exactly once.
struct ipc_message {
  std::string view_label;
  std::string page_url;  // the URL of the document that sent it
  std::string payload;   // JSON text as the page sent it
  std::function<void(std::string envelope_json)> reply;
};

// Hooks the host attaches to a view.
struct view_hooks {
  std::function<void(const std::string& label)> on_load_finished;
  // true admits the navigation
  std::function<bool(const std::string& url)> on_navigation;
  std::function<void(ipc_message)> on_ipc;
};

// A hidden view that prints one document at a time.
struct print_view_spec {
  std::string label;
  std::string url;
  int width = 0, height = 0;  // inner size in pixels
};

// What a print view reports about the document it was given, on the event-loop thread.
struct print_view_events {
  std::function<void()> loaded;   // the document has finished loading
  std::function<void()> settled;  // its fonts and images are ready and two frames were drawn
};

struct print_settings {
  std::string printer;  // queue name
  double width_mm = 0, height_mm = 0, margin_mm = 0;
};

struct print_outcome {
  enum class kind { succeeded, printer_unavailable, failed };
  kind result = kind::failed;
  std::string detail;
};

struct confirm_request {
  std::string title;
  std::string message;
  std::string accept_label;
  std::string cancel_label;
};

}  // namespace qalamor::platform
