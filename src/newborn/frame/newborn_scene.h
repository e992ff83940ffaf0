// What every scene of the newborn game has: the hint hand, the bar of buttons, the adverts and an input guard.
#pragma once

#include <string>

#include "app/screen.h"
#include "newborn/frame/effects.h"
#include "newborn/frame/guard.h"
#include "newborn/scenes.h"
#include "widgets/coin_panal.h"
#include "widgets/hand_indication.h"
#include "widgets/parking.h"
#include "widgets/sound_action.h"

namespace newborn {

using widgets::parked;
using widgets::SoundAction;

enum class Buttons { top, bottom };  // where the bar's buttons stand

struct Frame {
  int icon_spot;  // 1 to 3
  Buttons buttons = Buttons::top;
  int hint_z = 100;
  int icon_frame_z = 100;  // 190 where a clock overlay (150) would hide it
  int shuffled = 0;        // how many numbers the bar shuffles into `random_no` as the scene is built
};

class Newborn_Scene : public app::Screen {
 public:
  void restore_adverts() override;

 protected:
  Newborn_Scene(std::string class_name, const Frame& frame);

  void accept_tap(Seconds guard_time = 0);  // clicks, hides the hint hand and holds the input guard

  void applaud(Seconds burst_delay, Seconds cheer_delay = 1);    // a full-screen burst and a cheer
  void end_level(Seconds burst_delay, Seconds cheer_delay = 1);  // the same, with the next button
  void change_scene(Seconds delay);                              // a pushed scene goes back to its level

  widgets::Hand_Indication* const hand;
  widgets::coin_panal* const coin;
  Guard input_guard{*this};

 private:
  Frame frame_;
};

}  // namespace newborn
