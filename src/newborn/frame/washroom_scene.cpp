/*
 * Gives a tool scene its background, step bar and baby, and lets fixtures be tapped like tools:
 * `ask_for_tap` arms one, and `turn_on` completes it.
 */
#include "newborn/frame/washroom_scene.h"

#include <utility>

namespace newborn {

Washroom_Scene::Washroom_Scene(std::string class_name, const Room& room)
    : Tool_Scene(std::move(class_name), {.icon_spot = room.icon_spot, .hint_z = 1000},
                 {.exit_x = room.exit_x, .thumb_z = room.thumb_z, .in_hand_z = 30}),
      Bg(add<Sprite>(room.background, canvas_centre)) {
  add_step_bar(20);
}

void Washroom_Scene::add_character(Point at) {
  Character = add<Sitting_Baby>({}, at);
  Character->Eye_Blink->run(blinking());
}

void Washroom_Scene::ask_for_tap(int index, Point hint_at, Seconds hint_delay) {
  tool(index).thumb->set_tag(armed);
  hand->Blink(hint_at, 0, hint_delay);
}

void Washroom_Scene::turn_on(Tool& tap, Particles* water) {
  // Empties the hand at once, so the end of the touch finds nothing to send home.
  complete(tap);
  tap.thumb->run(pulse(0.9, 1, 0.1));
  play_effect("TV_Water_Tap.mp3");
  water->restart();
}

void Washroom_Scene::return_to_hub(Seconds cheer_delay, Seconds burst_delay) {
  constexpr Seconds cheer_and_pause = 3.35 + 1;
  applaud(burst_delay, cheer_delay);
  // With a cheer delay of 1, the scene changes after 5.35 seconds.
  change_scene(cheer_delay + cheer_and_pause);
}

}  // namespace newborn
