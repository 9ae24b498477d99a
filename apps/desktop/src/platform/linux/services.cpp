// The GTK backend's factories, message dialogs and URL opener.
#include <future>
#include <mutex>
#include <set>

#include "platform/linux/gtk_app.hpp"

namespace qalamor::platform {
namespace {

using linux_backend::gtk_app;

// Answers of open dialogs; shared with the GTK callbacks so they stay valid whichever of
// the dialog and this object goes first.
struct pending_answers {
  std::mutex mutex;
  std::set<std::shared_ptr<std::promise<bool>>> open;
  bool closed = false;

  void settle(const std::shared_ptr<std::promise<bool>>& answer, bool value) {
    std::lock_guard lock(mutex);
    if (open.erase(answer)) answer->set_value(value);
  }
};

class gtk_dialogs final : public dialogs {
 public:
  explicit gtk_dialogs(gtk_app& app) : app_(app), answers_(std::make_shared<pending_answers>()) {}

  ~gtk_dialogs() override { close_all(); }

  void close_all() override {
    std::lock_guard lock(answers_->mutex);
    answers_->closed = true;
    for (const auto& p : answers_->open) p->set_value(false);
    answers_->open.clear();
  }

  bool confirm_warning(const confirm_request& request) override {
    auto answer = std::make_shared<std::promise<bool>>();
    auto future = answer->get_future();
    {
      std::lock_guard lock(answers_->mutex);
      if (answers_->closed) return false;
      answers_->open.insert(answer);
    }
    app_.post([this, answer, request] { open(answer, request); });
    return future.get();
  }

 private:
  struct dialog_state {
    std::shared_ptr<pending_answers> answers;
    std::shared_ptr<std::promise<bool>> answer;
  };

  void open(std::shared_ptr<std::promise<bool>> answer, const confirm_request& request) {
    GtkWindow* parent = app_.window_of("main");
    GtkWidget* dialog =
        gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s", request.message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
    gtk_dialog_add_button(GTK_DIALOG(dialog), request.cancel_label.c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), request.accept_label.c_str(), GTK_RESPONSE_ACCEPT);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    auto* state = new dialog_state{answers_, std::move(answer)};
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
                       auto* st = static_cast<dialog_state*>(data);
                       st->answers->settle(st->answer, response == GTK_RESPONSE_ACCEPT);
                       gtk_widget_destroy(GTK_WIDGET(d));
                     }),
                     state);
    // Closed any other way (its parent going) counts as cancel; the state goes with it.
    g_signal_connect_data(
        dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
          auto* st = static_cast<dialog_state*>(data);
          st->answers->settle(st->answer, false);
        }),
        state, [](gpointer data, GClosure*) { delete static_cast<dialog_state*>(data); }, GConnectFlags(0));
    gtk_widget_show(dialog);
  }

  gtk_app& app_;
  std::shared_ptr<pending_answers> answers_;
};

class gio_opener final : public opener {
 public:
  result<void, std::string> open_url(const std::string& url) override {
    GError* err = nullptr;
    if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &err)) return ok;
    std::string message = err && err->message ? err->message : "could not open the link";
    if (err) g_error_free(err);
    return fail(message);
  }
};

}  // namespace

result<std::unique_ptr<app>> make_app(const app_options& options) {
  g_set_prgname(options.identifier.c_str());
  if (!gtk_init_check(nullptr, nullptr)) return error{"no_display", "cannot open a display"};
  g_set_application_name("قلمور");
  return std::unique_ptr<app>(std::make_unique<linux_backend::gtk_app>(options));
}

std::unique_ptr<dialogs> make_dialogs(app& app) { return std::make_unique<gtk_dialogs>(static_cast<gtk_app&>(app)); }

std::unique_ptr<opener> make_opener(app&) { return std::make_unique<gio_opener>(); }

}  // namespace qalamor::platform
