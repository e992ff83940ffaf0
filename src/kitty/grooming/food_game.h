// The meal after the grooming: falling food is caught in a bowl, and the full bowl is carried to the kitten.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/engine.h"

namespace kitty {

// Its pictures are children of the scene, which hands on its touches and lends its bar.
class Food_Game {
 public:
  struct Hooks {
    std::function<void()> praise;
    std::function<void()> won;
  };
  Food_Game(engine::Node& scene, engine::ProgressBar& bar, Hooks hooks);
  Food_Game(const Food_Game&) = delete;

  void open(engine::Seconds delay);

  void touched(engine::Point at);
  void moved(engine::Point at);
  void released();

 private:
  enum class State { waiting, catching, won, bowl_ready, bowl_held, fed };
  struct Piece {
    engine::Sprite* sprite;
    int kind;
  };

  void play();
  void run_time_generator();
  void intersection_check();
  void drop_into_bowl(int kind);
  void progress_check();
  void take_bowl();
  void carry_bowl(engine::Point to);

  engine::Node& scene;
  engine::ProgressBar& progress_bar;
  Hooks hooks;

  State state = State::waiting;
  std::vector<Piece> falling;  // the newest first
  std::array<int, 3> catch_count{};

  engine::Sprite *popup_food{}, *play_button{}, *bowl_back{};
  std::vector<engine::Sprite*> bowl_food;
  engine::Sprite *bowl_1{}, *bowl_2{}, *bowl_3{};  // the full bowl's inside, its outside and the food
  engine::Sprite *pointing_hand{}, *bowl_target{}, *bowl_drag{};
};

}  // namespace kitty
