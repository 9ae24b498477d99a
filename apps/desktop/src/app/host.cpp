/*
 * Wires the desktop services into one running application. set_up builds the update, printing and
 * command parts, registers the two URL schemes, creates the main window and then loads the session
 * and device state. After that, control arrives through callbacks: page requests go to serve or
 * the print service, page messages to the dispatcher, and finished loads reveal the window. The
 * callbacks capture this, so the host must outlive any call the app makes to them. on_exit runs
 * after the event loop and applies the sign-out setting, which set_up also applies at the start.
 */
#include "app/host.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/scheme_handler.hpp"
#include "commands/permissions.hpp"
#include "lib/nav_filter.hpp"
#include "lib/url.hpp"
#include "lib/window_state.hpp"
#include "printing/queues/drawer.hpp"

namespace qalamor {
namespace {

// The host writes exactly two kinds of lines; each goes out in one piece.
void write_line(const std::string& line) {
  std::string out = line + "\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

// A file that can't be opened gives the same empty text as an empty file, so callers need no
// separate case for a first run.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Temporary sibling, then a replacing rename: a crash leaves the old file or the new one.
void replace_text(const std::string& path, const std::string& text) {
  std::filesystem::path target(path);
  auto temp = target;
  // For a target named "a.json" the sibling is ".a.json.tmp". Staying in the same directory keeps
  // the rename within one file system.
  temp.replace_filename("." + target.filename().string() + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << text;
    // A failed write returns before the rename, so the target keeps its old content. The enclosing
    // block closes the stream before the rename.
    if (!out.flush()) return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace

// cfg, shell, assets and the services are held by reference, so the caller must keep them alive
// longer than the host. The context starts with only what exists now; set_up fills in its other
// pointers.
host::host(const config& cfg, const shell_state& shell, host_services services, const assets::table& assets,
           host_options options)
    : cfg_(cfg),
      shell_(shell),
      services_(services),
      assets_(assets),
      options_(options),
      context_{shell, cfg, services.dialogs, services.opener} {}

host::~host() = default;

// Stops at the first error and returns it, which leaves the host partly built; the caller must
// then not run the event loop.
result<void> host::set_up() {
  auto data = services_.dirs.data_dir(cfg_.identifier);
  if (!data) return data.error();
  data_dir_ = *data;

  update_ =
      std::make_unique<update::pending_update>(cfg_.update, cfg_.package_version, services_.http, services_.installer);
  context_.update = update_.get();
  context_.spooler = &services_.spooler;

  // The service receives its queue list and its clock as callables. Queues are listed afresh on
  // each call, and a listing error is passed on rather than turned into an empty list.
  printing_ = std::make_unique<printing::print_service>(
      services_.app,
      [&spooler = services_.spooler]() -> result<std::vector<std::string>, std::string> {
        auto queues = printing::list_queues(spooler);
        if (!queues) return fail(queues.error());
        std::vector<std::string> names;
        for (const auto& q : *queues) names.push_back(q.name);
        return names;
      },
      [] {
        // Wall-clock nanoseconds since the Unix epoch, not a steady count, so the value can step
        // back when the system clock is set.
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
      });
  context_.printing = printing_.get();

  // Unlike the data directory, a missing config directory is no error. The path stays empty, which
  // turns off both restoring and saving the window's geometry.
  if (auto conf = services_.dirs.config_dir(cfg_.identifier)) {
    window_state_path_ = *conf + "/" + std::string(window_state_file);
  }

  dispatcher_ = std::make_unique<commands::dispatcher>(context_, ipc_workers_, blocking_workers_,
                                                       commands::main_window_capability(cfg_.origin));

  // Both schemes are registered before the window is created, because the window's first URL
  // already uses this one.
  if (auto registered = services_.app.register_scheme(
          cfg_.origin.scheme, [this](const platform::scheme_request& r) { return serve(r); }, true);
      !registered) {
    return registered.error();
  }
  // This handler uses printing_ without a null check, so the print service has to be built before
  // it is registered.
  if (auto registered = services_.app.register_scheme(
          std::string(printing::print_scheme),
          [this](const platform::scheme_request& r) { return printing_->serve(r); }, false);
      !registered) {
    return registered.error();
  }
  services_.app.on_window_closing([this](const std::string& label) { save_window_state(label); });

  platform::window_spec wanted;
  wanted.label = cfg_.window.label;
  wanted.title = cfg_.window.title;
  wanted.url = cfg_.origin.url() + "/" + cfg_.window.entry;
  wanted.width = cfg_.window.width;
  wanted.height = cfg_.window.height;
  wanted.min_width = cfg_.window.min_width;
  wanted.min_height = cfg_.window.min_height;
  if (!window_state_path_.empty()) wanted.restore = parse_window_state(read_text(window_state_path_), wanted.label);
  if (auto made = services_.app.create_window(wanted, main_view_hooks()); !made) return made;

  // The device's files are read (and on a first start written and synced) while the hidden
  // window's browser process starts. Nothing can reach them sooner: every page request and
  // command waits for the event loop, which runs only once set-up has returned.
  session_ = std::make_unique<secure::session_store>(services_.files, data_dir_, services_.keys);
  auto device = device::device_state::load(services_.files, data_dir_);
  if (!device) return error{"device", device.error()};
  device_ = std::move(*device);
  context_.session = session_.get();
  context_.device = device_.get();
  // Also covers a previous run that ended without a clean exit.
  sign_out_if_asked();
  return ok;
}

platform::view_hooks host::main_view_hooks() {
  platform::view_hooks hooks;
  hooks.on_navigation = [this](const std::string& url) {
    // Returning true lets the navigation go on. A refused one is logged through blocked_line,
    // which reduces the URL to its scheme, so paths and queries stay out of the output.
    if (navigation_allowed(url, cfg_.origin)) return true;
    write_line(blocked_line(url));
    return false;
  };
  hooks.on_load_finished = [this](const std::string&) {
    reveal_main_window();
    if (options_.timing) {
      // Counted from the start of main, so it includes building the configuration and the set-up.
      // The steady clock keeps it free of system time changes.
      auto elapsed = std::chrono::steady_clock::now() - shell_.started;
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
      write_line("[timing] page_loaded_ms=" + std::to_string(ms));
    }
    // Once the window shows, a print view is made ready for the first job.
    printing_->warm_up();
  };
  hooks.on_ipc = [this](platform::ipc_message message) {
    // The label and page URL identify the caller to the dispatcher. The reply is moved out of the
    // message, so it can't be used here afterwards.
    dispatcher_->dispatch({message.view_label, message.page_url}, message.payload, std::move(message.reply));
  };
  return hooks;
}

platform::scheme_response host::serve(const platform::scheme_request& request) const {
  // Only the app's own host is served; anything else under the scheme is not ours.
  auto parsed = parse_url(request.uri);
  // Any explicit port or credentials lead to a 404 even when the host name matches, so the app's
  // pages have one origin form.
  if (!parsed || parsed->host != cfg_.origin.host || parsed->port || !parsed->username.empty() ||
      !parsed->password.empty()) {
    return {404, "text/plain; charset=utf-8", {{"Content-Type", "text/plain; charset=utf-8"}}, "not found"};
  }
  return assets::serve_ui_request(assets_, cfg_.ui_content_policy, request);
}

void host::reveal_main_window() {
  const auto& label = cfg_.window.label;
  if (!services_.app.has_window(label)) return;
  auto visible = services_.app.is_visible(label);
  // Does nothing when the window already shows or its visibility can't be read, so a later page
  // load doesn't take the focus again.
  if (!visible || *visible) return;
  services_.app.show(label);
  services_.app.focus(label);
}

void host::save_window_state(const std::string& label) {
  if (window_state_path_.empty()) return;
  auto geometry = services_.app.geometry(label);
  if (!geometry) return;
  // The current file text goes into the merge together with the label, so the new geometry is
  // worked into what was saved before.
  replace_text(window_state_path_, merge_window_state(read_text(window_state_path_), label, *geometry));
}

void host::sign_out_if_asked() {
  if (!device_ || !session_) return;
  auto settings = device_->settings();
  // If the settings can't be read, the session is kept; it is cleared only on an explicit true.
  if (settings && settings->sign_out_on_close) session_->clear_quietly();
}

void host::on_exit() {
  services_.dialogs.close_all();
  sign_out_if_asked();
}

}  // namespace qalamor
