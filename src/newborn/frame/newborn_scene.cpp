#include "newborn/frame/newborn_scene.h"

#include <utility>

#include "widgets/banner.h"
#include "widgets/icon_advert.h"

namespace newborn {

Newborn_Scene::Newborn_Scene(std::string class_name, const Frame& frame)
    : Screen(std::move(class_name)),
      hand(add<widgets::Hand_Indication>({}, {}, {.z = frame.hint_z})),
      coin(add<widgets::coin_panal>({}, {}, {.z = 200})),
      icon_spot_(frame.icon_spot) {
  if (frame.buttons == Buttons::bottom) {
    coin->Home_Btn->set_position({60, 60});
    coin->More_Btn->set_position({180, 60});
  }
  widgets::viewScale(*this);
  widgets::add_newborn_icon_advert(*this, frame.icon_spot, frame.icon_frame_z);
  EnabledKeyBack();
}

void Newborn_Scene::restore_adverts() {
  widgets::switch_to_top_banner();
  widgets::place_newborn_icon_advert(icon_spot_);
}

void Newborn_Scene::cheer(Seconds delay) { run(wait(delay), SoundAction::create("RC_cheer.mp3", 3.35)); }

void Newborn_Scene::end_level(Seconds burst_delay, Seconds cheer_delay) {
  cheer(cheer_delay);
  coin->Enter_Next_Btn();
  hand->Particle(canvas_centre, burst_delay, true);
}

void Newborn_Scene::change_scene(Seconds delay) { schedule_once("change_scene", delay, pop_scene); }

Action slide(Point to, Easing easing, Seconds time) {
  return together(move_to(time, to, easing), sound("Entry_SFX.mp3"));
}

Action pulse(double scale, double back_to, Seconds each_way) {
  return sequence(scale_to(each_way, scale), scale_to(each_way, back_to));
}

void show_afresh(Particles* particles) {
  particles->restart();
  particles->set_visible(true);
}

void put_out(Particles* particles) {
  particles->stop();
  particles->set_visible(false);
}

}  // namespace newborn
