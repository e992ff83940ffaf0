/*
 * Taps the iron as "counter 3" is logged for each of four cloths, expects no pick-up, and then
 * finishes the level.
 */
#include "game/support.h"

namespace {

TEST(ClothIronView, TheIronCannotBeTakenAsItLeaves) {
  Driver game;
  game.open("cloth_iron_view");
  for (const int cloth : {1, 2, 3, 4}) {
    ASSERT_TRUE(game.play_until([&] { return game.logs("counter 3") == cloth; }));
    game.up();
    const int before = picks(game);
    ASSERT_TRUE(game.tap("CI_Iron_thumb.png"));
    EXPECT_EQ(picks(game), before);
  }
  expect_finishes(game);
}

}  // namespace
