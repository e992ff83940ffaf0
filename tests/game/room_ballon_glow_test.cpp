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
  EXPECT_TRUE(game.look().shows_at(balloon, home));

  game.drag(home, own_string);
  EXPECT_TRUE(game.look().shows_at(balloon, own_string));
}

}  // namespace
