/*
 * Plays Gift_View: taps a gift while no popup shows, and taps the opened box.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

void tap_a_gift(Hand& hand) {
  if (const auto gift = hand.look().find("GV_Bg_Gift_*")) hand.tap(gift->handle());
}

const Walkthrough gifts{"Gift_View", {when(gone("GV_Popup.png"), tap_a_gift), tap("GV_gift_box_back.png")}};

}  // namespace
}  // namespace walkthrough
