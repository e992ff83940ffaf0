/*
 * Treats the patient tool by tool. The thorns and germs are handled by functions that look at the
 * screen afresh on each call and deal with one thing at most.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// Offset of the tip from the middle of the tweezers: to reach a thorn at {300, 500}, they must go
// to {490, 460}.
constexpr Point tweezers_tip{-190, 40};
constexpr Point over_the_trays{745, 165};
constexpr double top_bar = 890;
const char* const circles = "circle_indicatore.png";

// One thorn a round: past it, and on to the tray.
Gesture pull(const char* thorns, Point heap) {
  // Only the pointer to the name is copied, so the name must outlive the gesture, as a literal
  // does.
  return [=](Hand& hand) {
    for (const Thing& thorn : hand.at_rest(thorns)) {
      // A thorn already on the heap still matches the name, and would be pulled for ever if it
      // were not passed over.
      if (replay::distance(thorn.centre(), heap) < 1) continue;
      return carry("plucker_back.png", {thorn.centre() - tweezers_tip, over_the_trays})(hand);
    }
  };
}

void swat_germs(Hand& hand) {
  for (const Thing& germ : hand.look().in_sight("Velpo_2.json")) {
    const Point at = germ.centre();
    // Both bounds are exclusive, so a germ at 400 or 890 is left alone; the first one between them
    // ends the round.
    if (at.y > 400 && at.y < top_bar) return hand.tap(at);
  }
}

const Walkthrough treatment{"kittyTreatment",
                            {
                                drag({384, 860}, {384, 850}),  // fetches a tool that was left over the top bar
                                pull("pluck_?.png", {582, 82}),
                                carry("cream_pouch.png", circles, {.tip = {-130, -30}}),
                                rub("cotton.png", "injury_?.png"),
                                carry("injuction_1.png", circles),
                                when("pointer.png", tap(circles)),
                                swat_germs,
                                rub("head_jurm_part_spray.png", "jurm_*", {.tip = {0, 120}}),
                                pull("leg_pluck_?.png", {585.6, 169.5}),
                                rub("popup_leg_cotton.png", "popup_leg_dust.png"),
                                carry("drope_applier.png", circles),
                            }};

}  // namespace
}  // namespace walkthrough
