#pragma once

#include <string>

#include "engine/services.h"
#include "newborn/frame/guard.h"

namespace newborn {

// The sound of the tool in hand: a loop, or a rub that starts again only once it has run out.
class Tool_Sound {
 public:
  explicit Tool_Sound(engine::Node& scene) : throttle_(scene) {}

  void loop(const std::string& file) {
    stop();  // a loop whose id is lost would play for good
    id_ = engine::loop_effect(file);
  }

  // True when the sound was started now.
  bool rub(const std::string& file, engine::Seconds length) {
    if (!throttle_.idle()) return false;
    id_ = engine::play_effect(file);
    throttle_.hold(length);
    return true;
  }

  void stop() {
    engine::stop_effect(id_);
    throttle_.lift();
  }

 private:
  Guard throttle_;
  engine::SoundId id_ = 0;
};

}  // namespace newborn
