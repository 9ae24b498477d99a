// The spooler on CUPS. The scheduler is the one libcups finds (CUPS_SERVER, client.conf or
// the local default); each call uses the calling thread's own connection to it.
#include <cups/cups.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.hpp"
#include "platform/spooler.hpp"

namespace qalamor::platform {
namespace {

std::string last_error_text() {
  const char* text = cupsLastErrorString();
  return text && *text ? text : ippErrorString(cupsLastError());
}

bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// The queue will not take this job: it is not accepting jobs, or not a raw document.
bool is_refusal(ipp_status_t status) {
  return status == IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED || status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS;
}

// `step` names what failed when libcups left no error of its own behind.
raw_failure failure_from_last_error(const char* step) {
  ipp_status_t status = cupsLastError();
  if (!failed(status)) return {raw_failure::kind::spooler, step};
  return {is_refusal(status) ? raw_failure::kind::refused : raw_failure::kind::spooler, last_error_text()};
}

std::string text_or_empty(const char* s) { return s ? s : ""; }

class dests_holder {
 public:
  dests_holder() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
  ~dests_holder() { cupsFreeDests(count_, dests_); }
  dests_holder(const dests_holder&) = delete;
  dests_holder& operator=(const dests_holder&) = delete;
  int count() const { return count_; }
  const cups_dest_t& operator[](int i) const { return dests_[i]; }

 private:
  cups_dest_t* dests_ = nullptr;
  int count_ = 0;
};

class cups_spooler final : public spooler {
 public:
  result<std::vector<printer_queue>, std::string> list() override {
    dests_holder dests;
    // An empty answer is either "no printers" (not-found) or a scheduler that could not be
    // asked; only the first is an empty list.
    if (dests.count() == 0) {
      ipp_status_t status = cupsLastError();
      if (failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND) return fail(last_error_text());
      return std::vector<printer_queue>{};
    }
    std::vector<printer_queue> queues;
    queues.reserve(static_cast<std::size_t>(dests.count()));
    bool any_flagged = false;
    for (int i = 0; i < dests.count(); ++i) {
      const cups_dest_t& d = dests[i];
      printer_queue q;
      q.name = text_or_empty(d.name);
      if (d.instance && *d.instance) q.name += "/" + std::string(d.instance);
      q.display_name = q.name;
      q.port = text_or_empty(cupsGetOption("device-uri", d.num_options, d.options));
      q.driver = text_or_empty(cupsGetOption("printer-make-and-model", d.num_options, d.options));
      q.is_default = d.is_default != 0;
      any_flagged = any_flagged || q.is_default;
      queues.push_back(std::move(q));
    }
    // libcups flags the user's default (lpoptions, LPDEST, PRINTER, then the server's);
    // ask for the name only when it flagged none, so that no two queues are default.
    if (!any_flagged) {
      if (const char* def = cupsGetDefault2(CUPS_HTTP_DEFAULT)) {
        std::string_view name(def);
        for (auto& q : queues) q.is_default = q.name == name;
      }
    }
    return queues;
  }

  result<void, raw_failure> send_raw(const std::string& queue, std::string_view document_name,
                                     std::string_view bytes) override {
    // A job goes to the printer; an instance only carries the user's option presets.
    const std::string printer = queue.substr(0, queue.find('/'));
    const std::string title(document_name);
    http_t* http = CUPS_HTTP_DEFAULT;

    int job = cupsCreateJob(http, printer.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) return fail(failure_from_last_error("cannot create the job"));

    // From here on a failure cancels the job, so that neither an empty job nor a partial
    // pulse is left waiting in the queue.
    auto abandon = [&](raw_failure f) -> result<void, raw_failure> {
      cupsCancelJob2(http, printer.c_str(), job, 0);
      return fail(std::move(f));
    };

    if (cupsStartDocument(http, printer.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
      return abandon(failure_from_last_error("cannot start the document"));
    }
    if (cupsWriteRequestData(http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
      // The scheduler may already have answered why (a refused format, say); that answer
      // comes first, a plain short write otherwise.
      ipp_status_t status = cupsFinishDocument(http, printer.c_str());
      if (is_refusal(status)) return abandon(failure_from_last_error("document refused"));
      return abandon({raw_failure::kind::short_write, last_error_text(), 0, bytes.size()});
    }
    if (failed(cupsFinishDocument(http, printer.c_str()))) {
      return abandon(failure_from_last_error("cannot finish the document"));
    }
    return ok;
  }
};

}  // namespace

std::unique_ptr<spooler> make_spooler() { return std::make_unique<cups_spooler>(); }

}  // namespace qalamor::platform
