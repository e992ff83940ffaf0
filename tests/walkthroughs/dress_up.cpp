#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

constexpr Seconds settle = 1.2;  // the scene takes no touch while a page or an item is on its way

// Tries on one item from each page of a category.
Gesture try_on(const std::string& button, const std::string& first, const std::string& second) {
  return in_turn({tap(button), pause(settle), tap(first), pause(settle), tap("next_1.png"), pause(settle), tap(second),
                  pause(settle), tap("back_1.png"), pause(settle)});
}

const Walkthrough dress_up{"kitty_dressup",
                           {when("icon_button_4.png", in_turn({
                                                          pause(2),
                                                          try_on("icon_button_1.png", "dress_3_*", "dress_7_*"),
                                                          try_on("icon_button_2.png", "glass_2_*", "glass_8_*"),
                                                          try_on("icon_button_3.png", "ribbon_4_*", "ribbon_6_*"),
                                                          try_on("icon_button_4.png", "shoes_5_*", "shoes_10_*"),
                                                      }))}};

}  // namespace
}  // namespace walkthrough
