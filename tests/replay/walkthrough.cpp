/*
 * Builds the gestures that a walkthrough is made of. The functions return closures that hold
 * copies of their arguments, so nothing touches the game until one is called with a Hand. tap,
 * carry and rub share with_each, which picks the things and the point to take them by; Places then
 * says where the finger goes. Walkthrough objects enter themselves by scene name in one registry,
 * where of() finds them.
 */
#include "replay/walkthrough.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace walkthrough {
namespace {

constexpr double brisk_pace = 40;    // units a frame
constexpr double area_spacing = 40;  // between the places that cover an area
constexpr int strokes_a_place = 8;

std::map<std::string, const Walkthrough*>& registry() {
  // Local to the function, so it exists as soon as the first global Walkthrough registers,
  // whichever source file is initialised first.
  static std::map<std::string, const Walkthrough*> walkthroughs;
  return walkthroughs;
}

bool is_still_there(Hand& hand, const Thing& thing) { return stands_among(thing, hand.look().in_sight(thing.picture)); }

// Calls `use` with each thing of the pattern that can be taken, and the point at which to take it.
Gesture with_each(const std::string& pattern, const Grip& grip,
                  const std::function<void(Hand&, const Thing&, Point)>& use) {
  return [=](Hand& hand) {
    for (const Thing& thing : grip.moving ? hand.look().in_sight(pattern) : hand.at_rest(pattern)) {
      // The list was made before the first thing was used, and using one may remove or shift the
      // others, so each is looked up again.
      if (is_still_there(hand, thing)) use(hand, thing, thing.handle() + grip.grab);
    }
  };
}

void stroke(Hand& hand, Point at, double reach) {
  // Eight moves are two rounds of right, middle, left, middle, so the finger ends where it began.
  for (int i = 0; i < strokes_a_place; ++i) {
    constexpr Point directions[] = {{1, 0}, {0, 0}, {-1, 0}, {0, 0}};
    hand.move(at + directions[i % 4] * reach);
  }
}

}  // namespace

void Hand::tap(Point at) {
  down(at);
  up();
}

void Hand::glide(Point from, Point to) {
  // A way of 100 units takes 3 steps of about 33. A way of no length takes none, and then nothing
  // is divided by 0.
  const double steps = std::ceil(replay::distance(from, to) / brisk_pace);
  for (int step = 1; step <= steps; ++step) move(from + (to - from) * (step / steps));
}

void Hand::drag(Point from, Point to) {
  down(from);
  glide(from, to);
  up();
}

std::vector<Thing> Hand::at_rest(std::string_view pattern) {
  const std::vector<Thing> before = look().in_sight(pattern);
  // An absent picture costs no game time.
  if (before.empty()) return {};
  wait(replay::glance);
  std::vector<Thing> after = look().in_sight(pattern);
  // The things returned carry their positions from the second look.
  std::erase_if(after, [&](const Thing& thing) { return !stands_among(thing, before); });
  return after;
}

// An area 100 wide and 60 high gets 3 columns and 2 rows, with the places in the middle of their
// cells. Odd rows run backwards, so the finger snakes through without long jumps. An area of no
// size still gets one place.
Places::Places(Rect area) {
  const int columns = std::max(1, static_cast<int>(std::ceil(area.width / area_spacing)));
  const int rows = std::max(1, static_cast<int>(std::ceil(area.height / area_spacing)));
  for (int row = 0; row < rows; ++row) {
    for (int i = 0; i < columns; ++i) {
      const int column = row % 2 ? columns - 1 - i : i;
      points_.emplace_back(area.x + area.width * (column + 0.5) / columns, area.y + area.height * (row + 0.5) / rows);
    }
  }
}

std::vector<Point> Places::in(const Sight& sight) const {
  if (pattern_.empty()) return points_;
  std::vector<Point> points;
  for (const Thing& thing : hidden_too_ ? sight.all(pattern_) : sight.in_sight(pattern_)) {
    // Hidden things count if asked for, but parked ones off the screen do not, as a finger could
    // not reach them.
    if (thing.box.meets(engine::canvas)) points.push_back(thing.handle());
  }
  return points;
}

Gesture tap(const std::string& pattern, const Grip& grip) {
  return with_each(pattern, grip, [](Hand& hand, const Thing&, Point at) { hand.tap(at); });
}

Gesture carry(const std::string& pattern, const Places& to, const Grip& grip) {
  return with_each(pattern, grip, [=](Hand& hand, const Thing&, Point finger) {
    hand.down(finger);
    // Read once, after the thing has been taken. With no places it is let go where it was picked
    // up.
    for (const Point place : to.in(hand.look())) {
      // The finger stays off the place by the tip: for a tip of {0, 110}, a place at (300, 400)
      // puts the finger at (300, 290).
      hand.glide(finger, place - grip.tip);
      finger = place - grip.tip;
    }
    hand.wait(grip.hold);
    hand.up();
  });
}

Gesture rub(const std::string& pattern, const Places& over, const Grip& grip) {
  return with_each(pattern, grip, [=](Hand& hand, const Thing& tool, Point finger) {
    const Seconds deadline = hand.now() + grip.at_most;
    const auto go_round = [&] {
      // Read anew for each round, so things that have gone out of sight drop out of the next one.
      const std::vector<Point> places = over.in(hand.look());
      for (const Point place : places) {
        hand.glide(finger, place - grip.tip);
        finger = place - grip.tip;
        stroke(hand, finger, grip.stroke);
        // Checked after each place, unlike the deadline, which waits for the end of the round. A
        // tool seen at its starting point is not following the finger, so more rubbing would be
        // wasted.
        if ((grip.until && grip.until(hand)) || (!grip.stays && is_still_there(hand, tool))) return false;
      }
      return !places.empty() && hand.now() < deadline;
    };
    hand.down(finger);
    while (go_round()) continue;
    hand.up();
  });
}

Gesture tap_at(const Places& places) {
  return [=](Hand& hand) {
    for (const Point place : places.in(hand.look())) hand.tap(place);
  };
}

Gesture drag(Point from, Point to) {
  return [=](Hand& hand) { hand.drag(from, to); };
}

Gesture pause(Seconds time) {
  return [=](Hand& hand) { hand.wait(time); };
}

Gesture in_turn(const std::vector<Gesture>& gestures) {
  return [=](Hand& hand) {
    for (const Gesture& gesture : gestures) gesture(hand);
  };
}

Gesture once(const Gesture& gesture) {
  return [=, done = false](Hand& hand) mutable {
    if (!done) gesture(hand);
    // Reached only if the gesture returns; one cut short by an exception leaves `done` false.
    done = true;
  };
}

Gesture when(const Condition& condition, const Gesture& gesture) {
  return [=](Hand& hand) {
    if (condition(hand)) gesture(hand);
  };
}

Gesture when(const std::string& pattern, const Gesture& gesture) { return when(shows(pattern), gesture); }

Condition shows(const std::string& pattern) {
  return [=](Hand& hand) { return hand.look().shows(pattern); };
}

Condition shows_at(const std::string& pattern, Point point) {
  return [=](Hand& hand) { return hand.look().shows_at(pattern, point); };
}

Condition gone(const std::string& pattern) { return std::not_fn(shows(pattern)); }

Condition remembered(const std::string& name) {
  return [=](Hand& hand) { return hand.memory(name) != 0; };
}

Walkthrough::Walkthrough(std::string scene, std::vector<Gesture> gestures, Ending ending)
    : gestures(std::move(gestures)), ending(std::move(ending)) {
  // The registry keeps this address, so a Walkthrough must live as long as it may be looked up.
  if (!registry().emplace(scene, this).second) throw std::logic_error("two walkthroughs for " + scene);
}

const Walkthrough* Walkthrough::of(const std::string& scene) {
  const auto entry = registry().find(scene);
  return entry != registry().end() ? entry->second : nullptr;
}

}  // namespace walkthrough
