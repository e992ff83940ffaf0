/*
 * Builds the sequence when the action starts, so the stop at the end cuts the very effect that was
 * played.
 */
#include "widgets/sound_action.h"

#include "engine/services.h"

using namespace engine;

namespace widgets {

Action SoundAction::create(const std::string& file, Seconds duration, SoundId* playing) {
  return built_at_start([file, duration, playing] {
    const SoundId id = play_effect(file);
    if (playing) *playing = id;
    return sequence(wait(duration), [id] { stop_effect(id); });
  });
}

}  // namespace widgets
