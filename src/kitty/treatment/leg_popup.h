// The close-up of the kitten's paw: its germs are sprayed away, its thorns pulled and its grazes wiped clean.
#pragma once

#include <functional>
#include <vector>

#include "kitty/treatment/kit.h"

namespace kitty::treatment {

class Leg_Popup : public Layer {
 public:
  struct Events {
    std::function<void()> thorns_out;
    std::function<void()> clean;  // the popup closes 3 s later
  };

  explicit Leg_Popup(Source);

  void open(Bar_Frame* bar, Events listener);
  void touched(Point at);
  void dragged(Point at);
  void released();

 private:
  void add_germs();
  std::vector<Sprite*> add_thorns_and_wounds();

  void spray(Point at);
  void end_spraying();
  void pull_thorns(Point at);
  void end_thorns();
  void wipe(Point at);
  void end_wiping();

  Bar_Frame* bar_frame = nullptr;
  Events events;
  SoundId loop_sound_id = 0;

  std::vector<Sprite*> leg_germs, leg_injuries, leg_dust;
  Sprite *spray_tray{}, *leg_tray{}, *leg_contact_box{}, *leg_spray{}, *leg_cotton{};
  Sprite *leg_hint_pointer{}, *leg_thorn_pointer{};
  Tweezers* leg_tweezers{};
  Particles* leg_spray_particle{};
};

}  // namespace kitty::treatment
