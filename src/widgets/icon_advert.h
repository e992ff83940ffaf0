// The small square advert in its pulsing frame. It is on offer while the host has it loaded and shows a top banner.
#pragma once

#include "engine/node.h"

namespace widgets {

inline constexpr double icon_advert_side = 100;
inline constexpr engine::Point icon_frame_offset{0, -10};  // from the advert's centre

// For a menu or a kitty scene: stores the spot. An advert that is not on offer is left as it was.
void add_icon_advert(engine::Node& screen, engine::Point spot);

// For a newborn scene: records spot 1, 2 or 3 in `icon_ad_pos_type`. An advert that is not on offer is hidden.
void add_newborn_icon_advert(engine::Node& screen, int spot, int frame_z = 100);
void place_newborn_icon_advert(int spot);  // the same, where the frame is there already

// These two show the advert again where it was last recorded, if it is on offer.
void restore_stored_icon_advert();
void restore_newborn_icon_advert();

}  // namespace widgets
