/*
 * Plays kitty_Bath_View by following the pointer: its position tells which tap is due, while
 * bottles and brushes are used as they show.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// The place of the pointer tells apart two uses of one thing: bv_dhakkan.png is tapped for {371,
// 314} and again for {685, 153}.
Gesture when_pointed_out(Point pointer, const Gesture& gesture) {
  return when(shows_at("bv_pointer.png", pointer), gesture);
}

// Taking a bottle that is already in place is the tap that pours it.
const Walkthrough kitty_bath{
    "kitty_Bath_View",
    {
        when_pointed_out({371, 314}, tap("bv_dhakkan.png")),
        carry("bv_tub_clean_bottle.png", {283, 242}),
        when(gone("bv_tub_clean_bottle.png"), rub("bv_tub_clean_brush_?.png", "bv_dirt_*", {.tip = {80, 20}})),
        when_pointed_out({207, 862}, tap("bv_shower.png")),
        when_pointed_out({685, 153}, tap("bv_dhakkan.png")),
        when_pointed_out({631, 433}, tap_at({708, 381})),
        carry("bv_bubble_bottle.png", {133, 318}),
        when_pointed_out({444, 156}, tap_at({583, 200})),
        carry("bv_body_wash_bottle.png", "bv_body_wash_sponge.png"),
        when(gone("bv_body_wash_bottle.png"), rub("bv_body_wash_sponge.png", Rect{260, 360, 200, 200})),
        when_pointed_out({148, 408}, tap_at({361, 480})),
    }};

}  // namespace
}  // namespace walkthrough
