// What every scene of the kitten day care has: the adverts, the top bar, the way out, a touch lock, hints and praise.
#pragma once

#include <span>
#include <string>

#include "app/screen.h"
#include "engine/engine.h"
#include "kitty/scenes.h"

namespace kitty {

using namespace engine;

inline constexpr Point parked{2000, 2000};  // off the screen, for what is done with

// A sound that is scheduled under its name, so that it cannot be pending twice.
struct Cue {
  const char* name;
  const char* file;
};
inline constexpr Cue Tool_Come_Sound{"Tool_Come_Sound", "woosh.mp3"};

class Kitty_Scene : public app::Screen {
 public:
  bool touch_began(const Touch& touch) final;  // the top bar first, then `touched`
  void key_released(Key key) final;

 protected:
  Kitty_Scene(std::string class_name, Point icon_spot);

  virtual void touched(Point at) = 0;                                      // not called while touches are locked
  virtual void next_button_pressed() { play_effect("button_touch.mp3"); }  // before the scene is wound up

  // The top bar. A scene adds it where it belongs in its order of drawing.
  void add_top_bar();                  // the level and more-games buttons
  void add_next_button(int activity);  // hidden until the scene shows it; leads to that activity

  void lock_touches() { Touch_Lock = true; }
  void Touch_Method(Seconds delay = 0.5);  // lifts the lock after the delay

  void cue(const Cue& cue, Seconds delay);
  void cue(const Cue& cue, Rhythm rhythm);
  void Sound_Play(Seconds delay);  // one of the usual words of praise

  Sprite* Top_Level_Btn = nullptr;
  Sprite* Top_More_Btn = nullptr;
  Sprite* Top_Next_Btn = nullptr;

 private:
  void ask_to_leave();
  void go_to_next_activity();

  bool Touch_Lock = false;
  int next_activity_ = 0;
};

void play_one_of(std::span<const char* const> files);

// The usual hint: the pointer shows, travels to the target, hides and goes back, until it is stopped.
Action pointer_loop(Point start, Point target);
void stop_hint(Node* pointer);

}  // namespace kitty
