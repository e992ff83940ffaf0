/*
 * Plays cloth_iron_view: irons while dirt shows, taps the first two pictures of a cloth, and
 * carries its third to {38, 483}.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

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
