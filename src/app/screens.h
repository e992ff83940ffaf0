// The menus and loading screens, in the order of play. Each class lives in its own source file.
#pragma once

#include <string>

#include "engine/node.h"

namespace app {

inline constexpr int kitty_activities = 6;
std::string unlock_key(int activity);  // the store's count of the videos watched for an activity, from 1

engine::ScenePtr create_lodingscreen();        // the splash
engine::ScenePtr create_Main_Screen();         // the title
engine::ScenePtr create_Sub_Level_Screen();    // the choice between the two games
engine::ScenePtr create_Level_Screen();        // the newborn game's map
engine::ScenePtr create_Kitty_Level_Screen();  // the kitty game's map
engine::ScenePtr create_Loading_AD();          // between two levels

}  // namespace app
