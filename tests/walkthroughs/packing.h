// For the levels in which a bubble asks for the things to pack.
#pragma once

#include "replay/walkthrough.h"

namespace walkthrough {

// The thing in the room that looks like the one in the bubble.
inline std::optional<Thing> asked_for(const Sight& sight, std::string_view items) {
  const auto bubble = sight.find("BP_Beg_Popup.png");
  if (!bubble) return std::nullopt;
  for (const Thing& thing : sight.in_sight(items)) {
    if (!bubble->box.contains(thing.centre()) && sight.in_sight(thing.picture).size() == 2) return thing;
  }
  return std::nullopt;
}

// If a door or drawer is in the way, the same touch opens it, and the next round fetches the thing.
inline Gesture pack(const std::string& items, Point finger_at_bag) {
  return [=](Hand& hand) {
    if (hand.at_rest("BP_Beg_Popup.png").empty()) return;
    if (const auto thing = asked_for(hand.look(), items)) hand.drag(thing->centre(), finger_at_bag);
  };
}

}  // namespace walkthrough
