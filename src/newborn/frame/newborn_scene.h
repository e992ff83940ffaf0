// What every scene of the newborn game has: the hint hand, the bar of buttons, the adverts and an input guard.
#pragma once

#include <string>

#include "app/screen.h"
#include "engine/engine.h"
#include "newborn/frame/guard.h"
#include "newborn/scenes.h"
#include "widgets/coin_panal.h"
#include "widgets/hand_indication.h"
#include "widgets/parking.h"
#include "widgets/sound_action.h"

namespace newborn {

using namespace engine;
using widgets::parked;
using widgets::SoundAction;

enum class Buttons { top, bottom };  // where the bar's home and more-games buttons stand

struct Frame {
  int icon_spot;  // 1 to 3
  Buttons buttons = Buttons::top;
  int hint_z = 100;
  int icon_frame_z = 100;
};

class Newborn_Scene : public app::Screen {
 public:
  void restore_adverts() override;

 protected:
  Newborn_Scene(std::string class_name, const Frame& frame);

  void cheer(Seconds delay = 1);
  void end_level(Seconds burst_delay, Seconds cheer_delay = 1);  // cheer, next button and full-screen burst
  void change_scene(Seconds delay);                              // a pushed scene goes back to its level

  widgets::Hand_Indication* const hand;
  widgets::coin_panal* const coin;
  Guard input_guard{*this};

 private:
  int icon_spot_;
};

// Motions that most scenes use.
Action slide(Point to, Easing easing = back_in, Seconds time = 0.5);  // with the sound of something coming or going
Action pulse(double scale = 1.1, double back_to = 1, Seconds each_way = 0.2);

// A tool's particles, as it is taken and as it is put down.
void show_afresh(Particles* particles);
void put_out(Particles* particles);

}  // namespace newborn
