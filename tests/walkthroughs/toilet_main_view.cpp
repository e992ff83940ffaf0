/*
 * Taps the arrow when one is in sight, and otherwise does nothing.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

void follow_arrow(Hand& hand) {
  // Halfway across the arrow, but at its box's own y rather than the centre's.
  if (const auto arrow = hand.look().find("arrow.png")) hand.tap({arrow->centre().x, arrow->box.y});
}

const Walkthrough bathroom{"Toilet_Main_View", {follow_arrow}};

}  // namespace
}  // namespace walkthrough
