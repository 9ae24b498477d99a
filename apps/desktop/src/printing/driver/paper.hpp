#pragma once
// The paper of one driver print job and its limits.
#include <cmath>
#include <cstddef>
#include <optional>

namespace qalamor::printing {

struct paper {
  double width_mm = 0;
  std::optional<double> height_mm;  // none: the A4 height
  double margin_mm = 0;
};

inline constexpr double paper_width_min_mm = 30, paper_width_max_mm = 420;
inline constexpr double paper_height_min_mm = 30, paper_height_max_mm = 2000;
inline constexpr double paper_margin_max_mm = 30;
inline constexpr double a4_height_mm = 297;
inline constexpr std::size_t max_html_bytes = 6291456;  // 6 MiB of UTF-8
inline constexpr int print_view_height_px = 1200;

inline bool paper_ok(const paper& p) {
  auto within = [](double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  return within(p.width_mm, paper_width_min_mm, paper_width_max_mm) &&
         (!p.height_mm || within(*p.height_mm, paper_height_min_mm, paper_height_max_mm)) &&
         within(p.margin_mm, 0, paper_margin_max_mm);
}

// The paper width at 96 pixels per inch.
inline int print_view_width_px(double width_mm) { return static_cast<int>(std::lround(96.0 * width_mm / 25.4)); }

}  // namespace qalamor::printing
