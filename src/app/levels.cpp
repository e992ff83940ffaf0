/*
 * Maps a game and a level number to the function that makes the level's first scene, and puts that
 * scene in place of the running one. The maps and the loading screen name a level by number alone,
 * so they need not know the scene classes. A new level needs a row here before open_level() can
 * reach it.
 */
#include "app/levels.h"

#include <algorithm>
#include <vector>

#include "engine/services.h"
#include "kitty/scenes.h"
#include "newborn/scenes.h"

namespace app {

// The table is built at the first call and never changed afterwards, so a span from here stays
// valid while the program runs.
std::span<const Level> levels() {
  static const std::vector<Level> table{
      // The rabbit family.
      {newborn_game, 1, "Story_View", newborn::create_Story_View},
      {newborn_game, 2, "Room_Cleaning", newborn::create_Room_Cleaning},
      {newborn_game, 3, "cake_making", newborn::create_cake_making},
      {newborn_game, 4, "Gift_View", newborn::create_Gift_View},
      {newborn_game, 5, "Bag_Packing", newborn::create_Bag_Packing},
      {newborn_game, 6, "DoctorKit_View", newborn::create_DoctorKit_View},
      {newborn_game, 7, "Baby_Born_View", newborn::create_Baby_Born_View},
      {newborn_game, 8, "Care_View", newborn::create_Care_View},
      {newborn_game, 9, "Toilet_Main_View", newborn::create_Toilet_Main_View},
      {newborn_game, 10, "Bath_View", newborn::create_Bath_View},
      {newborn_game, 11, "Eating_View", newborn::create_Eating_View},
      {newborn_game, 12, "Baby_Play_View", newborn::create_Baby_Play_View},
      {newborn_game, 13, "Cloth_Clining_View", newborn::create_Cloth_Clining_View},

      // The kitten day care.
      {kitty_game, 1, "Kitty_Treatment", kitty::create_Kitty_Treatment},
      {kitty_game, 2, "kitty_Bath_View", kitty::create_kitty_Bath_View},
      {kitty_game, 3, "kitty_care", kitty::create_kitty_care},
      {kitty_game, 4, "kittyTreatment", kitty::create_kittyTreatment},
      {kitty_game, 5, "kitty_dressup", kitty::create_kitty_dressup},
      {kitty_game, 6, "mouse_view", kitty::create_mouse_view},
  };
  return table;
}

void open_level(Game game, int number) {
  const auto table = levels();
  // Numbers start from 1 in both games, so the game must match too: 3 is cake_making in one and
  // kitty_care in the other.
  const auto level =
      std::ranges::find_if(table, [=](const Level& row) { return row.game == game && row.number == number; });
  // A number past a game's last row, such as newborn 14, finds nothing, and the running scene
  // stays.
  if (level != table.end()) engine::replace_scene(level->create());
}

}  // namespace app
