/*
 * Converts window geometry to and from a JSON object keyed by window label. Reading is tolerant: a
 * bad size rejects the entry, while a bad position or flag loses only that value. Writing parses
 * the earlier text again so that other labels survive.
 */
#include "lib/window_state.hpp"

#include "lib/json.hpp"

namespace qalamor {
namespace {

constexpr int max_extent = 100000;  // a value beyond any screen is damage, not geometry

bool read_int(const json& obj, const char* key, int& out, int lo, int hi) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) return false;
  auto v = it->get<long long>();
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

void read_bool(const json& obj, const char* key, bool& out) {
  auto it = obj.find(key);
  if (it != obj.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

std::optional<platform::window_geometry> parse_window_state(std::string_view text, std::string_view label) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  auto it = doc.find(std::string(label));
  if (it == doc.end() || !it->is_object()) return std::nullopt;
  const json& w = *it;
  platform::window_geometry g;
  if (!read_int(w, "width", g.width, 1, max_extent) || !read_int(w, "height", g.height, 1, max_extent)) {
    return std::nullopt;
  }
  // With a good x and a bad y, g.x is already overwritten, so read it only when has_position is
  // true.
  g.has_position = read_int(w, "x", g.x, -max_extent, max_extent) && read_int(w, "y", g.y, -max_extent, max_extent);
  read_bool(w, "maximized", g.maximized);
  read_bool(w, "decorated", g.decorated);
  read_bool(w, "fullscreen", g.fullscreen);
  return g;
}

std::string merge_window_state(std::string_view previous, std::string_view label, const platform::window_geometry& g) {
  json doc = json::parse(previous, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) doc = json::object();
  json w = {{"width", g.width},
            {"height", g.height},
            {"maximized", g.maximized},
            {"decorated", g.decorated},
            {"fullscreen", g.fullscreen}};
  if (g.has_position) {
    w["x"] = g.x;
    w["y"] = g.y;
  }
  // Replaces the label's whole entry, so an earlier x and y disappear when `g` has no position.
  doc[std::string(label)] = std::move(w);
  return doc.dump(2) + "\n";
}

}  // namespace qalamor
