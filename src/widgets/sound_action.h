#pragma once

#include <string>

#include "engine/action.h"
#include "engine/host.h"

namespace widgets {

struct SoundAction {
  // Plays an effect and cuts it when the time is up. If the action is stopped before that, the effect plays on;
  // to cut it then too, pass `playing`, which is given the id of each effect that the action starts.
  static engine::Action create(const std::string& file, engine::Seconds duration, engine::SoundId* playing = nullptr);
};

}  // namespace widgets
