// What the three scenes that the bathroom of level 9 opens have in common.
#pragma once

#include "newborn/frame/tool_scene.h"

namespace newborn {

class Washroom_Scene : public Tool_Scene {
 protected:
  static constexpr int waiting = 20;  // the tag of a tool whose turn has not come
  static constexpr const char* happy_mouth = "TV_Happy_Mouth.png";
  static constexpr const char* closed_mouth = "TV_Normal_Face.png";

  struct Room {
    const char* background;
    int icon_spot;
    double exit_x;
    int thumb_z;
  };
  Washroom_Scene(std::string class_name, const Room& room);

  void add_character(Point at);  // the baby, blinking
  Particles* add_stopped(const char* effect, Point at, const Look& look = {});
  void install(int index);  // a fixture: in its place from the start, and waiting for its turn

  // A fixture is a tool that is tapped, so its step is complete as soon as it is picked.
  void ask_for_tap(int index, Point hint_at, Seconds hint_delay);
  void turn_on(Tool& tap, Particles* water);

  void count_stroke(double percent);                 // a move that did some good
  void put_away(Tool& tool, const Action& at_home);  // its step is complete: it goes home, and the bar leaves
  void return_to_hub(Seconds cheer_delay, Seconds burst_delay);

  Sprite* const Bg;
  Sprite* Eye_Blink = nullptr;  // these two come with the character
  Sprite* Face = nullptr;
};

Action flashing(Seconds fade, Seconds hold);  // for ever

}  // namespace newborn
