/*
 * Clears and furnishes the Room_Cleaning scene: trash first, then tools on their dirt, then things
 * carried to fixed points. Where a picture alone cannot tell whether a step is due, the helpers
 * also look at where it is or at what else is in sight.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

const Grip loose{.tip = {0, 110}};
const Grip from_tray{.tip = {0, 100}};

// What has been put in its place shows the same picture as before, so these look at where it is.
Gesture carry_from(const char* picture, Point from, Point to, const Grip& grip) {
  // Once the piece has left its starting point the condition fails, so a piece laid at {357, 448}
  // is not picked up again.
  return when(shows_at(picture, from), carry(picture, to, grip));
}

// The three pieces for the table all start from this one spot, so the picture tells which of them
// is there.
Gesture lay_table(const char* picture, Point spot) { return carry_from(picture, {140, 240}, spot, from_tray); }

// One piece at a time, as none can be taken while the last is falling.
void throw_trash(Hand& hand) {
  const auto pieces = hand.at_rest("RC_Tool_Dirt_1_*");
  // With nothing at rest there is no touch at all, and front() below needs a piece to be there.
  if (pieces.empty()) return;
  hand.drag(pieces.front().centre(), {94, 160});
  hand.wait(1);
}

Gesture put_objects_right() {
  // Holds when neither dirt 2 nor a single RC_Thumb_Tool_ picture is in sight while dirt 3 still
  // is. Without the look at dirt 3, it would also hold at any later moment with no tool in view.
  const Condition their_turn = [](Hand& hand) {
    return !hand.look().shows("RC_Tool_Dirt_2_*") && !hand.look().shows("RC_Thumb_Tool_*") &&
           hand.look().shows("RC_Tool_Dirt_3_1.png");
  };
  return when(their_turn, in_turn({
                              tap("RC_Set_Tool_1.png"),
                              tap("RC_Set_Tool_2.png"),
                              carry_from("RC_Set_Tool_3.png", {62, 362}, {32, 571}, loose),
                              carry_from("RC_Set_Tool_4.png", {319, 446}, {668, 608}, loose),
                          }));
}

// Dirt 6 takes two tools, number 6 carried to it and number 7 rubbed over it. Tools 9 to 12 and
// the table pieces go to bare points instead, as they have no dirt to aim at.
const Walkthrough room{"Room_Cleaning",
                       {
                           throw_trash,
                           rub("RC_Thumb_Tool_2.png", "RC_Tool_Dirt_2_*", {.tip = {-95, 140}}),
                           put_objects_right(),
                           rub("RC_Thumb_Tool_3.png", "RC_Tool_Dirt_3_1.png", {.tip = {0, 190}}),
                           rub("RC_Thumb_Tool_4*", "RC_Tool_Dirt_4_*", {.tip = {-40, 180}}),
                           rub("RC_Thumb_Tool_5.png", "RC_Tool_Dirt_5_1.png", {.tip = {0, -110}}),
                           carry("RC_Thumb_Tool_6.png", "RC_Tool_Dirt_6_*", {.tip = {0, 100}}),
                           rub("RC_Thumb_Tool_7.png", "RC_Tool_Dirt_6_*", {.tip = {0, 120}}),
                           rub("RC_Thumb_Tool_8.png", "RC_Tool_Dirt_8_*", {.tip = {170, -40}}),
                           carry("RC_Thumb_Tool_9.png", {388, 1005}, from_tray),
                           carry("RC_Thumb_Tool_10.png", {352, 933}, from_tray),
                           carry("RC_Thumb_Tool_11.png", {282, 792}, from_tray),
                           carry("RC_Thumb_Tool_12.png", {465, 792}, from_tray),
                           tap("RC_Thumb_Tool_13.png"),
                           lay_table("RC_Thumb_Tool_14.png", {357, 448}),
                           lay_table("RC_Thumb_Tool_15.png", {500, 470}),
                           lay_table("RC_Thumb_Tool_16.png", {652, 450}),
                       }};

}  // namespace
}  // namespace walkthrough
