/*
 * Grows a clock, turns its big hand once while a tick loops, then runs the caller's action;
 * shrinking is a separate call.
 */
#include "newborn/frame/clock_overlay.h"

#include <utility>

namespace newborn {

Clock_Overlay::Clock_Overlay(Source)
    : backdrop(add<Button>("RC_Black.png", canvas_centre)),
      Clock(backdrop->add<Sprite>("CM_Clock.png", canvas_centre, {.z = 1})),
      Big_Hand(Clock->add<Sprite>("CM_big_hand.png", {196.7, 196.5}, {.anchor = Point{0.5, 0.1}})) {
  Clock->add<Sprite>("CM_small_hand.png", {194.3, 190.19}, {.anchor = Point{0.5, 0}});
  Clock->add<Sprite>("CM_clock_dot.png", Clock->size().middle());
}

void Clock_Overlay::open_watch_layer(Action when_over) {
  run(wait(1), sound("Entry_SFX.mp3"), scale_to(0.5, 1, back_out));
  const auto start_ticking = [this] { ticking_ = loop_effect("HS_Clock.mp3"); };
  const auto stop_ticking = [this] { stop_effect(ticking_); };
  // The wait of 1.5 spans the overlay's own second and its half-second growth, so the turn starts
  // at full size and `when_over` begins after 8.5 seconds.
  Big_Hand->run(wait(1.5), start_ticking, rotate_by(7, 360), stop_ticking, std::move(when_over));
}

void Clock_Overlay::shrink() { run(sound("Entry_SFX.mp3"), scale_to(0.2, 0, back_out)); }

}  // namespace newborn
