/*
 * Plays Bath_View as a table of taps, carries and rubs that goes through the tools in number
 * order. Position checks hold back pictures that may show before their turn: tool 11, for one, is
 * carried when it shows at {157, 144}. Tools 8, 13 and 18 are rubbed with a limit in at_most.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// Carried twice: to the water when it shows at {150, 200}, and later to {458, 279} while
// BV_Use_Tool_16.png shows.
constexpr const char* baby = "BV_Thumb_Tool_4.png";
constexpr Point water{456, 450};
// Tip for tools 8, 10 and 18. Tool 5 has {0, -200} instead, which points the other way.
constexpr Point above{0, 100};

// Nothing but the hint tells that the shower is ready.
const Condition shower_is_offered = shows_at("Hand_Indication.png", {480, 900});

// Whatever is carried goes just where its hint leads.
const Walkthrough bath{
    "Bath_View",
    {
        when("BV_Thumb_Tool_2.png", tap_at({132, 203})),
        carry("BV_Thumb_Tool_3.png", water),
        when(shows_at(baby, {150, 200}), carry(baby, water)),
        rub("BV_Thumb_Tool_5.png", "BV_Tool_Dirt_5_*", {.tip = {0, -200}}),
        carry("BV_Thumb_Tool_6.png", water),
        tap("BV_Thumb_Tool_7.png", {.moving = true}),
        rub("BV_Thumb_Tool_8.png", even_hidden("BV_soap_bubble.png"), {.tip = above, .at_most = 1}),
        when(shower_is_offered, tap("BV_Thumb_Tool_9.png")),
        rub("BV_Thumb_Tool_10.png", "BV_Tool_Dirt_10_1.png", {.tip = above}),
        when(shows_at("BV_Thumb_Tool_11.png", {157, 144}), carry("BV_Thumb_Tool_11.png", {474, 740})),
        carry("BV_Thumb_Tool_12.png", {471, 758}),
        rub("BV_Thumb_Tool_13.png", even_hidden("water_drop.png"), {.tip = {-180, 110}, .at_most = 1}),
        carry("BV_Thumb_Tool_14.png", {463, 419}),
        carry("BV_Thumb_Tool_15.png", {304, 441}),
        carry("BV_Thumb_Tool_16.png", {628, 430}),
        when("BV_Use_Tool_16.png", carry(baby, {458, 279})),
        rub("BV_Thumb_Tool_18.png", {440, 300}, {.tip = above, .at_most = 2}),
        carry("BV_Thumb_Tool_19.png", {433, 264}),
    }};

}  // namespace
}  // namespace walkthrough
