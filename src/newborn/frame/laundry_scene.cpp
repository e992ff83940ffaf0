/*
 * Lets loose things be taken in hand and brings in a button that pushes the next scene.
 * `add_onward_button` must come first, as the other two button methods use the sprite and the
 * target it stores.
 */
#include "newborn/frame/laundry_scene.h"

#include <utility>

namespace newborn {

Laundry_Scene::Laundry_Scene(std::string class_name, int icon_spot)
    : Tool_Scene(std::move(class_name), {.icon_spot = icon_spot, .hint_z = 1000}, {.exit_x = -500, .in_hand_z = 30}) {}

bool Laundry_Scene::grab(Tool& thing, Point at) {
  if (carried() || !thing.thumb->contains(at)) return false;
  thing.thumb->stop_actions();  // caught on its way in, it would be pulled out of the hand
  pick_up(thing, at, 0);
  return true;
}

Rect Laundry_Scene::contact_of(const Sprite* cloth) { return {cloth->position().x, cloth->position().y, 35, 35}; }

void Laundry_Scene::add_onward_button(Point shown_at, ScenePtr (*next_scene)()) {
  View_Next_Btn = add<Sprite>("NB_Next.png", {shown_at.x, 1300}, {.z = 300});
  button_shown_at_ = shown_at;
  next_scene_ = next_scene;
}

void Laundry_Scene::View_Enter_Next_Btn() { View_Next_Btn->run(move_to(0.5, button_shown_at_, back_out)); }

void Laundry_Scene::tap_onward_button(Point at) {
  if (View_Next_Btn->tag() != armed || !View_Next_Btn->contains(at)) return;
  // Marked before the pulse starts, so a second tap during it fails the test above and the scene
  // is pushed once.
  View_Next_Btn->set_tag(used);
  play_effect("tapbutton.mp3");
  View_Next_Btn->run(pulse(), [this] { push_scene(next_scene_()); });
}

}  // namespace newborn
