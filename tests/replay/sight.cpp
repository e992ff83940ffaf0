/*
 * Answers questions about a snapshot of the screen: which things match a pattern, which of them
 * can be seen, and whether one covers a point. The queries walk the snapshot's list in drawing
 * order and hand out copies, so their results outlive the snapshot.
 */
#include "replay/sight.h"

#include <algorithm>
#include <cmath>

namespace replay {

Point Thing::handle() const {
  // A box from x = -100 to 60 on a screen that starts at 0 is taken at x = 30. The point lies on
  // the screen only if the box meets it.
  const Rect& screen = engine::canvas;
  return {(std::max(box.x, screen.x) + std::min(box.right(), screen.right())) / 2,
          (std::max(box.y, screen.y) + std::min(box.top(), screen.top())) / 2};
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool stands_among(const Thing& thing, const std::vector<Thing>& others) {
  constexpr double standstill = 0.5;
  return std::ranges::any_of(others,
                             [&](const Thing& other) { return distance(thing.centre(), other.centre()) < standstill; });
}

bool matches(std::string_view pattern, std::string_view name) {
  for (; !pattern.empty(); pattern.remove_prefix(1), name.remove_prefix(1)) {
    if (pattern.front() == '*') {
      // Lets the star swallow the whole rest of the name first, then one letter less each time,
      // down to none.
      for (std::size_t skipped = name.size() + 1; skipped-- > 0;) {
        if (matches(pattern.substr(1), name.substr(skipped))) return true;
      }
      return false;
    }
    if (name.empty() || (pattern.front() != '?' && pattern.front() != name.front())) return false;
  }
  // Letters left over mean no match, so a pattern without a star has to cover the whole name.
  return name.empty();
}

std::vector<Thing> Sight::all(std::string_view pattern) const {
  std::vector<Thing> found;
  for (const Thing& thing : things) {
    if (matches(pattern, thing.picture)) found.push_back(thing);
  }
  return found;
}

std::vector<Thing> Sight::in_sight(std::string_view pattern) const {
  std::vector<Thing> found;
  for (const Thing& thing : things) {
    if (thing.in_sight() && matches(pattern, thing.picture)) found.push_back(thing);
  }
  return found;
}

std::optional<Thing> Sight::find(std::string_view pattern) const {
  const std::vector<Thing> found = in_sight(pattern);
  if (found.empty()) return std::nullopt;
  // The thing drawn last lies on top.
  return found.back();
}

bool Sight::shows_at(std::string_view pattern, Point point) const {
  return std::ranges::any_of(in_sight(pattern), [&](const Thing& thing) { return thing.box.contains(point); });
}

bool Sight::reads(std::string_view text) const {
  return std::ranges::any_of(things, [&](const Thing& thing) { return thing.visible && thing.text == text; });
}

}  // namespace replay
