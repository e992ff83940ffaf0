// The one table of levels, read by both maps, the loading screen and the tests.
#pragma once

#include <span>

#include "app/state.h"
#include "engine/node.h"

namespace app {

struct Level {
  Game game;
  int number;        // from 1, within its game
  const char* name;  // the class of its first scene
  engine::ScenePtr (*create)();
};

std::span<const Level> levels();
void open_level(Game game, int number);  // in place of the running scene; does nothing for an unknown one

}  // namespace app
