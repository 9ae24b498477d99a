/*
 * Makes and checks job ids and holds each running job's document in a map behind one mutex, so
 * lookups may come from another thread than the job's own.
 */
#include "printing/driver/job_registry.hpp"

#include <algorithm>
#include <cctype>

namespace qalamor::printing {

std::string make_job_id(std::int64_t unix_ns, std::uint64_t counter) {
  return std::to_string(unix_ns < 0 ? 0 : unix_ns) + "-" + std::to_string(counter);
}

bool valid_job_id(std::string_view id) {
  // The cast is needed because isalnum is undefined for negative char values.
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
  });
}

void job_registry::put(const std::string& id, std::shared_ptr<const std::string> html) {
  std::lock_guard lock(mutex_);
  jobs_[id] = std::move(html);
}

void job_registry::erase(const std::string& id) {
  std::lock_guard lock(mutex_);
  jobs_.erase(id);
}

std::shared_ptr<const std::string> job_registry::find(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = jobs_.find(id);
  // The caller shares ownership, so a later erase cannot free text still being read.
  return it == jobs_.end() ? nullptr : it->second;
}

std::size_t job_registry::size() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

}  // namespace qalamor::printing
