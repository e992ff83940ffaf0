#include "game/support.h"

namespace {

// A second tap on the box would count a present twice, and a gift under the popup would be used up uncounted.
TEST(GiftView, NoGiftIsUsedUpWhileThePopupIsOpen) {
  constexpr Point beside_the_popup{167, 120};
  constexpr Point under_the_box{388, 457};
  Driver game;
  game.open("Gift_View");
  game.tap("GV_Bg_Gift_2.png");
  game.wait(2.1);
  game.tap(beside_the_popup);
  game.tap(under_the_box);
  game.tap(under_the_box);
  game.wait(1);
  EXPECT_TRUE(game.look().shows("GV_Main_Gift_1.png"));
  EXPECT_EQ(game.look().in_sight("GV_Bg_Gift_*").size(), 10);
  EXPECT_EQ(game.logs("counter *"), 1);

  expect_finishes(game);
  EXPECT_EQ(game.logs("counter gift value *"), 11);
}

}  // namespace
