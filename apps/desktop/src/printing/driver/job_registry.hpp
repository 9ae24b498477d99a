#pragma once
// Documents of the print jobs in flight, read by the print-document scheme while a job
// waits. An entry lives exactly as long as its job.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace qalamor::printing {

// Nanoseconds since the Unix epoch, "-", a process-wide counter: digits and "-" only.
std::string make_job_id(std::int64_t unix_ns, std::uint64_t counter);
// 1 to 64 letters, digits or "-".
bool valid_job_id(std::string_view id);

class job_registry {
 public:
  void put(const std::string& id, std::shared_ptr<const std::string> html);
  void erase(const std::string& id);
  std::shared_ptr<const std::string> find(const std::string& id) const;
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> jobs_;
};

}  // namespace qalamor::printing
