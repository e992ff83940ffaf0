#pragma once

#include "engine/engine.h"

namespace widgets {

// Asks whether to leave the level, above all else on the screen: `add<Exit_PopUp_Ad_View>({}, {}, {.z = 100})`.
// Its opener may pause the game and the sound first; either answer resumes them.
class Exit_PopUp_Ad_View : public engine::Layer {
 public:
  explicit Exit_PopUp_Ad_View(Source = {});

  void touch_ended(const engine::Touch& touch) override;
  void scene_left() override;

 private:
  engine::Button* add_button(const char* picture, engine::Point position);
  void Yes_touchEvent();
  void No_touchEvent();
  static void More_touchEvent();
  void close();

  bool open_ = true;
};

}  // namespace widgets
