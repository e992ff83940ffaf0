// Level 2: the room and its balloons.
#include "game/support.h"

namespace {

constexpr Point over_bin{94, 160};  // a piece of trash is held above the finger

int picks(const Driver& game) { return game.sounds("tapbutton.mp3"); }

TEST(Room, IsCleanedStrokeByStrokeAndDecorated) {
  Driver game;
  game.open("Room_Cleaning");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("RC_cheer.mp3") > 0; }));
  EXPECT_EQ(game.sounds("HS_Dustbin_Catch.mp3"), 17);
  EXPECT_EQ(game.logs("temp_cnt *"), 15 * 127);
  EXPECT_EQ(game.sounds("RC_pour_liquid.mp3"), 3);
  EXPECT_EQ(game.sounds("RC_Air_ballon_fill.mp3"), 12);
  EXPECT_FALSE(game.look().shows("RC_Tool_Dirt_*"));
  EXPECT_EQ(game.look().in_sight("RC_Use_Tool_*").size(), 6u);
  expect_finishes(game);
}

TEST(Room, ThrownTrashCannotBeTakenOutOfTheBin) {
  Driver game;
  game.open("Room_Cleaning");
  game.drag({293, 207}, over_bin);
  game.wait(2);
  game.tap({96, 167});
  EXPECT_EQ(picks(game), 1);
}

TEST(Room, TheBinGivesNoHintWhileAPieceIsHeld) {
  Driver game;
  game.open("Room_Cleaning");
  game.down({293, 207});
  game.wait(1.7);
  EXPECT_FALSE(game.look().shows("Hand_Indication.png"));
}

TEST(Room, AFinishedToolCannotBeTakenWhileItLeaves) {
  const struct {
    const char* dirt;
    Point slot;
  } steps[] = {{"RC_Tool_Dirt_2_*", {416, 270}}, {"RC_Tool_Dirt_3_*", {540, 138}}, {"RC_Tool_Dirt_8_*", {113, 230}}};
  Driver game;
  game.open("Room_Cleaning");
  for (const auto& [dirt, slot] : steps) {
    ASSERT_TRUE(game.play_until([&] { return !game.look().shows(dirt); })) << dirt;
    game.up();
    const int before = picks(game);
    for (int taps = 0; taps < 45; ++taps) game.tap(slot);
    EXPECT_EQ(picks(game), before) << dirt;
  }
  expect_finishes(game);
}

TEST(RoomBalloons, ABalloonFitsOnlyItsOwnStringAndTheHintLeadsThere) {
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
