/*
 * Matches a request's method and path against the registered patterns. add cuts each pattern into
 * segments once; find cuts the path the same way and compares segment by segment in order of
 * registration.
 */
#include "http/router.hpp"

#include <algorithm>

namespace qalamor::server::http {
namespace {

// One trailing slash is ignored, so "/v1/me/" gives "v1", "me"; "/a//b" keeps an empty middle
// piece. The pieces are views into path.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> out;
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  std::size_t start = path.empty() || path.front() != '/' ? 0 : 1;
  while (start <= path.size()) {
    const auto end = path.find('/', start);
    const auto piece = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    out.push_back(piece);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

bool is_param(std::string_view seg) { return seg.size() > 2 && seg.front() == '{' && seg.back() == '}'; }

}  // namespace

// Segments are copied before r is moved away. Both vectors grow together, since find uses one
// index for both.
void router::add(route r) {
  compiled c;
  for (auto seg : split(r.pattern)) c.segments.emplace_back(seg);
  routes_.push_back(std::move(r));
  compiled_.push_back(std::move(c));
}

std::size_t router::largest_body_limit() const {
  std::size_t most = 0;
  for (const auto& r : routes_) most = std::max(most, r.body_limit);
  return most;
}

// The first match wins, so a literal pattern must be added before a "{name}" pattern of the same
// method that also fits. The returned pointer refers into routes_, so add must not run while it is
// in use.
result<route_match, route_miss> router::find(std::string_view method, std::string_view path) const {
  const auto parts = split(path);
  const std::string_view wanted = method == "HEAD" ? std::string_view("GET") : method;
  route_miss miss;
  for (std::size_t i = 0; i < routes_.size(); ++i) {
    const auto& segs = compiled_[i].segments;
    if (segs.size() != parts.size()) continue;
    route_match m;
    bool matched = true;
    for (std::size_t k = 0; k < segs.size() && matched; ++k) {
      if (is_param(segs[k])) {
        if (parts[k].empty()) matched = false;
        else m.params.emplace(segs[k].substr(1, segs[k].size() - 2), std::string(parts[k]));
      } else {
        matched = segs[k] == parts[k];
      }
    }
    if (!matched) continue;
    if (routes_[i].method == wanted) {
      m.found = &routes_[i];
      return m;
    }
    // The path fits but the method does not: remember the method and keep looking.
    miss.path_known = true;
    if (miss.allow.find(routes_[i].method) == std::string::npos)
      miss.allow += (miss.allow.empty() ? "" : ", ") + routes_[i].method;
  }
  return miss;
}

error_style style_for_path(std::string_view path) {
  return path.substr(0, 9) == "/auth/v1/" || path == "/auth/v1" ? error_style::identity : error_style::problem_body;
}

}  // namespace qalamor::server::http
