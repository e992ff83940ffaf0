#pragma once

#include "newborn/frame/effects.h"

namespace newborn {

// A ticking clock over the dimmed scene, on which an hour goes by. It is added at scale 0.
class Clock_Overlay : public Layer {
 public:
  explicit Clock_Overlay(Source = {});

  void open_watch_layer(Action when_over);  // after a second
  void shrink();

  Button* const backdrop;  // a button, to swallow touches
  Sprite* const Clock;     // over whatever else a scene puts on the backdrop

 private:
  Sprite* Big_Hand;
  SoundId ticking_ = 0;
};

}  // namespace newborn
