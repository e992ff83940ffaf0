// The scenes of the kitty game, in the order of play. Each class lives in its own source file.
#pragma once

#include "engine/node.h"

namespace kitty {

engine::ScenePtr create_Kitty_Treatment();
engine::ScenePtr create_kitty_Bath_View();
engine::ScenePtr create_After_Bath_View();
engine::ScenePtr create_kitty_care();
engine::ScenePtr create_kittyTreatment();
engine::ScenePtr create_kitty_dressup();
engine::ScenePtr create_mouse_view();

}  // namespace kitty
