/*
 * Plays cake_making from the mixing bowl through the chopping board and the oven to the
 * decorations. Conditions tell apart the steps that use one picture twice: CM_Tool_1.png goes to
 * {54, 565.18} when the bowl's tenth picture shows at its place, and to {266.4, 292.96} when
 * CM_Tool_10.png shows. The last entry, decorate, works the finger itself instead of naming fixed
 * points.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

constexpr Point bowl{411.6, 323.61};
constexpr Point board{430.8, 299.27};
constexpr Point above_finger{0, 100};

// Each decoration goes to the mark that shows while it is held.
void decorate(Hand& hand) {
  for (const Thing& item : hand.at_rest("CM_Decoration_Item_*")) {
    if (item.centre().y > 200) continue;  // on the cake already
    hand.down(item.handle());
    // Looked up after the finger is down, because the mark is not there before.
    for (const Thing& mark : hand.look().in_sight(item.picture)) {
      // The mark has the same picture as the item, and is told from it by being less than opaque.
      if (mark.opacity == 255) continue;
      // The finger stops 100 below the mark, so that the item covers it: a mark at {400, 350}
      // takes the finger to {400, 250}.
      hand.glide(item.handle(), mark.centre() - above_finger);
      break;
    }
    // Reached even when no mark was found, so the finger is free for the next item.
    hand.up();
  }
}

// Up to the decorations, the finger goes just where the hints lead it.
const Walkthrough cake{"cake_making",
                       {
                           carry("CM_Tool_2.png", bowl),
                           carry("CM_Tool_3.png", bowl),
                           carry("CM_Tool_4.png", bowl),
                           carry("CM_Tool_5.png", bowl),
                           carry("CM_Tool_6.png", bowl),
                           tap("CM_Tool_Use_6_?.png"),
                           carry("CM_Tool_7.png", bowl),
                           when(shows_at("CM_Bowl_Anim_10.png", {380, 320}), carry("CM_Tool_1.png", {54, 565.18})),

                           when("CM_Strawberry_cut_1.png", carry("CM_Tool_8.png", board)),
                           when("CM_choping_board.png", carry("CM_Strawberry_cut_2.png", {669.6, 402.93})),
                           when("CM_choping_board.png", carry("CM_Strawberry_cut_3.png", {669.6, 402.93})),
                           when(gone("CM_Strawberry_cut_1.png"), carry("CM_Strawberry_bowel.png", board)),
                           carry("CM_Tool_9.png", {426, 332.62}),
                           when(gone("CM_choping_board.png"), carry("CM_Back_Bowel.png", {460.8, 298.37})),

                           when("CM_Tool_10.png", carry("CM_Tool_1.png", {266.4, 292.96})),
                           when("CM_Oven_Door_Close.png", tap_at({506.4, 285.75})),
                           when("CM_Oven_Door_Open.png", carry("CM_Tool_10.png", {513.6, 288.45})),
                           decorate,
                       }};

}  // namespace
}  // namespace walkthrough
