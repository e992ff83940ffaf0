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

TEST(Room, AFingerThatFollowsAHintDoesItsStep) {
  const struct {
    const char* after;  // the picture whose coming is waited for
    Point from, to;
    const char* sound;
  } hints[] = {
      {"RC_Thumb_Tool_1.png", {600, 317}, {94, 277}, "HS_Dustbin_Catch.mp3"},
      {"RC_Thumb_Tool_2.png", {416, 270}, {48, 983}, "HS_towel_rub.mp3"},
      {"arrow.png", {36, 808}, {36, 808}, "tool_complete.mp3"},
      {"arrow.png", {101, 645}, {101, 645}, "tool_complete.mp3"},
      {"RC_Set_Tool_3.png", {62, 362}, {32, 571}, "tool_complete.mp3"},
      {"RC_Set_Tool_4.png", {319, 446}, {668, 608}, "tool_complete.mp3"},
      {"RC_Thumb_Tool_3.png", {540, 138}, {433, 834}, "SC_color_paint.mp3"},
      {"RC_Thumb_Tool_4.png", {500, 138}, {530, 970}, "HS_towel_rub.mp3"},
      {"RC_Thumb_Tool_5.png", {182, 466}, {116, 204}, "RC_WaterClean.mp3"},
      {"RC_Thumb_Tool_6.png", {677, 398}, {366, 338}, "RC_pour_liquid.mp3"},
      {"RC_Thumb_Tool_6.png", {677, 398}, {404, 251}, "RC_pour_liquid.mp3"},
      {"RC_Thumb_Tool_6.png", {677, 398}, {83, 282}, "RC_pour_liquid.mp3"},
      {"RC_Thumb_Tool_7.png", {510, 164}, {366, 338}, "RC_Cleaning Sponge.mp3"},
      {"RC_Thumb_Tool_9.png", {146, 227}, {388, 1005}, "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_10.png", {144, 220}, {352, 933}, "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_11.png", {197, 229}, {282, 792}, "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_14.png", {140, 240}, {357, 448}, "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_15.png", {140, 260}, {500, 470}, "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_16.png", {140, 239}, {652, 450}, "HS_Put_Sound.mp3"},
  };
  Driver game;
  game.open("Room_Cleaning");
  for (const auto& [after, from, to, sound] : hints) {
    // The arrow is the objects' only when no tool is out.
    ASSERT_TRUE(game.play_until([&] {
      const auto sight = game.look();
      return sight.shows(after) && (!replay::matches("arrow*", after) || !sight.shows("RC_Thumb_Tool_*"));
    })) << after;
    game.up();
    game.wait(3);
    const int before = game.sounds(sound);
    game.drag(from, to, 1);
    game.wait(1);
    ASSERT_GT(game.sounds(sound), before) << after << " to " << to.x << ", " << to.y;
  }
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
