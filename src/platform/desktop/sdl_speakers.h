#pragma once

#include "engine/host.h"

namespace desktop {

// The sound device, through SDL2_mixer; one at a time. Without a device: one warning, and speakers that are silent.
std::unique_ptr<engine::Speakers> open_speakers(engine::Console& console);

}  // namespace desktop
