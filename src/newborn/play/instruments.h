// The two toys that make music. They have no goal.
#pragma once

#include "newborn/frame/spots.h"
#include "newborn/play/toy_layer.h"

namespace newborn {

class Instrument : public Toy_Layer {
 protected:
  Instrument(const Play_Room& play_room, Point hint);

  // What goes with every note: the board thumps, notes of that colour fly up, and the next touch waits for `rest`.
  void show_note(Point from, Color colour, Seconds rest);

 private:
  void start() override;

  Point hint_;
  Particles* notes_;
};

class Guitar : public Instrument {
 public:
  explicit Guitar(const Play_Room& play_room);

 private:
  void play(Point at) override;
  void closed_by_hand() override;

  Spots Guitar_Btn;
  SoundId Guitar_Sound_Id = 0;
};

class Piano : public Instrument {
 public:
  explicit Piano(const Play_Room& play_room);

 private:
  void play(Point at) override;

  Spots Piano_Key;
  Spots Piano_Btn;  // a light for each key
};

}  // namespace newborn
