// The banner advert along the top of the screen.
#pragma once

#include "engine/node.h"

namespace widgets {

void switch_to_top_banner();  // hides the rectangle banner and shows the top one

// Makes room for the banner and keeps the music going: now, and every second while `screen` runs its actions.
void viewScale(engine::Node& screen);

}  // namespace widgets
