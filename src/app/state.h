// What the screens share: they hold no pointers to one another and meet only here.
#pragma once

#include <array>
#include <random>

#include "engine/geometry.h"

namespace app {

// The values of `sublevel_screen_no`.
enum Game { no_game = 0, newborn_game = 1, kitty_game = 2 };

struct State {
  Game sublevel_screen_no = no_game;
  int which_level = 1;         // the newborn level chosen on the map or reached by the next button
  int level_count = 0;         // the kitty activity that the loading screen opens next
  int Which_Level_Select = 0;  // the level or activity last chosen on either map
  int Open_Level_No = 1;
  int open_check = 0;       // 1 while an exit popup is open
  bool LockManage = false;  // a rewarded video has been reported loaded

  int icon_ad_pos_type = 0;  // the icon advert's spot in the running newborn scene: 1 to 3
  double StoreiconadX = 0;   // and in the running menu or kitty scene
  double StoreiconadY = 0;
  engine::Size ResolutionSize;  // the frame in pixels, at launch
  double Device_Resosultion_Height = 0;

  int app_cnt = 0;                  // the praise voice last played; they take turns across the whole game
  std::array<int, 15> random_no{};  // slots 1 to n hold a shuffle of 1 to n
  std::mt19937 shuffle_twister;     // of the shuffle's first pass; never reseeded
};

inline State state;

}  // namespace app
