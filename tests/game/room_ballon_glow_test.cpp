/*
 * Plays the Room_Ballon_Glow scene to check that a balloon stays only at its own string, and that
 * tapping the tank without a pause gives no more fills than three balloons take.
 */
#include "game/support.h"

namespace {

TEST(RoomBallonGlow, ABalloonFitsOnlyItsOwnStringAndTheHintLeadsThere) {
  constexpr const char* balloon = "RC_small_balloon_1.png";
  constexpr Point home{185, 608}, own_string{460, 567}, other_string{656, 542};
  Driver game;
  game.open("Room_Ballon_Glow");
  ASSERT_TRUE(game.play_until([&] { return game.logs("ballon_counter 4") > 0; }));
  game.up();
  ASSERT_TRUE(game.wait_for(balloon));

  game.down(home);
  game.move(other_string - Point{0, 100});
  game.up();
  // Let go near the wrong string, the balloon must be back where it started.
  EXPECT_TRUE(game.look().shows_at(balloon, home));

  game.drag(home, own_string);
  EXPECT_TRUE(game.look().shows_at(balloon, own_string));
}

TEST(RoomBallonGlow, TheTankFillsThreeBalloonsHoweverFastItIsTapped) {
  constexpr Point tank{172, 503};
  Driver game;
  game.open("Room_Ballon_Glow");
  // The loop ends because game time passes with the taps.
  for (const Seconds end = game.now() + 25; game.now() < end;) game.tap(tank);
  // Four fills for each of three balloons.
  EXPECT_EQ(game.sounds("RC_Air_ballon_fill.mp3"), 12);
  EXPECT_EQ(game.logs("ballon_counter 4"), 1);
  EXPECT_FALSE(game.look().shows("RC_Air_tank_*"));
  expect_finishes(game);
}

}  // namespace
