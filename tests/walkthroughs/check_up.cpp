/*
 * Plays Kitty_Treatment as a table of carries and two taps. Most tools go to fixed points, but
 * tool_5.png goes to wherever popup_kitty.png is.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// tool_1.png is given both hearts in one carry, this one first, so they belong to a single step.
constexpr Point mother_heart{563, 546};
constexpr Point kitten_heart{404, 455};

const Walkthrough check_up{"Kitty_Treatment",
                           {
                               carry("tool_1.png", {mother_heart, kitten_heart}),
                               carry("tool_2.png", {576, 629}, {.tip = {210, 0}}),
                               carry("tool_3.png", {626, 523}, {.tip = {37, 140}}),
                               carry("tool_4.png", {414, 424}, {.tip = {70, 60}}),
                               tap("hand_1.png"),
                               tap("scaner_with_monitor.png"),
                               carry("tool_5.png", "popup_kitty.png"),
                               carry("occigen_mask.png", {576, 631}),
                               carry("glucose_bottle.png", {541, 350}),
                               carry("tool_6.png", {413, 425}),
                           }};

}  // namespace
}  // namespace walkthrough
