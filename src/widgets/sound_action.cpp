#include "widgets/sound_action.h"

#include "engine/services.h"

using namespace engine;

namespace widgets {

Action SoundAction::create(const std::string& file, Seconds duration) {
  return built_at_start([file, duration] {
    const SoundId id = play_effect(file);
    return sequence(wait(duration), [id] { stop_effect(id); });
  });
}

}  // namespace widgets
