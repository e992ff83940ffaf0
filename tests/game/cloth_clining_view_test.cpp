/*
 * Stops at each of two washes and checks that the hint hand is absent after nine seconds, present
 * after eleven, and that no sound loops by then.
 */
#include "game/hints.h"

namespace {

TEST(ClothCliningView, TheHintShowsAfterEachWash) {
  Driver game;
  game.open("Cloth_Clining_View");
  for (const int wash : {1, 2}) {
    ASSERT_TRUE(game.play_until([&] { return game.sounds("CC_machine.mp3") == wash; }));
    game.up();
    game.wait(9);
    EXPECT_FALSE(game.look().shows(hint_hand));
    game.wait(2);
    EXPECT_TRUE(game.look().shows(hint_hand));
    EXPECT_EQ(game.loops(), Names{});
  }
}

}  // namespace
