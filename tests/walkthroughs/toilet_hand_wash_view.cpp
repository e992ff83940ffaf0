/*
 * Alternates rubs and taps through four numbered pictures; the first rub seeks the soap bubbles
 * even while hidden.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

const Walkthrough paws{
    "Toilet_Hand_Wash_View",
    {
        rub("HW_Thumb_1.png", even_hidden("TV_Soap_Bubble.png"), {.tip = {0, 160}, .until = gone("HW_Thumb_1.png")}),
        tap("HW_Thumb_2.png"),
        rub("HW_Thumb_3.png", "water_drop.png", {.tip = {0, 160}}),
        tap("HW_Thumb_4.png"),
    }};

}  // namespace
}  // namespace walkthrough
