#pragma once
// The system print spooler: the queue list and raw jobs that bypass the printer driver.
// Messages are the spooler's own texts, in the user's language.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.hpp"

namespace qalamor::platform {

struct printer_queue {
  std::string name;          // as the spooler reports it, the key every other call uses
  std::string display_name;  // the same text as name
  std::string port;          // where the queue sends its output
  std::string driver;        // read with the queue, returned by no command
  bool is_default = false;   // name equals the user's default printer, byte for byte
};

struct raw_failure {
  enum class kind {
    refused,      // the queue does not take a raw document (or no job at all)
    spooler,      // any other spooler failure
    short_write,  // the document was started but not every byte was accepted
  };
  kind what = kind::spooler;
  std::string message;       // refused and spooler: the spooler's text
  std::size_t written = 0;   // short_write
  std::size_t expected = 0;  // short_write
};

class spooler {
 public:
  virtual ~spooler() = default;
  // In the spooler's enumeration order; no printers is an empty list, not an error.
  virtual result<std::vector<printer_queue>, std::string> list() = 0;
  // One raw job of `bytes` on `queue` (a name from list()), named `document_name`.
  virtual result<void, raw_failure> send_raw(const std::string& queue, std::string_view document_name,
                                             std::string_view bytes) = 0;
};

}  // namespace qalamor::platform
