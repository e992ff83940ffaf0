// What the three scenes of level 13 share.
#pragma once

#include "newborn/frame/tool_scene.h"

namespace newborn {

class Laundry_Scene : public Tool_Scene {
 protected:
  static constexpr Point hanging{0, 100};  // a cloth, from the finger that holds it
  static constexpr int basket_z = 3, held_z = 100;

  Laundry_Scene(std::string class_name, int icon_spot);

  // Clothes and the iron jump home when they are let go, and can be taken again at once: no tag or guard is asked.
  bool grab(Tool& thing, Point at);
  static Rect contact_of(const Sprite* cloth);

  // The button that comes down from above the screen and pushes the next part of the level.
  void add_onward_button(Point shown_at, ScenePtr (*next_scene)());
  void View_Enter_Next_Btn();
  void tap_onward_button(Point at);  // if it is there

 private:
  Sprite* View_Next_Btn = nullptr;
  Point button_shown_at_;
  ScenePtr (*next_scene_)() = nullptr;
};

}  // namespace newborn
