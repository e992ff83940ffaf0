// What every scene of the kitten day care has: the adverts, the top bar, the way out, a touch lock, hints and praise.
#pragma once

#include <functional>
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

// Sounds of which one is drawn at random, such as a scene's words of praise.
using Voices = std::span<const char* const>;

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
  void lock_for(Seconds time);

  void cue(const Cue& cue, Seconds delay);
  void cue(const Cue& cue, Rhythm rhythm);
  void cue_one_of(const char* name, Voices voices, Seconds delay);

  // A tool can be used while it is still arriving, so a step may be done before its hint is due. A hint that started
  // then would never be stopped.
  void hint_after(Seconds delay, std::function<void()> start);
  void cancel_hint();

  Sprite* add_hit_box(Point at, Scale scale = 1);  // unseen, 50 square

  Sprite* Top_Level_Btn = nullptr;
  Sprite* Top_More_Btn = nullptr;
  Sprite* Top_Next_Btn = nullptr;

 private:
  void ask_to_leave();
  void go_to_next_activity();

  bool Touch_Lock = false;
  int next_activity_ = 0;
};

void preload_voices(Voices voices);
void play_one_of(Voices voices);
SoundId paused_loop(const char* file);  // a tool's sound, which waits for the first rub

void slide(Node* node, Seconds delay, Seconds duration, Point to, Easing easing = linear);

// The usual hint: the pointer shows, travels to the target, hides and goes back, until it is stopped.
struct Pace {
  Seconds out = 0, stay = 0, back = 0, rest = 0;
};
Action pointer_loop(Point start, Point target, const Pace& pace);
void stop_hint(Node* pointer);

}  // namespace kitty
