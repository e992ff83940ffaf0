// What the three scenes of level 13 share.
#pragma once

#include "newborn/frame/tool_scene.h"

namespace newborn {

// Clothes and the iron are loose tools that jump back when they are let go, and can be taken again at once.
class Laundry_Scene : public Tool_Scene {
 protected:
  static constexpr Point hanging{0, 100};  // a cloth, from the finger that holds it
  static constexpr int basket_z = 3, held_z = 100;

  Laundry_Scene(std::string class_name, int icon_spot)
      : Tool_Scene(std::move(class_name), {.icon_spot = icon_spot, .hint_z = 1000}, {.exit_x = -500, .in_hand_z = 30}) {
  }

  bool grab(Tool& thing, Point at) {
    if (carried() || !thing.thumb->contains(at)) return false;
    thing.thumb->stop_actions();  // caught on its way in, it would be pulled out of the hand
    pick_up(thing, at, 0);
    return true;
  }

  static Rect contact_of(const Sprite* cloth) { return {cloth->position().x, cloth->position().y, 35, 35}; }
};

// The button that comes down from above the screen and pushes the next part of the level.
class Onward_Button : public Sprite {
 public:
  struct Source {
    Point shown_at;
    ScenePtr (*next_scene)();
  };

  static Onward_Button* add_to(Node& scene, const Source& source) {
    return scene.add<Onward_Button>(source, {source.shown_at.x, 1300}, {.z = 300});
  }
  explicit Onward_Button(const Source& source) : Sprite("NB_Next.png"), source_(source) {}

  void View_Enter_Next_Btn() { run(move_to(0.5, source_.shown_at, back_out)); }

  void take_tap(Point at) {
    if (tapped_ || !contains(at)) return;
    tapped_ = true;
    play_effect("tapbutton.mp3");
    run(pulse(), [this] { push_scene(source_.next_scene()); });
  }

 private:
  Source source_;
  bool tapped_ = false;
};

}  // namespace newborn
