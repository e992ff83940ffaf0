#pragma once

#include <string>

#include "engine/action.h"

namespace widgets {

struct SoundAction {
  // Plays an effect and cuts it when the time is up. If the action is stopped before that, the effect plays on.
  static engine::Action create(const std::string& file, engine::Seconds duration);
};

}  // namespace widgets
