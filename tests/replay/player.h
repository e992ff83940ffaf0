// Plays a level by its walkthroughs, through plain commands that are reported as `input` events.
#pragma once

#include <map>
#include <optional>

#include "replay/stage.h"
#include "replay/walkthrough.h"

namespace replay {

inline constexpr std::string_view next_button = "kitty_next.png";
inline constexpr std::string_view no_button = "kitty_exit_popup_no_button.png";
inline constexpr std::string_view yes_button = "kitty_exit_popup_yes_button.png";

class Player : public walkthrough::Hand {
 public:
  explicit Player(Stage& stage) : stage_(stage), level_(stage.level_start()) {}

  Outcome finish();
  bool play_until(const std::function<bool()>& reached, Seconds limit);  // never takes the next button

  const Sight& look() override;
  void down(Point at) override;
  void move(Point to) override;
  void up() override;
  void wait(Seconds time) override;
  Seconds now() const override { return stage_.journal().now(); }
  int& memory(const std::string& name) override { return memory_[name]; }

 protected:
  struct Interrupted {};  // ends the gesture in hand

  // These go straight to the game, whatever its state.
  void give(const std::string& command);
  void give_touch(std::string_view verb, Point at, int finger = 0);
  void give_tap(Point at) { give_touch("tap", at); }
  void give_up(int finger);
  void give_wait(Seconds time);

  bool has_left_level() const;

  Stage& stage_;

 private:
  // A walkthrough as far as this player has come in it.
  struct Round {
    std::vector<walkthrough::Gesture> gestures;
    walkthrough::Ending ending;
    std::size_t turn = 0;
  };

  void play(std::function<bool()> over, Seconds limit, bool may_leave);
  void take_turn(bool may_leave);
  void lift_fingers();
  void check(bool look_for_popup = false);
  bool is_over() const { return now() >= deadline_ || !stage_.running() || over_(); }
  Round& round();
  std::optional<Outcome> outcome();

  std::size_t level_;  // the start of the level, or the menu, in which this player began
  std::map<std::string, Round> rounds_;
  std::map<std::string, int> memory_;
  std::function<bool()> over_;
  Seconds deadline_ = 0;
  std::size_t gesture_scene_ = 0;  // the start of the scene in which the gesture in hand began
  std::size_t events_read_ = 0;

  Sight sight_;
  long looked_at_ = -1;  // the frame of that sight
  long popup_checked_at_ = 0;
  double squeeze_ = 1;
};

}  // namespace replay
