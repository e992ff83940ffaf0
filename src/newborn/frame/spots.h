// The pictures that a tool works on, one after another.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace newborn {

using Spots = std::vector<engine::Sprite*>;

// One sprite at each point. A %d in the picture's name takes the spot's number, from 1.
Spots add_spots(engine::Node& parent, const char* picture, std::span<const engine::Point> points,
                const engine::Look& look = {});

using Spot_Test = std::function<bool(const engine::Sprite*)>;
engine::Sprite* first_of(const Spots& spots, const Spot_Test& test);  // null when none passes

inline bool is_dirty(const engine::Sprite* spot) { return spot->opacity() > 0; }
inline bool is_hidden(const engine::Sprite* spot) { return !spot->visible(); }
inline bool is_untagged(const engine::Sprite* spot) { return spot->tag() == -1; }

// One stroke that fades a spot out, or in. True when it passes the threshold, which leaves it wholly gone, or there.
bool rub_off(engine::Sprite* spot, int step, int gone_below);
bool rub_on(engine::Sprite* spot, int step, int whole_above);

// Rubbish throbs where it lies, and is still while it is carried.
void lay_down(engine::Sprite* piece, int z);
void lift(engine::Sprite* piece, int z);

}  // namespace newborn
