// The three scenes of level 13.
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

constexpr Point drum{490, 490};
const Grip cloth_grip{.tip = {0, 100}};

Gesture unload(const char* clothes, Point basket) {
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

// The clothes overlap in the basket, and a touch takes the lowest number under it.
Gesture hang(int number) {
  const std::string ending = std::to_string(number) + ".png";
  return carry("CC_Color_cloth_clean_" + ending, "CD_Cloth_Shadow_" + ending, cloth_grip);
}

const Walkthrough drying{"cloth_dry_view", {hang(1), hang(2), hang(3), hang(4), hang(5), tap("NB_Next.png")}};

const Walkthrough ironing{"cloth_iron_view",
                          {
                              when("CI_Press_Dirt_*", rub("CI_Iron_thumb.png", "CI_Press_Dirt_*", {.tip = {0, 50}})),
                              tap("CI_Cloth_?_1.png"),
                              tap("CI_Cloth_?_2.png"),
                              carry("CI_Cloth_?_3.png", {38, 483}),
                          },
                          {.cheer = "RC_cheer.mp3"}};

}  // namespace
}  // namespace walkthrough
