#pragma once
// GTK 3 + WebKitGTK 4.1 implementation of platform::app. Only platform/linux includes this.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/worker_pool.hpp"
#include "platform/backend.hpp"

namespace qalamor::platform::linux_backend {

std::string_view bridge_init_script();
std::string_view window_style_sheet();

class gtk_app final : public app {
 public:
  explicit gtk_app(const app_options& options);
  ~gtk_app() override;

  result<void> register_scheme(const std::string& scheme, scheme_handler handler, bool app_origin) override;
  result<void> create_window(const window_spec& wanted, view_hooks hooks) override;
  bool has_window(const std::string& label) override;
  std::optional<bool> is_visible(const std::string& label) override;
  void show(const std::string& label) override;
  void focus(const std::string& label) override;
  std::optional<window_geometry> geometry(const std::string& label) override;
  result<void> create_print_view(const print_view_spec& wanted, print_view_events events) override;
  result<void> load_print_view(const std::string& label, const print_view_spec& wanted,
                               print_view_events events) override;
  void print_view(const std::string& label, const print_settings& settings,
                  std::function<void(print_outcome)> done) override;
  void close_view(const std::string& label) override;
  void on_window_closing(std::function<void(const std::string& label)> fn) override;
  void post(std::function<void()> fn) override;
  int run() override;
  void quit() override;

  GtkWindow* window_of(const std::string& label);
  void post_to_workers(std::function<void()> job);
  const std::function<void(const std::string&)>& closing_hook() const { return closing_; }

  struct window_entry;
  struct scheme_entry;
  struct print_entry;
  std::string label_of(WebKitWebView* view) const;
  print_entry* print_entry_of(WebKitWebView* view);

 private:
  window_entry* find(const std::string& label);
  print_entry* find_print_view(const std::string& label);
  void give_print_document(print_entry* entry, const print_view_spec& wanted, print_view_events events);
  static void destroy_print_view(print_entry& entry);
  static void on_destroy(GtkWidget* widget, gpointer self);
  static gboolean on_terminate(gpointer self);

  WebKitWebContext* context_ = nullptr;
  std::string init_script_;
  std::vector<std::unique_ptr<window_entry>> windows_;
  std::vector<std::unique_ptr<scheme_entry>> schemes_;
  std::vector<std::unique_ptr<print_entry>> print_views_;
  std::function<void(const std::string&)> closing_;
  worker_pool scheme_workers_{2};
  bool running_ = false;
};

}  // namespace qalamor::platform::linux_backend
