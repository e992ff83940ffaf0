// What `look` reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace replay {

using engine::Point;
using engine::Rect;
using engine::Seconds;

// One sprite, button, bar, skeleton or label.
struct Thing {
  std::string picture;  // a skeleton's JSON file; empty for a label
  Rect box;
  bool visible = false;  // it and all its parents
  int opacity = 0;
  std::optional<std::string> text{};  // of a label
  std::optional<double> percent{};    // of a bar

  Point centre() const { return box.centre(); }
  bool in_sight() const { return visible && opacity > 0 && box.meets(engine::canvas); }
  Point handle() const;  // the middle of the part that is on the screen
};

double distance(Point a, Point b);

// A thing is at rest if it stands among those seen a glance later. Its middle counts, so it may pulse or rock.
inline constexpr Seconds glance = 0.05;
bool stands_among(const Thing& thing, const std::vector<Thing>& others);

// A pattern is a picture's name, in which * stands for any text and ? for one letter: "PC_Tool_Dirt_2_*".
bool matches(std::string_view pattern, std::string_view name);

// The running scene at one moment.
struct Sight {
  std::string scene;
  std::vector<Thing> things;  // in drawing order

  std::vector<Thing> all(std::string_view pattern) const;       // hidden and parked ones too
  std::vector<Thing> in_sight(std::string_view pattern) const;  // visible, not transparent, on the screen
  std::optional<Thing> find(std::string_view pattern) const;    // the topmost one in sight
  bool shows(std::string_view pattern) const { return find(pattern).has_value(); }
  bool shows_at(std::string_view pattern, Point point) const;  // one in sight covers the point
  bool reads(std::string_view text) const;                     // a visible label has this text
};

}  // namespace replay
