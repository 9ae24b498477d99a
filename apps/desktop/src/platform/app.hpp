#pragma once
// The window toolkit and its event loop, with the browser views inside windows.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/types.hpp"
#include "shared/result.hpp"

namespace qalamor::platform {

class app {
 public:
  virtual ~app() = default;

  // Serve every request of `scheme` from `handler` (called on a worker thread). The app's
  // own scheme is an origin of its own (secure, CORS-enabled); others are plain documents.
  virtual result<void> register_scheme(const std::string& scheme, scheme_handler handler, bool app_origin) = 0;
  // The view gets the page side of the command bridge before any page script runs.
  virtual result<void> create_window(const window_spec& wanted, view_hooks hooks) = 0;
  virtual bool has_window(const std::string& label) = 0;
  // nullopt when the question cannot be answered.
  virtual std::optional<bool> is_visible(const std::string& label) = 0;
  virtual void show(const std::string& label) = 0;
  virtual void focus(const std::string& label) = 0;
  virtual std::optional<window_geometry> geometry(const std::string& label) = 0;
  // Hidden print views: never shown, never given the command bridge and never running the
  // document's own script.
  virtual result<void> create_print_view(const print_view_spec& wanted, print_view_events events) = 0;
  // Loads another document into the print view labelled `label`, which takes the label and
  // size of `wanted`.
  virtual result<void> load_print_view(const std::string& label, const print_view_spec& wanted,
                                       print_view_events events) = 0;
  // Prints the view silently on the named queue; `done` runs once, on the event-loop thread.
  virtual void print_view(const std::string& label, const print_settings& settings,
                          std::function<void(print_outcome)> done) = 0;
  virtual void close_view(const std::string& label) = 0;

  // Called on the main thread just before a window is destroyed.
  virtual void on_window_closing(std::function<void(const std::string& label)> fn) = 0;

  // Queue `fn` on the event-loop thread; safe from any thread.
  virtual void post(std::function<void()> fn) = 0;
  // Runs until the last window is closed or quit() is called.
  virtual int run() = 0;
  virtual void quit() = 0;
};

// Native message boxes. confirm() blocks its caller until the user answers, so it is
// called from a worker thread, never from the event loop.
class dialogs {
 public:
  virtual ~dialogs() = default;
  virtual bool confirm_warning(const confirm_request& request) = 0;
  // Answers every open and later question with "cancel"; called when the host stops so
  // that no worker is left waiting.
  virtual void close_all() = 0;
};

// Hands a URL to the system's default handler; the error text is the handler's own.
class opener {
 public:
  virtual ~opener() = default;
  virtual result<void, std::string> open_url(const std::string& url) = 0;
};

// One running process per user: the first start listens, later starts notify it and leave.
class single_instance {
 public:
  virtual ~single_instance() = default;
  enum class role { primary, secondary };
  virtual result<role> acquire() = 0;
  // Only for the secondary: ask the primary to come forward.
  virtual result<void> notify_primary() = 0;
  // Only for the primary: `fn` runs on the event-loop thread for every later start.
  virtual void on_second_start(std::function<void()> fn) = 0;
  // Only for the primary: gives the role up (a restart into a new version takes it next);
  // acquire() may take it again.
  virtual void release() = 0;
};

// Per-user directories, created on demand.
class directories {
 public:
  virtual ~directories() = default;
  virtual result<std::string> data_dir(const std::string& identifier) = 0;
  virtual result<std::string> config_dir(const std::string& identifier) = 0;
};

}  // namespace qalamor::platform
