// What the bath and the drying after it do alike: the kitten and its drops, dragged tools, the bar and the bursts.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "kitty/frame/kitty_scene.h"

namespace kitty {

class Bathroom_Scene : public Kitty_Scene {
 public:
  void touch_moved(const Touch& touch) final;
  void touch_ended(const Touch& touch) final;

 protected:
  static constexpr double off_left = -200;
  static constexpr double off_right = 1300;
  static constexpr Point bar_home{63.6, 636.39};
  static constexpr const char* big_burst = "Dressup_Back_5.plist";
  static constexpr Cue Tool_Come_Sound{"Tool_Come_Sound", "woosh.mp3"};
  static constexpr Pace hint_pace{.out = 0.7, .stay = 0.5, .back = 0.1, .rest = 0.5};

  struct Grip {
    Sprite* tool;
    Point home;
    std::function<void(Point)> moved;
    std::function<void()> fall_silent{};  // for a tool that makes a noise: what else ends when it is let go
  };

  struct Drop {
    Sprite* sprite;
    Point home;
    Action dripping;
  };

  explicit Bathroom_Scene(std::string class_name);

  Skeleton* add_kitten(Point at, const Look& look = {});
  // The drops on the kitten's head, each with its own time to fall. `offset` counts from their places in the tub.
  static std::vector<Drop> add_drops(Node& parent, Point offset, const std::array<Seconds, 9>& falls, const Look& look);
  void add_bar(double y);  // off the screen

  void pick_up(Grip grip);
  void tool_done(Seconds locked_for);

  void hint_drag(Seconds delay, Node* pointer, Point target);  // from where the pointer is now

  void Particle_Method(Seconds delay, const char* file, Point at);
  void Sound_Play(Seconds delay);  // a word of praise
  void silence_after(Seconds delay) { run(wait(delay), stop_all_effects); }

  static Action slide_in(Seconds delay, Point home) { return sequence(wait(delay), move_to(1, home, back_in_out)); }
  static Action glide(Point to) { return move_to(0.5, to, back_in_out); }

  Sprite* bar = nullptr;
  ProgressBar* progress = nullptr;

 private:
  std::optional<Grip> held_;
};

}  // namespace kitty
