/*
 * Mixes real play with mischief, drawing each choice from one shared generator so that a seed
 * repeats the run. Real play comes from Player, whose gestures call the overridden down, move and
 * up; there touches are remembered and slips happen. Mischief sends its touches through press and
 * pull instead, which skip those overrides and so cause no slips of their own. Both stop starting
 * new things once the time is up or the level is left.
 */
#include "replay/fumbler.h"

#include <algorithm>
#include <array>

namespace replay {

void Fumbler::fumble(Seconds time) {
  end_ = now() + time;
  const auto has_time = [this] { return now() < end_ && !has_left_level(); };
  while (has_time()) {
    // Each round makes at least one mischief and goes on with a chance of two in three, so about
    // three on average if time allows.
    do {
      make_mischief();
    } while (has_time() && !one_in(3));
    // The condition is never met, so only the time limit or leaving the level ends this stretch.
    play_until([] { return false; }, std::min(between(0.5, 12), end_ - now()));
  }
}

void Fumbler::down(Point at) {
  Player::down(at);
  // Comes after the press, since Player::down may throw and the touch then never happened.
  touched_.push_back(last_at_ = at);
  // The cast cuts off the fraction, so a slip falls on move 1 to 19.
  moves_to_slip_ = one_in(4) ? static_cast<int>(between(1, 20)) : 0;
}

void Fumbler::move(Point to) {
  Player::move(last_at_ = to);
  // With a count of 3, two moves pass and the third slips; the count is then 0, so the gesture
  // slips only once.
  if (moves_to_slip_ == 0 || --moves_to_slip_ > 0) return;
  // A second finger leaves the first one down and the gesture goes on; the other slip lets go and
  // drops the rest of the gesture, as Player::play catches the exception.
  if (one_in(2)) return use_second_finger();
  up();
  throw Interrupted{};
}

// The moments after a release, while things glide home or are handed over, are where levels jam.
void Fumbler::up() {
  Player::up();
  // The repeated touch lifts its finger with give_up, not up, so it cannot set off another repeat.
  if (!touched_.empty() && one_in(2)) repeat_last_touch();
}

void Fumbler::make_mischief() {
  // Entries listed twice are twice as likely: 2 in 12 against 1 in 12 for the last two.
  static constexpr std::array mischiefs{
      &Fumbler::tap_about,         &Fumbler::tap_about,         &Fumbler::tap_twice,       &Fumbler::tap_twice,
      &Fumbler::drag_and_drop,     &Fumbler::drag_and_drop,     &Fumbler::grab_what_moves, &Fumbler::grab_what_moves,
      &Fumbler::use_second_finger, &Fumbler::use_second_finger, &Fumbler::press_back,      &Fumbler::leave_and_return,
  };
  // Real play may have stopped with its finger down. If it stays down, free_finger gives the
  // mischief finger 1.
  if (stage_.fingers().contains(0) && one_in(2)) give_up(0);
  (this->*mischiefs[chance_() % mischiefs.size()])();
}

void Fumbler::tap_about() {
  do {
    poke(one_in(3) ? somewhere() : something());
    dawdle(0.3);
  } while (!one_in(4));
}

void Fumbler::tap_twice() {
  const Point at = something();
  poke(at);
  dawdle(0.3);
  poke(at);
}

void Fumbler::drag_and_drop() {
  const Point from = something();
  pull(from, one_in(2) ? somewhere() : something(), free_finger());
}

void Fumbler::grab_what_moves() {
  for (int glances = 0; glances < 20; ++glances) {
    // A copy, because the next look overwrites the sight that it returns by reference.
    const std::vector<Thing> before = look().things;
    give_wait(0.05);
    const std::vector<Thing>& after = look().things;
    std::vector<Point> moving;
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
      // Things are paired by position in the list; the same picture there is taken for the same
      // thing, and it must have gone more than 3 units.
      const bool moves = after[i].picture == before[i].picture && distance(after[i].centre(), before[i].centre()) > 3;
      if (moves && after[i].in_sight()) moving.push_back(after[i].handle());
    }
    if (moving.empty()) continue;
    const Point at = one_of(moving);
    return pull(at, one_in(2) ? at : something(), free_finger());
  }
}

void Fumbler::use_second_finger() {
  if (!stage_.fingers().contains(0)) press(something(), 0);
  const Point at = something();
  pull(at, one_in(2) ? at : something(), 1);
}

void Fumbler::press_back() {
  give("key back");
  if (one_in(4)) {
    give_wait(2.1);  // long enough for a second popup
    give("key back");
  }
  dawdle(1);
  if (one_in(2)) poke(something());
  if (const auto no = look().find(no_button); no && !one_in(4)) poke(no->handle());
}

void Fumbler::leave_and_return() {
  give("background");
  dawdle(1);
  // Without time left the game stays in the background; a later player's turn would bring it back.
  if (now() < end_) give("foreground");
}

void Fumbler::repeat_last_touch() {
  if (!one_in(3)) dawdle(one_in(2) ? 0.3 : 1.5);
  const Point at = touched_.back();
  pull(at, one_in(2) ? at : last_at_, 0);
}

void Fumbler::pull(Point from, Point to, int finger) {
  if (!press(from, finger)) return;
  // Equal ends make a plain tap. Otherwise 2 to 14 even steps: from x 100 to 200 in 4 steps gives
  // 125, 150, 175 and 200.
  const int steps = from == to ? 0 : static_cast<int>(between(2, 15));
  for (int step = 1; step <= steps; ++step) give_touch("move", from + (to - from) * (1.0 * step / steps), finger);
  if (one_in(4)) dawdle(0.7);
  give_up(finger);
}

bool Fumbler::press(Point at, int finger) {
  // The touch is rounded and kept off the screen's edges when given, so it may land slightly
  // beside this point; the margin covers that.
  constexpr double margin = 2;
  const Rect fingertip{at.x - margin, at.y - margin, 2 * margin, 2 * margin};
  for (const std::string_view way_out : {yes_button, next_button}) {
    for (const Thing& button : look().in_sight(way_out)) {
      if (button.box.meets(fingertip)) return false;
    }
  }
  // Outside the level the touch would land in a menu or another level.
  if (has_left_level()) return false;
  give_touch("down", at, finger);
  return true;
}

void Fumbler::poke(Point at) { pull(at, at, free_finger()); }

void Fumbler::dawdle(Seconds at_most) { give_wait(between(0, at_most)); }

int Fumbler::free_finger() const { return stage_.fingers().contains(0) ? 1 : 0; }

Point Fumbler::somewhere() {
  const double x = between(0, engine::canvas.width);
  return {x, between(0, engine::canvas.height)};
}

// Where real play has been, or any thing on the screen; a hidden one may still take touches.
Point Fumbler::something() {
  if (!touched_.empty() && one_in(3)) return one_in(2) ? touched_.back() : one_of(touched_);
  const bool hidden_too = one_in(4);
  std::vector<Point> handles;
  for (const Thing& thing : look().things) {
    if (hidden_too ? thing.box.meets(engine::canvas) : thing.in_sight()) handles.push_back(thing.handle());
  }
  return handles.empty() ? somewhere() : one_of(handles);
}

// The standard distributions differ between libraries; the generator does not.
double Fumbler::between(double low, double high) {
  // Dividing by one more than the largest draw keeps high itself out: between(0.5, 12) with a draw
  // of 2147483648 gives 6.25.
  return low + (high - low) * static_cast<double>(chance_()) / (std::mt19937::max() + 1.0);
}

}  // namespace replay
