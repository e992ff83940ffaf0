#include "newborn/frame/washroom_scene.h"

#include <utility>

namespace newborn {

Washroom_Scene::Washroom_Scene(std::string class_name, const Room& room)
    : Tool_Scene(std::move(class_name), {.icon_spot = room.icon_spot, .hint_z = 1000},
                 {.exit_x = room.exit_x, .thumb_z = room.thumb_z, .in_hand_z = 30}),
      Bg(add<Sprite>(room.background, canvas_centre)) {
  step_bar = add<Step_Bar>({}, Step_Bar::usual_start, {.z = 20});
}

void Washroom_Scene::add_character(Point at) {
  auto* Character = add<Sprite>("TV_Character.png", at);
  Eye_Blink = Character->add<Sprite>("TV_Eye_Blink.png", {287.6, 488.98}, {.visible = false});
  Face = Character->add<Sprite>(happy_mouth, {291.2, 388.02});
  Eye_Blink->run(forever(wait(random_int(3, 4)), show(), wait(0.1), hide()));
}

Particles* Washroom_Scene::add_stopped(const char* effect, Point at, const Look& look) {
  auto* particles = add<Particles>(effect, at, look);
  particles->stop();
  return particles;
}

void Washroom_Scene::install(int index) {
  tool(index).thumb->set_position(tool(index).slot);
  tool(index).thumb->set_tag(waiting);
}

void Washroom_Scene::ask_for_tap(int index, Point hint_at, Seconds hint_delay) {
  tool(index).thumb->set_tag(armed);
  hand->Blink(hint_at, 0, hint_delay);
}

void Washroom_Scene::turn_on(Tool& tap, Particles* water) {
  complete(tap);
  tap.thumb->run(pulse(0.9, 1, 0.1));
  play_effect("TV_Water_Tap.mp3");
  water->restart();
}

void Washroom_Scene::count_stroke(double percent) {
  hand->HideArrow1();
  step_bar->add_percent(percent);
}

void Washroom_Scene::put_away(Tool& tool, const Action& at_home) {
  complete(tool);
  tool.in_hand->run(
      glide_home(tool), [this] { step_bar->Exit_Progress_Bar(); }, at_home);
}

void Washroom_Scene::return_to_hub(Seconds cheer_delay, Seconds burst_delay) {
  constexpr Seconds cheer_and_pause = 3.35 + 1;
  cheer(cheer_delay);
  hand->Particle(canvas_centre, burst_delay, true);
  change_scene(cheer_delay + cheer_and_pause);
}

Action flashing(Seconds fade, Seconds hold) { return forever(fade_in(fade), wait(hold), fade_out(fade)); }

}  // namespace newborn
