// Plays as a small child does: stretches of real play, with slips in them and mischief between them.
#pragma once

#include <random>

#include "replay/player.h"

namespace replay {

// It presses neither the popup's yes button nor the next button, and leaves things as they are when its time is up.
class Fumbler : public Player {
 public:
  Fumbler(Stage& stage, std::mt19937& chance) : Player(stage), chance_(chance) {}

  void fumble(Seconds time);

  void down(Point at) override;
  void move(Point to) override;
  void up() override;

 private:
  void make_mischief();
  void tap_about();
  void tap_twice();
  void drag_and_drop();
  void grab_what_moves();
  void use_second_finger();
  void press_back();
  void leave_and_return();
  void repeat_last_touch();

  void pull(Point from, Point to, int finger);
  bool press(Point at, int finger);
  void poke(Point at);
  void dawdle(Seconds at_most);
  int free_finger() const;
  Point somewhere();
  Point something();
  double between(double low, double high);
  bool one_in(unsigned times) { return chance_() % times == 0; }
  template <class T>
  const T& one_of(const std::vector<T>& choices) {
    return choices[chance_() % choices.size()];
  }

  std::mt19937& chance_;
  Seconds end_ = 0;
  std::vector<Point> touched_;  // where real play has put its finger down
  Point last_at_;
  int moves_to_slip_ = 0;  // counts down to a slip; 0 for none
};

}  // namespace replay
