/*
 * Makes a scene from its name and gets the global app state ready for it. A name is looked up in
 * the app's level table, then in the menus, then in the later scenes, and the first row found
 * wins. prepare_scene copies the row's game and number into the state before it calls the row's
 * create function, so the scene is built with its level already selected.
 */
#include "replay/scenes.h"

#include <algorithm>
#include <vector>

#include "app/levels.h"
#include "app/screens.h"
#include "app/state.h"
#include "kitty/scenes.h"
#include "newborn/scenes.h"

namespace replay {
namespace {

using app::Level;

// no_game and number 0 tell prepare_scene to leave that part of the state as it is. Level_Screen,
// for one, sets the game but keeps the level number.
const std::vector<Level> menus{
    {app::no_game, 0, "lodingscreen", app::create_lodingscreen},
    {app::no_game, 0, "Main_Screen", app::create_Main_Screen},
    {app::no_game, 0, "Sub_Level_Screen", app::create_Sub_Level_Screen},
    {app::newborn_game, 0, "Level_Screen", app::create_Level_Screen},
    {app::kitty_game, 0, "Kitty_Level_Screen", app::create_Kitty_Level_Screen},
    {app::no_game, 0, "Loading_AD", app::create_Loading_AD},
};

// The sub-scenes and second scenes, each with its level's game and number.
const std::vector<Level> later_scenes{
    {app::newborn_game, 1, "Invitation_Card_View", newborn::create_Invitation_Card_View},
    {app::newborn_game, 2, "Room_Ballon_Glow", newborn::create_Room_Ballon_Glow},
    {app::newborn_game, 5, "Phone_Clean", newborn::create_Phone_Clean},
    {app::newborn_game, 9, "Toilet_Brush_View", newborn::create_Toilet_Brush_View},
    {app::newborn_game, 9, "Toilet_View", newborn::create_Toilet_View},
    {app::newborn_game, 9, "Toilet_Hand_Wash_View", newborn::create_Toilet_Hand_Wash_View},
    {app::newborn_game, 13, "cloth_dry_view", newborn::create_cloth_dry_view},
    {app::newborn_game, 13, "cloth_iron_view", newborn::create_cloth_iron_view},
    {app::kitty_game, 2, "After_Bath_View", kitty::create_After_Bath_View},
};

const Level* find_in(std::span<const Level> table, std::string_view name) {
  const auto row = std::ranges::find(table, name, &Level::name);
  return row != table.end() ? &*row : nullptr;
}

const Level* find_scene(std::string_view name) {
  for (const std::span<const Level> table : {app::levels(), std::span(menus), std::span(later_scenes)}) {
    if (const Level* row = find_in(table, name)) return row;
  }
  return nullptr;
}

}  // namespace

engine::ScenePtr prepare_scene(std::string_view name) {
  const Level* scene = find_scene(name);
  // An unknown name returns before the state is touched.
  if (!scene) return nullptr;
  app::state.open_check = 0;
  if (scene->game != app::no_game) app::state.sublevel_screen_no = scene->game;
  // Toilet_View sets both numbers to 9, while After_Bath_View sets Which_Level_Select to 2 and
  // leaves which_level as it was.
  if (scene->number > 0) {
    app::state.Which_Level_Select = scene->number;
    if (scene->game == app::newborn_game) app::state.which_level = scene->number;
  }
  return scene->create();
}

bool is_known_scene(std::string_view name) { return find_scene(name) != nullptr; }

bool is_menu(std::string_view name) { return find_in(menus, name) != nullptr; }

bool is_sub_scene(std::string_view name) { return find_in(later_scenes, name) != nullptr; }

}  // namespace replay
