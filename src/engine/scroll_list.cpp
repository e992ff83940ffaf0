/*
 * Slides a content node sideways behind a fixed window. Touches move the content at once and add
 * up the distance in `dragged_`; `advance` turns that into a speed each frame, and after the
 * release lets the content coast, or springs it back if it lies beyond an end.
 */
#include "engine/scroll_list.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double slack = 12;  // a small child's tap wanders this far
constexpr double friction = 4;
constexpr double spring = 12;
constexpr double resting_speed = 5;

}  // namespace

// The content's x rests between `leftmost_` and 0: a window of 300 on content of 1000 gives -700
// to 0. Content narrower than the window gives 0 for both ends.
ScrollList::ScrollList(const Source& source)
    : content_(adopt(std::make_unique<Node>())), leftmost_(std::min(0.0, source.window.width - source.content_width)) {
  set_size(source.window);
  place_by_corner();
  set_touches(Touches::swallowed);
}

bool ScrollList::reaches(Point on_screen) const { return shown() && extent().contains(from_screen(on_screen)); }

void ScrollList::scroll_to_right_end(Seconds time) { content_->run(move_to(time, {leftmost_, 0})); }

// Signed distance past an end: with a range of -700 to 0, x = 20 gives 20, x = -730 gives -30, and
// anything between gives 0.
double ScrollList::overshoot() const {
  const double x = content_->position().x;
  return x - std::clamp(x, leftmost_, 0.0);
}

bool ScrollList::touch_began(const Touch& touch) {
  if (!reaches(touch.on_screen)) return false;
  content_->stop_actions();
  finger_ = touch.finger;
  grab_x_ = last_x_ = from_screen(touch.on_screen).x;
  speed_ = 0;
  scrolled_ = false;
  return true;
}

void ScrollList::touch_moved(const Touch& touch) {
  if (finger_ != touch.finger || !to_screen().inverse()) return;
  const double x = from_screen(touch.on_screen).x;
  scrolled_ = scrolled_ || std::abs(x - grab_x_) > slack;
  // `last_x_` stays put until the slack is passed, so the first shift catches up with the finger:
  // moves to 8 and then 13 shift by nothing, then by 13.
  if (!scrolled_) return;
  const double shift = (x - last_x_) * (overshoot() == 0 ? 1 : 0.5);
  content_->set_position(content_->position() + Point{shift, 0});
  dragged_ += shift;
  last_x_ = x;
}

void ScrollList::touch_ended(const Touch& touch) {
  if (finger_ == touch.finger) finger_.reset();
}

void ScrollList::advance(Seconds time) {
  if (time <= 0) return;
  double shift = 0;
  if (finger_) {
    // Averaging smooths uneven frames, and a finger held still halves the speed each frame, so
    // letting go after a rest does not fling the list.
    speed_ = (speed_ + dragged_ / time) / 2;
  } else if (const double beyond = overshoot(); beyond != 0) {
    speed_ = 0;
    // Closes a share of the gap that depends on the time passed, about 18 % in 1/60 s. That alone
    // would never quite arrive, hence the jump for the last half unit.
    shift = std::abs(beyond) < 0.5 ? -beyond : -beyond * (1 - std::exp(-spring * time));
  } else {
    speed_ = std::abs(speed_) < resting_speed ? 0 : speed_ * std::exp(-friction * time);
    shift = speed_ * time;
  }
  dragged_ = 0;
  content_->set_position(content_->position() + Point{shift, 0});
}

}  // namespace engine
