/*
 * Plays Cloth_Clining_View: loads the dirty clothes into the drum, runs the machine, and unloads
 * white and coloured clothes into separate baskets.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

constexpr Point drum{490, 490};
const Grip cloth_grip{.tip = {0, 100}};

Gesture unload(const char* clothes, Point basket) {
  // The finger ends below the basket by the tip: {150, 190} becomes {150, 90}.
  return when(shows_at(clothes, drum), drag(drum, basket - cloth_grip.tip));
}

const Walkthrough washing{
    "Cloth_Clining_View",
    {
        tap("CC_machine_plug_2.png"),
        tap_at({361, 519}),  // the door, open or shut, clear of the clothes in the drum
        carry("CC_*_cloth_dirt_*", drum, cloth_grip),
        tap("CC_washing_machine_box_close.png"),
        when("CC_washing_machine_box_open.png", carry("CC_Thumb_Tool_*", {624, 675}, {.tip = {0, 120}})),
        tap("CC_washing_machine_button.png"),
        unload("CC_White_cloth_clean_*", {150, 190}),
        unload("CC_Color_cloth_clean_*", {560, 190}),
        tap("NB_Next.png"),
    }};

}  // namespace
}  // namespace walkthrough
