/*
 * Mixes rubs that go on until a named picture is gone with steps that depend on where the cup
 * stands: away from the tap it is carried there, and once there TV_Thumb_4.png is tapped.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// The cup is put down and looked for at this same point.
constexpr Point under_tap{134, 134};
const Grip cup{.tip = {0, 110}};

// The cup shows the same picture on the tray and under the tap.
const Condition cup_is_set = shows_at("TV_Thumb_3.png", under_tap);

const Walkthrough teeth{
    "Toilet_Brush_View",
    {
        rub("TV_Thumb_1.png", {562, 242}, {.tip = {-95, 30}, .until = gone("TV_Use_1*")}),
        rub("TV_Thumb_2.png", even_hidden("TV_Brush_Bubble.png"), {.tip = {150, 130}, .until = gone("TV_Use_2.png")}),
        when(std::not_fn(cup_is_set), carry("TV_Thumb_3.png", under_tap, cup)),
        when(cup_is_set, tap("TV_Thumb_4.png")),
        when(shows_at("TV_Thumb_5.png", under_tap), carry("TV_Thumb_5.png", {399, 356}, cup)),
        rub("TV_Thumb_6.png", {400, 417}, {.tip = {-50, 220}, .until = gone("TV_Thumb_6.png")}),
    }};

}  // namespace
}  // namespace walkthrough
