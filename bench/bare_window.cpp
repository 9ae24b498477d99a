// The smallest WebKitGTK program that shows the same UI as the host: one hidden window whose
// view loads index.html of a UI build folder from a custom scheme, shown when the document has
// loaded. The yardstick of bench/startup.py: it writes the same timing line as the host.
//
//   g++ -std=c++20 -O2 bench/bare_window.cpp -o build/bench/bare-window \
//       $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)
//   build/bench/bare-window apps/web/dist
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::chrono::steady_clock::time_point started;
std::string root;

const char* mime_of(const std::string& path) {
  auto ends = [&](const char* tail) { return path.size() >= std::char_traits<char>::length(tail) &&
                                             path.compare(path.size() - std::char_traits<char>::length(tail),
                                                          std::string::npos, tail) == 0; };
  if (ends(".html")) return "text/html";
  if (ends(".js")) return "text/javascript";
  if (ends(".css")) return "text/css";
  if (ends(".woff2")) return "font/woff2";
  if (ends(".png")) return "image/png";
  if (ends(".svg")) return "image/svg+xml";
  return "application/octet-stream";
}

void serve(WebKitURISchemeRequest* request, gpointer) {
  std::string path = webkit_uri_scheme_request_get_path(request);
  if (path.empty() || path == "/") path = "/index.html";
  std::ifstream in(root + path, std::ios::binary);
  if (!in) {
    in = std::ifstream(root + "/index.html", std::ios::binary);  // routes load the entry document
    path = "/index.html";
  }
  std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto* bytes = g_bytes_new(body.data(), body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(body.size()), mime_of(path));
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void on_load(WebKitWebView*, WebKitLoadEvent event, gpointer window) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  gtk_widget_show(GTK_WIDGET(window));
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::fprintf(stderr, "[timing] page_loaded_ms=%lld\n", static_cast<long long>(ms.count()));
}

}  // namespace

int main(int argc, char** argv) {
  started = std::chrono::steady_clock::now();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s UI_BUILD_FOLDER\n", argv[0]);
    return 2;
  }
  root = argv[1];
  gtk_init(&argc, &argv);
  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "qalamor", serve, nullptr, nullptr);
  // As the host registers its origin, so that the UI's modules load the same way.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "qalamor");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "qalamor");
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show(view);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load), window);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "qalamor://localhost/index.html");
  gtk_main();
  return 0;
}
