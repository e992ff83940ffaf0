// All that a walkthrough may use. See docs/replay.md.
//
//   const Walkthrough phone{"Phone_Clean", {
//       rub("PC_Thumb_Tool_2.png", "PC_Tool_Dirt_2_*", {.tip = {0, 110}}),
//       tap("PC_Tool_Dirt_5_*"),
//   }};
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "replay/sight.h"

namespace walkthrough {

using replay::Point;
using replay::Rect;
using replay::Seconds;
using replay::Sight;
using replay::Thing;

// A player's eyes and finger. Points and boxes are the scene's own design units, whatever the banner has squeezed, and
// touches are kept inside the screen. When the scene changes, a popup opens or play is over, a call that takes time
// does not return (it throws), so a gesture may loop for ever.
class Hand {
 public:
  virtual ~Hand() = default;

  virtual const Sight& look() = 0;  // good until time passes; copy what you want to keep
  virtual void down(Point at) = 0;  // these three take one frame each
  virtual void move(Point to) = 0;
  virtual void up() = 0;
  virtual void wait(Seconds time) = 0;
  virtual Seconds now() const = 0;
  virtual int& memory(const std::string& name) = 0;  // 0 at the start of each `finish`

  void tap(Point at);
  void glide(Point from, Point to);  // moves a finger that is down, at a brisk pace
  void drag(Point from, Point to);
  std::vector<Thing> at_rest(std::string_view pattern);  // those in sight that stay put; watches for a moment if any
};

// `finish` goes round a scene's gestures until the scene ends; each does nothing unless its picture is in sight. Any
// lambda that takes a Hand is one too, and what a mutable one captures starts afresh with each `finish`.
using Gesture = std::function<void(Hand&)>;
using Condition = std::function<bool(Hand&)>;

// Where a tool is to go: `{1, 2}`, `{{1, 2}, {3, 4}}`, all over a `Rect`, or the things in sight of a pattern.
class Places {
 public:
  Places(double x, double y) : points_{Point{x, y}} {}
  Places(Point point) : points_{point} {}
  Places(std::initializer_list<Point> points) : points_(points) {}
  Places(std::vector<Point> points) : points_(std::move(points)) {}
  Places(Rect area);
  Places(const char* pattern) : pattern_(pattern) {}
  Places(std::string pattern, bool hidden_too = false) : pattern_(std::move(pattern)), hidden_too_(hidden_too) {}

  std::vector<Point> in(const Sight& sight) const;

 private:
  std::vector<Point> points_;
  std::string pattern_;
  bool hidden_too_ = false;
};

// The places of a pattern's things whether they show or not, for what a tool has yet to reveal and for hit boxes.
inline Places even_hidden(std::string pattern) { return {std::move(pattern), true}; }

// How a thing is held, where that differs from the usual: `{.tip = {0, 110}}`. Keep this order.
struct Grip {
  Point tip{};           // where the tool works, counted from the finger
  Point grab{};          // where it is taken, counted from its middle
  bool moving = false;   // take it without waiting for it to be at rest
  Seconds hold = 0;      // carry: stay this long at the end before letting go
  Seconds at_most = 15;  // rub: let go after this long, once every place has had its turn
  double stroke = 10;    // rub: how far the finger goes to either side of a place
  bool stays = false;    // rub: the picture stays where it is while the tool is in use
  Condition until{};     // rub: let go as soon as this holds
};

// These three take each thing of the pattern that is in sight and at rest.
Gesture tap(const std::string& pattern, const Grip& grip = {});
// Goes past each place in turn, and lets go at the last.
Gesture carry(const std::string& pattern, const Places& to, const Grip& grip = {});
// Lets go early when no place is left, or when the picture is (still or again) where it was taken from.
Gesture rub(const std::string& pattern, const Places& over, const Grip& grip = {});

Gesture tap_at(const Places& places);
Gesture drag(Point from, Point to);
Gesture pause(Seconds time);
Gesture in_turn(const std::vector<Gesture>& gestures);
Gesture once(const Gesture& gesture);  // in each `finish`; tried again if it was cut short
Gesture when(const Condition& condition, const Gesture& gesture);
Gesture when(const std::string& pattern, const Gesture& gesture);  // while one is in sight

Condition shows(const std::string& pattern);
Condition shows_at(const std::string& pattern, Point point);
Condition gone(const std::string& pattern);     // none is in sight
Condition remembered(const std::string& name);  // that memory is not 0

struct Ending {
  Condition next_when{};  // holds back the tap on the next button, which otherwise comes as soon as it is in sight
  std::string cheer{};    // for a level without a next button: the sound that finishes it
};

// Defining one makes it known to `finish`.
struct Walkthrough {
  Walkthrough(std::string scene, std::vector<Gesture> gestures, Ending ending = {});
  Walkthrough(const Walkthrough&) = delete;

  static const Walkthrough* of(const std::string& scene);  // null when there is none

  std::vector<Gesture> gestures;
  Ending ending;
};

}  // namespace walkthrough
