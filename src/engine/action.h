// Actions are values that describe a change over time; Node::run plays them. A lambda is an action too.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

// One playing of an action on one node.
class Player {
 public:
  virtual ~Player() = default;
  // Plays for `time` at the most and leaves in it what was not used; true once finished. Any callback may set
  // `stopped`.
  virtual bool advance(Seconds& time, const bool& stopped) = 0;
};

class Action {
 public:
  using Starter = std::function<std::unique_ptr<Player>(Node&)>;

  explicit Action(Starter starter);
  template <std::invocable Callback>
  Action(Callback callback) : Action(calling(std::move(callback))) {}

  std::unique_ptr<Player> start(Node& node) const { return (*starter_)(node); }

 private:
  static Starter calling(std::function<void()> callback);

  std::shared_ptr<const Starter> starter_;
};

// An easing maps the share of the time gone to the share of the way gone.
using Easing = double (*)(double);
double linear(double t);
double back_in(double t);
double back_out(double t);
double back_in_out(double t);
double elastic_in(double t);  // the elastic two swing with a period of 0.3
double elastic_in_out(double t);

// Putting actions together.
Action sequence(std::vector<Action> steps);
Action together(std::vector<Action> members);  // lasts as long as its longest member
Action repeat(int times, Action body);         // a negative count repeats for ever
template <class... Steps>
Action sequence(Action first, Steps... rest) {
  return sequence(std::vector<Action>{std::move(first), Action(std::move(rest))...});
}
template <class... Members>
Action together(Action first, Members... rest) {
  return together(std::vector<Action>{std::move(first), Action(std::move(rest))...});
}
template <class... Steps>
Action forever(Steps... steps) {
  return repeat(-1, sequence(std::move(steps)...));
}
// Plays what `make` returns when this step's turn comes.
Action built_at_start(std::function<Action()> make);

// Timed steps. A "to" step reads its start when its turn comes; a "by" step adds to whatever else goes on.
Action wait(Seconds duration);
Action move_to(Seconds duration, Point target, Easing easing = linear);
Action move_by(Seconds duration, Point offset, Easing easing = linear);
Action jump_to(Seconds duration, Point target, double height, int jumps = 1, Easing easing = linear);
Action jump_by(Seconds duration, Point offset, double height, int jumps = 1, Easing easing = linear);
Action scale_to(Seconds duration, Scale target, Easing easing = linear);
Action scale_by(Seconds duration, Scale factor, Easing easing = linear);
Action rotate_to(Seconds duration, double degrees, Easing easing = linear);  // the short way, give or take one turn
Action rotate_by(Seconds duration, double degrees, Easing easing = linear);
Action spin_to(Seconds duration, double degrees);  // about the vertical axis
Action fade_to(Seconds duration, int opacity);
Action fade_in(Seconds duration);
Action fade_out(Seconds duration);
Action blink(Seconds duration, int times);                             // ends as visible as it began
Action fill_to(Seconds duration, double percent);                      // for a progress bar
Action animate(const std::vector<std::string>& frames, Seconds each);  // for a sprite; stays on the last frame

// Instant steps.
Action show();
Action hide();
Action place(Point position);
Action flip(bool mirrored);
Action swap_picture(const std::string& file);  // for a sprite
Action sound(const std::string& file);         // plays an effect once
Action remove_self();

// The names that a pattern with one %d gives for first to last, counting up or down.
std::vector<std::string> numbered(const char* pattern, int first, int last);

}  // namespace engine
