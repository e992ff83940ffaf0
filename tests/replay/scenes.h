// The scenes that `open` knows.
#pragma once

#include <string_view>

#include "engine/node.h"

namespace replay {

// Sets the process-wide state as the way through the menus would, and makes the scene; null for an unknown name.
engine::ScenePtr prepare_scene(std::string_view name);
bool is_known_scene(std::string_view name);
bool is_menu(std::string_view name);       // or a loading screen
bool is_sub_scene(std::string_view name);  // one that its level opens later

}  // namespace replay
