// What the three scenes that the bathroom of level 9 opens have in common.
#pragma once

#include "newborn/frame/characters.h"
#include "newborn/frame/tool_scene.h"

namespace newborn {

class Washroom_Scene : public Tool_Scene {
 protected:
  struct Room {
    const char* background;
    int icon_spot;
    double exit_x;
    int thumb_z;
  };
  Washroom_Scene(std::string class_name, const Room& room);

  void add_character(Point at);  // the baby, blinking

  // A fixture is a tool that is tapped, so its step is complete as soon as it is picked.
  void ask_for_tap(int index, Point hint_at, Seconds hint_delay);
  void turn_on(Tool& tap, Particles* water);

  void return_to_hub(Seconds cheer_delay, Seconds burst_delay);

  Sprite* const Bg;
  Sitting_Baby* Character = nullptr;
};

}  // namespace newborn
