#pragma once

#include <vector>

#include "engine/engine.h"

namespace widgets {

// The buttons over every newborn scene, and its back key. The scene under it gets the same touches.
class coin_panal : public engine::Layer {
 public:
  explicit coin_panal(Source = {});

  void Enter_Next_Btn();        // the usual end of a level
  void generate_random(int n);  // fills slots 1 to n of `random_no` with a shuffle of 1 to n

  bool touch_began(const engine::Touch& touch) override;
  void key_released(engine::Key key) override;

  // A scene may move these.
  engine::Sprite* Next_Btn = nullptr;  // waits below the screen
  engine::Sprite* Home_Btn = nullptr;
  engine::Sprite* More_Btn = nullptr;

 private:
  void Replace_Level();
  static void Replace_Next();

  engine::Sprite* Back_Key_Guard = nullptr;  // busy while the key is ignored
  std::vector<int> Random_List;
};

}  // namespace widgets
