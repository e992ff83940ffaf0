#pragma once

#include <cstdint>

#include "engine/host.h"

namespace desktop {

// Decoded effects, with the file of the one being decoded, are held within this many bytes, so that a set of long ones
// cannot use up the memory, and one alone may take at most the second, about three minutes. The game's longest
// takes 1.3 MB, all of them 44 MB, and those held at once while both games are played through 8.7 MB.
inline constexpr double effects_budget = 128 << 20;
inline constexpr double largest_effect = 32 << 20;

// Music is read and its frames walked and copied when it starts, and they are held while it plays: at this size that
// takes about three of the game's frames for the smallest MP3 frames, and for a moment three times the size at the
// most: the file, the room kept for its frames, and their copy without that room once a tag is left out. 16 MiB is
// about 17 minutes at 128 kbps, and the game's own longest music takes 394 KB.
inline constexpr std::uintmax_t largest_music = 16 << 20;

// The sound device, through SDL2_mixer; one at a time. Without a device: one warning, and speakers that are silent.
std::unique_ptr<engine::Speakers> open_speakers(engine::Console& console);

}  // namespace desktop
