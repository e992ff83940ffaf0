/*
 * Taps, rubs and taps again; in the rub, picture 5 is the tool and picture 4 its target.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

const Walkthrough toilet{"Toilet_View",
                         {
                             tap("TV_Toilet_Thumb_3.png"),
                             rub("TV_Toilet_Thumb_5.png", "TV_Toilet_Thumb_4.png", {.tip = {-160, 110}}),
                             tap("TV_Toilet_Thumb_6.png"),
                         }};

}  // namespace
}  // namespace walkthrough
