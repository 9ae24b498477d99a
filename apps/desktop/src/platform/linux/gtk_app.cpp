/*
 * Runs the application's windows, its custom URI schemes and its offscreen print views with GTK
 * and WebKitGTK on one main loop. Windows, print views and schemes are heap entries owned by the
 * app's vectors, and their addresses serve as user data for callbacks, so an entry must stay at
 * its address while a callback can still fire. Scheme requests leave the loop for worker threads
 * and come back through post(), the route by which other threads reach GTK and WebKit objects. A
 * window has to exist before run(), which otherwise returns at once; closing the last window ends
 * the loop.
 */
#include "platform/linux/gtk_app.hpp"

#include <glib-unix.h>
#include <libsoup/soup.h>

#include <csignal>

#include <atomic>

namespace qalamor::platform::linux_backend {

// WebKit keeps the address of this entry as user data and worker jobs capture it too, so it is
// held by unique_ptr in schemes_ and not moved. The handler runs on a worker, away from GTK.
struct gtk_app::scheme_entry {
  gtk_app* owner;
  scheme_handler handler;
};

// The geometry fields are kept up to date by on_configure and on_window_state and read back by
// geometry(), because GTK cannot tell the unmaximized size of a window that is maximized at the
// moment of asking.
struct gtk_app::window_entry {
  gtk_app* owner;
  std::string label;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  view_hooks hooks;
  window_geometry normal;  // last size and position while neither maximized nor full screen
  bool maximized = false;
  bool fullscreen = false;
};

// One view serves a series of documents: label, url, events and generation are replaced by
// give_print_document, while window and view stay until the entry is destroyed.
struct gtk_app::print_entry {
  gtk_app* owner = nullptr;
  std::string label;
  std::string url;  // the document it was last given
  int width = 0;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  GCancellable* pending = nullptr;  // the settle question of the current document
  std::uint64_t generation = 0;     // one per document given
  print_view_events events;
};

namespace {

gboolean idle_once(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  // Removing the source makes it run once, after which GLib calls delete_function to free the heap
  // copy made by post().
  return G_SOURCE_REMOVE;
}

void delete_function(gpointer data) { delete static_cast<std::function<void()>*>(data); }

// Path, query and fragment of a URI, as the page asked for it.
std::string request_path(const std::string& uri) {
  auto scheme_end = uri.find("://");
  if (scheme_end == std::string::npos) return "/";
  auto path_start = uri.find_first_of("/?#", scheme_end + 3);
  if (path_start == std::string::npos) return "/";
  std::string path = uri.substr(path_start);
  if (path[0] != '/') path.insert(path.begin(), '/');
  return path;
}

const char* reason_for(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    // Statuses outside the list get a phrase by range: 503 reads "Internal Server Error" and 403
    // reads "Error". The number itself is sent unchanged.
    default: return status >= 500 ? "Internal Server Error" : "Error";
  }
}

void finish_request(WebKitURISchemeRequest* request, scheme_response response) {
  // g_bytes_new copies the body, so WebKit can go on reading the stream after response has been
  // destroyed at the end of this function.
  GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* answer = webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
  webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), reason_for(response.status));
  if (!response.mime.empty()) webkit_uri_scheme_response_set_content_type(answer, response.mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(answer, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, answer);
  g_object_unref(answer);
  g_object_unref(stream);
  g_bytes_unref(bytes);
  g_object_unref(request);
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* entry = static_cast<gtk_app::scheme_entry*>(data);
  scheme_request incoming;
  // Everything the handler needs is read from the WebKit request here, on the main loop, and
  // copied into plain strings. The worker just carries the request pointer and does not call into
  // it.
  incoming.view_label = entry->owner->label_of(webkit_uri_scheme_request_get_web_view(request));
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  incoming.method = method ? method : "GET";
  incoming.uri = webkit_uri_scheme_request_get_uri(request);
  incoming.path = request_path(incoming.uri);
  // Keeps the request alive while the worker computes the answer; finish_request drops this
  // reference after answering.
  g_object_ref(request);
  // Decompression happens off the event loop; the answer is handed back on it.
  entry->owner->post_to_workers([entry, request, incoming = std::move(incoming)] {
    auto response = entry->handler(incoming);
    entry->owner->post(
        [request, response = std::move(response)]() mutable { finish_request(request, std::move(response)); });
  });
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* entry = static_cast<gtk_app::window_entry*>(data);
  // Returning FALSE leaves response decisions to WebKit's default handling, so the navigation hook
  // is asked about navigations and new windows alone.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // Without a hook the navigation is refused. The hook is also asked about a new-window action,
  // but a yes from it does not open one, as the test below lets through navigation actions only.
  bool allowed = entry->hooks.on_navigation ? entry->hooks.on_navigation(uri ? uri : "") : false;
  // The UI opens no second window of its own; outside links go through open_external.
  if (allowed && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* entry = static_cast<gtk_app::window_entry*>(data);
  if (event == WEBKIT_LOAD_FINISHED && entry->hooks.on_load_finished) entry->hooks.on_load_finished(entry->label);
}

// Shared between the reply function given to the hook and the job that function posts. It holds
// references to the reply and its script context, since both are used after on_script_message has
// returned. The flag is atomic because the reply function may be called from another thread.
struct pending_reply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  std::atomic<bool> answered{false};
};

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* entry = static_cast<gtk_app::window_entry*>(data);
  ipc_message message;
  message.view_label = entry->label;
  const char* uri = webkit_web_view_get_uri(entry->view);
  message.page_url = uri ? uri : "";
  // A string is passed on as it is, anything else as JSON: the page's "a" arrives as a without
  // quotes, and {a: 1} as {"a":1}. A value with no JSON form gives null here and an empty payload
  // below.
  char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : jsc_value_to_json(value, 0);
  message.payload = text ? text : "";
  g_free(text);

  auto pending = std::make_shared<pending_reply>();
  pending->reply = webkit_script_message_reply_ref(reply);
  pending->context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
  gtk_app* owner = entry->owner;
  message.reply = [owner, pending](std::string envelope) {
    // The exchange lets exactly one call through, whichever thread it comes from. A second one
    // would use the reply and context after the posted job has released them.
    if (pending->answered.exchange(true)) return;
    owner->post([pending, envelope = std::move(envelope)] {
      // Handed over as text: an object reply crosses to the page through a conversion that
      // does not keep key order, and the commands define theirs.
      JSCValue* answer = jsc_value_new_string(pending->context, envelope.c_str());
      webkit_script_message_reply_return_value(pending->reply, answer);
      g_object_unref(answer);
      webkit_script_message_reply_unref(pending->reply);
      g_object_unref(pending->context);
    });
  };
  if (entry->hooks.on_ipc) {
    entry->hooks.on_ipc(std::move(message));
  } else {
    // With no hook installed the page still gets an answer, so its promise does not stay pending.
    message.reply(R"({"ok":false,"error":"not_allowed"})");
  }
  return TRUE;
}

gboolean on_configure(GtkWidget* widget, GdkEvent*, gpointer data) {
  auto* entry = static_cast<gtk_app::window_entry*>(data);
  // A window of 900 by 600 that is maximized to 1920 by 1080 keeps 900 by 600 in normal while the
  // flag is set, which is the size to return to later. The FALSE at the end lets GTK go on with
  // its own handling of the event.
  if (!entry->maximized && !entry->fullscreen) {
    gtk_window_get_position(GTK_WINDOW(widget), &entry->normal.x, &entry->normal.y);
    gtk_window_get_size(GTK_WINDOW(widget), &entry->normal.width, &entry->normal.height);
    entry->normal.has_position = true;
  }
  return FALSE;
}

gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto* entry = static_cast<gtk_app::window_entry*>(data);
  // Both flags come from the complete new state, not from the mask of changed bits, so an event
  // about some other bit leaves them correct.
  entry->maximized = event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED;
  entry->fullscreen = event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
  return FALSE;
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* entry = static_cast<gtk_app::window_entry*>(data);
  // The hook runs while the window and its entry still exist, so it can ask for geometry(label).
  // Returning FALSE then lets GTK destroy the window, which leads to on_destroy.
  if (entry->owner->closing_hook()) entry->owner->closing_hook()(entry->label);
  return FALSE;
}

}  // namespace

gtk_app::gtk_app(const app_options& options) : init_script_(bridge_init_script()) {
  WebKitWebsiteDataManager* data =
      webkit_website_data_manager_new("base-data-directory", options.web_data_dir.c_str(), "base-cache-directory",
                                      options.web_cache_dir.c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  // Not the document-viewer model: it keeps no memory cache, so every module the entry
  // document preloads and every style sheet the parser fetches ahead was asked for again.
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
}

gtk_app::~gtk_app() {
  for (auto& p : print_views_) destroy_print_view(*p);
  print_views_.clear();
  for (auto& w : windows_) {
    if (w->window) {
      // on_destroy is connected with this as its data. Left connected, it would erase the entry
      // from windows_ during gtk_widget_destroy, while this loop is still walking that vector.
      g_signal_handlers_disconnect_by_data(w->window, this);
      gtk_widget_destroy(w->window);
    }
  }
  if (context_) g_object_unref(context_);
}

void gtk_app::post_to_workers(std::function<void()> job) { scheme_workers_.submit(std::move(job)); }

result<void> gtk_app::register_scheme(const std::string& scheme, scheme_handler handler, bool app_origin) {
  auto entry = std::make_unique<scheme_entry>(scheme_entry{this, std::move(handler)});
  // The raw pointer stays good after the move into schemes_ below, since moving a unique_ptr does
  // not move the object it owns.
  webkit_web_context_register_uri_scheme(context_, scheme.c_str(), on_scheme_request, entry.get(), nullptr);
  // An app origin counts as a secure context, and cross-origin requests to its scheme are
  // permitted under CORS; other registered schemes get neither.
  if (app_origin) {
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  }
  schemes_.push_back(std::move(entry));
  return ok;
}

result<void> gtk_app::create_window(const window_spec& wanted, view_hooks hooks) {
  // The label is the key for all later calls, so a second window with the same one is refused
  // before any widget is made.
  if (find(wanted.label)) return error{"window_exists", wanted.label};
  auto entry = std::make_unique<window_entry>();
  entry->owner = this;
  entry->label = wanted.label;
  entry->hooks = std::move(hooks);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The bridge script runs at document start, before the page's own scripts can look for what it
  // sets up, and in the top frame only, so embedded frames do not get it.
  if (!init_script_.empty()) {
    WebKitUserScript* script = webkit_user_script_new(init_script_.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }
  WebKitUserStyleSheet* style =
      webkit_user_style_sheet_new(std::string(window_style_sheet()).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                  WEBKIT_USER_STYLE_LEVEL_AUTHOR, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(content, style);
  webkit_user_style_sheet_unref(style);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "qalamor", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::qalamor", G_CALLBACK(on_script_message), entry.get());

  // The context and the content manager can be set only at construction, which is why the view is
  // built with g_object_new. It takes its own reference to the manager, and the local one is
  // dropped next.
  entry->view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content, nullptr));
  g_object_unref(content);
  WebKitSettings* settings = webkit_web_view_get_settings(entry->view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  g_signal_connect(entry->view, "decide-policy", G_CALLBACK(on_decide_policy), entry.get());
  g_signal_connect(entry->view, "load-changed", G_CALLBACK(on_load_changed), entry.get());

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  entry->window = window;
  gtk_window_set_title(GTK_WINDOW(window), wanted.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), wanted.width, wanted.height);
  GdkGeometry hints{};
  hints.min_width = wanted.min_width;
  hints.min_height = wanted.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  if (wanted.restore) {
    const auto& g = *wanted.restore;
    // A saved size without a positive width and height leaves the default set above. Otherwise it
    // is raised to the minimum: a saved width of 300 with a minimum of 480 opens at 480.
    if (g.width > 0 && g.height > 0) {
      gtk_window_set_default_size(GTK_WINDOW(window), std::max(g.width, wanted.min_width),
                                  std::max(g.height, wanted.min_height));
    }
    if (g.has_position) gtk_window_move(GTK_WINDOW(window), g.x, g.y);
    gtk_window_set_decorated(GTK_WINDOW(window), g.decorated);
    if (g.maximized) gtk_window_maximize(GTK_WINDOW(window));
    if (g.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window));
    // Seeds the remembered size and position, so a window restored as maximized still has the
    // saved normal size to report before a configure event in the normal state arrives.
    entry->normal = g;
  }
  g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), entry.get());
  g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), entry.get());
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), entry.get());
  // This handler gets the app and not the entry, because it is the one that erases the entry from
  // windows_.
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(entry->view));
  gtk_widget_show(GTK_WIDGET(entry->view));  // the window itself stays hidden until revealed

  webkit_web_view_load_uri(entry->view, wanted.url.c_str());
  windows_.push_back(std::move(entry));
  return ok;
}

void gtk_app::on_destroy(GtkWidget* widget, gpointer self_ptr) {
  auto* self = static_cast<gtk_app*>(self_ptr);
  std::erase_if(self->windows_, [widget](const auto& w) { return w->window == widget; });
  // The last window to go ends run(); print views do not keep the loop alive. The running_ test
  // matters because gtk_main_quit may be called only while a main loop is running.
  if (self->windows_.empty() && self->running_) gtk_main_quit();
}

gtk_app::window_entry* gtk_app::find(const std::string& label) {
  for (auto& w : windows_) {
    if (w->label == label) return w.get();
  }
  return nullptr;
}

GtkWindow* gtk_app::window_of(const std::string& label) {
  auto* entry = find(label);
  return entry ? GTK_WINDOW(entry->window) : nullptr;
}

bool gtk_app::has_window(const std::string& label) { return find(label) != nullptr; }

std::optional<bool> gtk_app::is_visible(const std::string& label) {
  auto* entry = find(label);
  // An unknown label gives no value, which a caller can tell apart from false for a window that
  // exists but is hidden.
  if (!entry) return std::nullopt;
  return gtk_widget_get_visible(entry->window) != FALSE;
}

void gtk_app::show(const std::string& label) {
  if (auto* entry = find(label)) gtk_widget_show(entry->window);
}

void gtk_app::focus(const std::string& label) {
  if (auto* entry = find(label)) {
    // Presenting also shows a hidden window, so focus() works without a show() before it. The view
    // then takes the keyboard focus so that typing goes to the page.
    gtk_window_present(GTK_WINDOW(entry->window));
    gtk_widget_grab_focus(GTK_WIDGET(entry->view));
  }
}

std::optional<window_geometry> gtk_app::geometry(const std::string& label) {
  auto* entry = find(label);
  if (!entry) return std::nullopt;
  window_geometry g = entry->normal;
  // With no normal width recorded yet, the window's current size stands in. The state flags below
  // come from the last state event and the decoration from the window itself, not from the saved
  // geometry.
  if (g.width <= 0) gtk_window_get_size(GTK_WINDOW(entry->window), &g.width, &g.height);
  g.maximized = entry->maximized;
  g.fullscreen = entry->fullscreen;
  g.decorated = gtk_window_get_decorated(GTK_WINDOW(entry->window)) != FALSE;
  return g;
}

std::string gtk_app::label_of(WebKitWebView* view) const {
  if (!view) return {};
  for (const auto& w : windows_) {
    if (w->view == view) return w->label;
  }
  // Print views are searched too, so a scheme handler learns which print document is asking. A
  // null or unknown view gives an empty label.
  for (const auto& p : print_views_) {
    if (p->view == view) return p->label;
  }
  return {};
}

namespace {

// A print view goes only where the host sends it.
gboolean on_print_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                gpointer data) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* entry = static_cast<gtk_app::print_entry*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // The text must match exactly, so the url in the spec has to be in the form WebKit reports. A
    // link, a refresh to another address or a new window ends in the ignore below.
    if (uri && (std::string_view(uri) == entry->url || std::string_view(uri) == "about:blank")) {
      webkit_policy_decision_use(decision);
      return TRUE;
    }
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Asked in a world of the host's own once the document has loaded: the page's script never
// runs, and this only waits for what the layout depends on. The host stops waiting at its
// fixed settle time whatever this answers.
constexpr const char* settle_question = R"js(
const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
await document.fonts.ready;
await Promise.all(Array.from(document.images, (img) => (img.complete ? null : img.decode().catch(() => null))));
for (let i = 0; i < 60 && window.innerWidth !== width; i++) await frame();
await frame();
await frame();
return true;
)js";

// Carries the view and the generation instead of the print entry, because the entry may be
// destroyed before the answer comes. Looking the view up again shows whether it still exists.
struct settle_call {
  gtk_app* owner;
  WebKitWebView* view;  // referenced until the answer
  std::uint64_t generation;
};

void on_settle_answer(GObject* source, GAsyncResult* res, gpointer data) {
  auto* call = static_cast<settle_call*>(data);
  GError* err = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), res, &err);
  if (value) g_object_unref(value);
  // Cancelling the question, for a new document or a closed view, also ends here with an error,
  // and the entry is then not looked up at all.
  if (err) {
    g_error_free(err);  // unanswered: the fixed settle time applies
  } else if (auto* entry = call->owner->print_entry_of(call->view); entry && entry->generation == call->generation) {
    // If document 2 is given while the answer for document 1 is under way, the call holds
    // generation 1 and the entry 2, so that answer is dropped. The callback is moved to a local
    // first, so it may replace the entry's events while it runs.
    if (auto settled = std::move(entry->events.settled)) settled();
  }
  g_object_unref(call->view);
  delete call;
}

void ask_settled(gtk_app::print_entry* entry) {
  // A cancelled GCancellable stays cancelled, so each question gets a new one and the old
  // reference is released here.
  if (entry->pending) g_object_unref(entry->pending);
  entry->pending = g_cancellable_new();
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  // The script sees this as the variable width. It waits at most 60 frames for the window to reach
  // it, then two more frames for the layout to be drawn.
  g_variant_dict_insert(&args, "width", "i", entry->width);
  auto* call = new settle_call{entry->owner, WEBKIT_WEB_VIEW(g_object_ref(entry->view)), entry->generation};
  webkit_web_view_call_async_javascript_function(entry->view, settle_question, -1, g_variant_dict_end(&args),
                                                 "qalamor-print", nullptr, entry->pending, on_settle_answer, call);
}

void on_print_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* entry = static_cast<gtk_app::print_entry*>(data);
  if (event != WEBKIT_LOAD_FINISHED) return;
  // A finished load of an earlier document (replaced before it ended) says nothing of this one.
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || std::string_view(uri) != entry->url) return;
  if (auto loaded = std::move(entry->events.loaded)) {
    loaded();
    // The question needs a loaded document, so it comes after loaded(), and it is skipped when
    // nobody listens for the settled event.
    if (entry->events.settled) ask_settled(entry);
  }
}

// Shared by the two signal handlers of one print operation and freed when the "finished" handler's
// closure is released, so it lives as long as either can use it.
struct print_job_state {
  std::function<void(print_outcome)> done;
  bool answered = false;
};

void answer_print(print_job_state* state, print_outcome outcome) {
  // A job that fails sends both signals; without this test it would be reported a second time, as
  // succeeded.
  if (state->answered) return;
  state->answered = true;
  state->done(std::move(outcome));
}

}  // namespace

result<void> gtk_app::create_print_view(const print_view_spec& wanted, print_view_events events) {
  if (find_print_view(wanted.label)) return error{"window_exists", wanted.label};
  auto entry = std::make_unique<print_entry>();
  entry->owner = this;
  // No user content manager script and no message handler: print documents reach nothing.
  // In the main window's browser process when there is one: no second process to start or
  // to keep in memory. Settings of its own, and no bridge: the user content is not shared.
  WebKitSettings* settings = webkit_settings_new();
  WebKitWebView* related = windows_.empty() ? nullptr : windows_.front()->view;
  // A related view takes over the web context of the view it is related to, so context_ is passed
  // only when there is no window.
  entry->view = WEBKIT_WEB_VIEW(
      related ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "settings", settings, nullptr)
              : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "settings", settings, nullptr));
  g_object_unref(settings);
  // The document's own script never runs (no script elements, handlers or javascript: URLs);
  // only the host's settle question does, in a world of its own.
  webkit_settings_set_enable_javascript_markup(settings, FALSE);
  webkit_settings_set_print_backgrounds(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  g_signal_connect(entry->view, "decide-policy", G_CALLBACK(on_print_decide_policy), entry.get());
  g_signal_connect(entry->view, "load-changed", G_CALLBACK(on_print_load_changed), entry.get());
  // An offscreen window lays the document out at the paper's width without ever
  // appearing on a screen or in a task bar.
  entry->window = gtk_offscreen_window_new();
  gtk_container_add(GTK_CONTAINER(entry->window), GTK_WIDGET(entry->view));
  // The plain pointer is taken before the move. The entry joins print_views_ before the load
  // starts, so lookups by label or view already find it when requests and callbacks arrive.
  print_entry* made = entry.get();
  print_views_.push_back(std::move(entry));
  give_print_document(made, wanted, std::move(events));
  gtk_widget_show_all(made->window);
  return ok;
}

result<void> gtk_app::load_print_view(const std::string& label, const print_view_spec& wanted,
                                      print_view_events events) {
  auto* entry = find_print_view(label);
  if (!entry) return error{"no_print_view", label};
  // A load may also rename the view. Going from "a" to "a" passes, while going from "a" to "b" is
  // refused if another view is already called "b".
  if (wanted.label != label && find_print_view(wanted.label)) return error{"window_exists", wanted.label};
  give_print_document(entry, wanted, std::move(events));
  return ok;
}

void gtk_app::give_print_document(print_entry* entry, const print_view_spec& wanted, print_view_events events) {
  // Stops the question about the previous document. An answer that was already on its way is
  // caught by the generation, which is raised below and is 1 for the first document.
  if (entry->pending) g_cancellable_cancel(entry->pending);
  entry->label = wanted.label;
  entry->url = wanted.url;
  entry->events = std::move(events);
  ++entry->generation;
  // A new entry has width 0, so its first document sets the size; a later one of the same width
  // skips the resize.
  if (entry->width != wanted.width) {
    entry->width = wanted.width;
    gtk_window_resize(GTK_WINDOW(entry->window), wanted.width, wanted.height);
    gtk_widget_set_size_request(GTK_WIDGET(entry->view), wanted.width, wanted.height);
  }
  // The load comes last because the policy and load handlers compare against entry->url, which
  // must already name the new document.
  webkit_web_view_load_uri(entry->view, wanted.url.c_str());
}

gtk_app::print_entry* gtk_app::find_print_view(const std::string& label) {
  for (auto& p : print_views_) {
    if (p->label == label) return p.get();
  }
  return nullptr;
}

gtk_app::print_entry* gtk_app::print_entry_of(WebKitWebView* view) {
  for (auto& p : print_views_) {
    if (p->view == view) return p.get();
  }
  return nullptr;
}

void gtk_app::print_view(const std::string& label, const print_settings& settings,
                         std::function<void(print_outcome)> done) {
  print_entry* entry = find_print_view(label);
  if (!entry) {
    // Here done is called before print_view returns, so a caller must be ready for an answer
    // during the call as well as later from the main loop.
    done({print_outcome::kind::failed, "no print view " + label});
    return;
  }
  GtkPaperSize* paper =
      gtk_paper_size_new_custom("qalamor", "Qalamor", settings.width_mm, settings.height_mm, GTK_UNIT_MM);
  GtkPageSetup* page = gtk_page_setup_new();
  gtk_page_setup_set_paper_size(page, paper);
  // The given width and height are used as they stand: a landscape sheet is passed as 297 by 210
  // and is not turned by the orientation.
  gtk_page_setup_set_orientation(page, GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_page_setup_set_top_margin(page, settings.margin_mm, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(page, settings.margin_mm, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(page, settings.margin_mm, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(page, settings.margin_mm, GTK_UNIT_MM);
  GtkPrintSettings* print = gtk_print_settings_new();
  gtk_print_settings_set_printer(print, settings.printer.c_str());
  gtk_print_settings_set_paper_size(print, paper);
  gtk_print_settings_set_orientation(print, GTK_PAGE_ORIENTATION_PORTRAIT);

  WebKitPrintOperation* operation = webkit_print_operation_new(entry->view);
  webkit_print_operation_set_page_setup(operation, page);
  webkit_print_operation_set_print_settings(operation, print);
  auto* state = new print_job_state{std::move(done)};
  g_signal_connect(
      operation, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* err, gpointer data) {
        auto* st = static_cast<print_job_state*>(data);
        std::string message = err && err->message ? err->message : "print failed";
        // A missing printer is recognised by GTK's print error domain together with this exact
        // text. Other errors count as a plain failure, and the message is passed on in both cases.
        bool missing = err && err->domain == GTK_PRINT_ERROR && message == "Printer not found";
        answer_print(st, {missing ? print_outcome::kind::printer_unavailable : print_outcome::kind::failed, message});
      }),
      state);
  g_signal_connect_data(
      operation, "finished", G_CALLBACK(+[](WebKitPrintOperation* op, gpointer data) {
        answer_print(static_cast<print_job_state*>(data), {print_outcome::kind::succeeded, {}});
        // Our reference goes once the operation is done, outside its own signal emission.
        g_idle_add_full(
            G_PRIORITY_DEFAULT_IDLE,
            +[](gpointer o) -> gboolean {
              g_object_unref(o);
              return G_SOURCE_REMOVE;
            },
            op, nullptr);
      }),
      state, [](gpointer data, GClosure*) { delete static_cast<print_job_state*>(data); }, GConnectFlags(0));
  // "finished" also follows "failed"; whichever comes first answers.
  webkit_print_operation_print(operation);
  // The operation holds its own references to the settings and the page setup, so these can go
  // while it is still printing. The operation itself is released by the "finished" handler.
  g_object_unref(print);
  g_object_unref(page);
  gtk_paper_size_free(paper);
}

void gtk_app::close_view(const std::string& label) {
  // Only print views are searched: the label of a normal window, or an unknown one, does nothing.
  // The widget is destroyed before the erase, since the entry holds the pointer to it.
  for (auto it = print_views_.begin(); it != print_views_.end(); ++it) {
    if ((*it)->label == label) {
      destroy_print_view(**it);
      print_views_.erase(it);
      return;
    }
  }
}

void gtk_app::destroy_print_view(print_entry& entry) {
  if (entry.pending) {
    // The cancelled question still calls on_settle_answer later, which frees its own call data and
    // view reference without touching this entry.
    g_cancellable_cancel(entry.pending);
    g_object_unref(entry.pending);
    entry.pending = nullptr;
  }
  gtk_widget_destroy(entry.window);
}

void gtk_app::on_window_closing(std::function<void(const std::string&)> fn) { closing_ = std::move(fn); }

void gtk_app::post(std::function<void()> fn) {
  // Adding an idle source is allowed from any thread, and the function then runs on the main loop.
  // Default priority puts it ahead of GTK's redraws, where the usual idle priority would make it
  // wait for them.
  g_idle_add_full(G_PRIORITY_DEFAULT, idle_once, new std::function<void()>(std::move(fn)), delete_function);
}

// SIGTERM and SIGINT close the windows the way the user would, so the exit rules run.
gboolean gtk_app::on_terminate(gpointer self_ptr) {
  auto* self = static_cast<gtk_app*>(self_ptr);
  // The widgets are collected first because each destroy runs on_destroy, which erases from
  // windows_ and would upset a loop over it. Destroying sends no delete-event, so the closing hook
  // is called here instead.
  std::vector<GtkWidget*> open;
  for (auto& w : self->windows_) {
    if (self->closing_) self->closing_(w->label);
    open.push_back(w->window);
  }
  for (GtkWidget* w : open) gtk_widget_destroy(w);
  // Keeping the source means a second signal is handled too, and run() can still remove it by its
  // id.
  return G_SOURCE_CONTINUE;
}

int gtk_app::run() {
  if (windows_.empty()) return 0;
  // GLib calls the handler from the main loop and not inside the signal itself, so it may use GTK
  // and allocate memory.
  guint term = g_unix_signal_add(SIGTERM, on_terminate, this);
  guint intr = g_unix_signal_add(SIGINT, on_terminate, this);
  running_ = true;
  gtk_main();
  running_ = false;
  g_source_remove(term);
  g_source_remove(intr);
  return 0;
}

void gtk_app::quit() {
  // Leaves the windows open and makes run() return; the destructor destroys whatever is left.
  // Outside run() the call does nothing.
  if (running_) gtk_main_quit();
}

}  // namespace qalamor::platform::linux_backend
