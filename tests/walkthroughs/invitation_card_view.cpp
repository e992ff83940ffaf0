/*
 * Plays Invitation_Card_View: chooses a card, then one item from each of categories 2 to 5, and
 * then closes, glues and posts the envelope. A choice counts as made once its IC_Use_Item picture
 * shows, so a repeated round passes over it.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

constexpr Point middle_of_list{367, 125};

// Opens a category, and picks whichever item lies in the middle.
Gesture choose_from(int category) {
  const std::string number = std::to_string(category);
  // Waits for the list to come in before tapping, and for the choice to take effect after.
  const Gesture pick = in_turn({pause(1), tap_at(middle_of_list), pause(0.6)});
  // Category 3 is skipped if IC_Use_Item_3_* shows; otherwise IC_Thumb_3.png is tapped, and the
  // pick follows if its list shows.
  return when(gone("IC_Use_Item_" + number + "_*"),
              in_turn({tap("IC_Thumb_" + number + ".png"), when("IC_Panal_Thumb_" + number + "_*", pick)}));
}

// The cards lie apart, so the middle of the list may be a gap.
void choose_a_card(Hand& hand) {
  for (const Thing& card : hand.at_rest("IC_Panal_Thumb_1_*")) {
    // A card centred at {430, 125} is 63 away and is tapped; one at {480, 125} is 113 away and is
    // not. Returning here keeps it to one card a call.
    if (replay::distance(card.centre(), middle_of_list) < 100) return hand.tap(card.centre());
  }
}

const Walkthrough invitation{"Invitation_Card_View",
                             {
                                 when(gone("IC_Use_Item_1_*"), choose_a_card),
                                 when("NB_Done.png", in_turn({choose_from(2), choose_from(3), choose_from(4),
                                                              choose_from(5), tap("NB_Done.png")})),
                                 tap("IC_EP_1.png", {.grab = {0, 185}}),
                                 rub("IC_Glue_Thumb.png", even_hidden("IC_envelop_glue.png"),
                                     {.tip = {-100, -20}, .until = gone("IC_Glue_Use.png")}),
                                 when(shows_at("IC_Panal_Thumb_6_*", middle_of_list), tap_at(middle_of_list)),
                                 carry("IC_post_card_1.png", {380, 650}, {.tip = {0, 100}}),
                             }};

}  // namespace
}  // namespace walkthrough
