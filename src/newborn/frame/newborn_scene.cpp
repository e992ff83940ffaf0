/*
 * Sets up the hint hand, the button bar and the adverts that scenes share, and plays taps,
 * applause and the ending. The frame is kept because the icon's spot and the bar's place are
 * needed again later.
 */
#include "newborn/frame/newborn_scene.h"

#include <utility>

#include "widgets/banner.h"
#include "widgets/icon_advert.h"

namespace newborn {

Newborn_Scene::Newborn_Scene(std::string class_name, const Frame& frame)
    : Screen(std::move(class_name)),
      hand(add<widgets::Hand_Indication>({}, {}, {.z = frame.hint_z})),
      coin(add<widgets::coin_panal>({}, {}, {.z = 200})),
      frame_(frame) {
  if (frame.buttons == Buttons::bottom) {
    coin->Home_Btn->set_position({60, 60});
    coin->More_Btn->set_position({180, 60});
  }
  if (frame.shuffled > 0) coin->generate_random(frame.shuffled);
  widgets::viewScale(*this);
  widgets::add_newborn_icon_advert(*this, frame.icon_spot, frame.icon_frame_z);
  EnabledKeyBack();
}

void Newborn_Scene::restore_adverts() {
  widgets::switch_to_top_banner();
  widgets::place_newborn_icon_advert(frame_.icon_spot);
}

void Newborn_Scene::accept_tap(Seconds guard_time) {
  play_effect("tapbutton.mp3");
  hand->HideHand();
  // At 0 the guard is left alone, so a hold already running goes on.
  if (guard_time > 0) input_guard.hold(guard_time);
}

void Newborn_Scene::applaud(Seconds burst_delay, Seconds cheer_delay) {
  run(wait(cheer_delay), SoundAction::create("RC_cheer.mp3", 3.35));
  hand->Particle(canvas_centre, burst_delay, true);
}

void Newborn_Scene::end_level(Seconds burst_delay, Seconds cheer_delay) {
  applaud(burst_delay, cheer_delay);
  coin->Enter_Next_Btn();
  // Puts the button in line with the other two, which the constructor set at height 60.
  if (frame_.buttons == Buttons::bottom) coin->Next_Btn->set_position({545, 60});
}

void Newborn_Scene::change_scene(Seconds delay) { schedule_once("change_scene", delay, pop_scene); }

}  // namespace newborn
