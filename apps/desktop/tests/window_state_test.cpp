#include "lib/window_state.hpp"

#include <gtest/gtest.h>

#include "lib/json.hpp"

namespace qalamor {
namespace {

TEST(window_state, reads_geometry_and_ignores_visibility_and_damage) {
  struct row {
    const char* text;
    bool usable;
  };
  const row rows[] = {
      {R"({"main":{"width":1100,"height":700,"x":10,"y":20,"maximized":true,"visible":false}})", true},
      {R"({"main":{"width":1100,"height":700}})", true},
      {R"({"main":{"width":"1100","height":700}})", false},
      {R"({"main":{"width":0,"height":700}})", false},
      {R"({"main":{"width":1e9,"height":700}})", false},
      {R"({"other":{"width":1100,"height":700}})", false},
      {R"([1,2])", false},
      {"{\"main\":{\"width\":11", false},
      {"", false},
  };
  for (const auto& r : rows) {
    auto g = parse_window_state(r.text, "main");
    EXPECT_EQ(g.has_value(), r.usable) << r.text;
  }
  auto g = parse_window_state(rows[0].text, "main");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width, 1100);
  EXPECT_EQ(g->height, 700);
  EXPECT_TRUE(g->has_position);
  EXPECT_EQ(g->x, 10);
  EXPECT_TRUE(g->maximized);
  EXPECT_TRUE(g->decorated);
  EXPECT_FALSE(parse_window_state(rows[1].text, "main")->has_position);
}

TEST(window_state, merge_keeps_other_windows_and_never_writes_visibility) {
  platform::window_geometry g;
  g.width = 1280;
  g.height = 800;
  g.x = 5;
  g.y = 6;
  g.has_position = true;
  std::string text = merge_window_state(R"({"print":{"width":1,"height":2},"main":{"visible":true}})", "main", g);
  json doc = json::parse(text);
  EXPECT_EQ(doc["print"]["width"], 1);
  EXPECT_FALSE(doc["main"].contains("visible"));
  EXPECT_EQ(doc["main"]["width"], 1280);
  auto back = parse_window_state(text, "main");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, 5);
  // A damaged previous file is replaced, not kept.
  EXPECT_TRUE(parse_window_state(merge_window_state("not json", "main", g), "main"));
}

}  // namespace
}  // namespace qalamor
