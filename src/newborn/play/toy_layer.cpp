/*
 * Opens a toy over the room, passes touches on to it and shrinks it away when it is closed. Both
 * ways out, close and put_away, drop a held piece before parking the layer.
 */
#include "newborn/play/toy_layer.h"

#include <utility>

namespace newborn {

Toy_Layer::Toy_Layer(Play_Room play_room, Point board) : room(std::move(play_room)) {
  add<Sprite>("RC_Black.png", canvas_centre);
  add<Sprite>("PV_Popup.png", board);
  Close_Btn = add<Sprite>("NB_Close.png", {64.8, 834.7}, {.z = 2});
}

void Toy_Layer::open() {
  open_ = true;
  set_z(99);
  set_scale(1);
  set_position({});
  start();
}

void Toy_Layer::put_away() {
  let_go();
  open_ = false;
  park();
}

void Toy_Layer::park() {
  set_z(1);
  set_scale(0);
  set_position(parked);
}

void Toy_Layer::press(const Touch& touch) {
  const Point at = from_screen(touch.on_screen);
  if (room.Touch_Guard->idle()) play(at);
  // The guard is asked again because play may have just set it: a touch that the toy has used must
  // not close it as well.
  if (room.Touch_Guard->idle() && Close_Btn->contains(at)) close();
}

void Toy_Layer::close() {
  constexpr Seconds shrink_time = 0.26;
  let_go();  // another finger may still hold a piece
  open_ = false;
  play_effect("tapbutton.mp3");
  room.hand->HideHand();
  closed_by_hand();
  room.Touch_Guard->hold(1);
  Close_Btn->run(pulse());
  run(together(scale_to(shrink_time, 0, back_out), SoundAction::create("Entry_SFX.mp3", shrink_time)),
      [this] { park(); });
}

}  // namespace newborn
