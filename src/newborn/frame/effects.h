// The motions and particles that several scenes use.
#pragma once

#include <string>

#include "engine/engine.h"

namespace newborn {

using namespace engine;

Action slide(Point to, Easing easing = back_in, Seconds time = 0.5);  // with the sound of something coming or going
Action swoop(Point to);                                               // a quick slide that overshoots
Action pulse(double scale = 1.1, double back_to = 1, Seconds each_way = 0.2);
Action bounce(double scale = 1.1);  // a pulse that overshoots
Action catch_sound();               // of something landing in a bag, a bin or a box

// These go on for ever.
Action throbbing();
Action flashing(Seconds fade, Seconds hold);
Action blinking(Action close = show(), Action open = hide());  // for eyelids
Action dripping(Point from);                                   // a drop runs down a little, dries up and forms again
enum class Drift { up, right };
Action drifting(Drift first, Point home);  // round a small, crooked square

// Particles emit from their making. These wait until they are restarted.
Particles* add_stopped(Node& parent, const std::string& file, Point at, const Look& look = {});
void show_afresh(Particles* particles);
void put_out(Particles* particles);  // the living ones vanish too
void dye(Particles* particles, Color color);

}  // namespace newborn
