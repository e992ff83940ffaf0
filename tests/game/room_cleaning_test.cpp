/*
 * Plays the Room_Cleaning scene from its trash to its decorations, mostly by letting the driver
 * play up to a step and then touching the screen by hand. One test counts sounds and log lines
 * over the whole level, and another follows the hint of each step in turn. The rest try touches
 * that must do nothing, such as taking a tool that is finished, and compare the number of pick-ups
 * before and after.
 */
#include "game/hints.h"

namespace {

constexpr Point over_bin{94, 160};  // a piece of trash is held above the finger

TEST(RoomCleaning, IsCleanedStrokeByStrokeAndDecorated) {
  Driver game;
  game.open("Room_Cleaning");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("RC_cheer.mp3") > 0; }));
  EXPECT_EQ(game.sounds("HS_Dustbin_Catch.mp3"), 17);
  // 1905 lines, an exact count, so a stroke lost or counted twice fails the test.
  EXPECT_EQ(game.logs("temp_cnt *"), 15 * 127);
  EXPECT_EQ(game.sounds("RC_pour_liquid.mp3"), 3);
  EXPECT_EQ(game.sounds("RC_Air_ballon_fill.mp3"), 12);
  EXPECT_FALSE(game.look().shows("RC_Tool_Dirt_*"));
  EXPECT_EQ(game.look().in_sight("RC_Use_Tool_*").size(), 6u);
  expect_finishes(game);
}

TEST(RoomCleaning, AFingerThatFollowsAHintDoesItsStep) {
  // Each step names the picture that announces it and the sound that proves it done. Two steps
  // also give their way, as they share the arrow. The order is that of the level, since the loop
  // plays on from one step to the next. The liquid is there three times because it is poured three
  // times.
  const Hinted_Step steps[] = {
      {"RC_Thumb_Tool_1.png", "HS_Dustbin_Catch.mp3"},
      {"RC_Thumb_Tool_2.png", "HS_towel_rub.mp3"},
      {"arrow.png", "tool_complete.mp3", Way{{36, 808}, {36, 808}}},
      {"arrow.png", "tool_complete.mp3", Way{{101, 645}, {101, 645}}},
      {"RC_Set_Tool_3.png", "tool_complete.mp3"},
      {"RC_Set_Tool_4.png", "tool_complete.mp3"},
      {"RC_Thumb_Tool_3.png", "SC_color_paint.mp3"},
      {"RC_Thumb_Tool_4.png", "HS_towel_rub.mp3"},
      {"RC_Thumb_Tool_5.png", "RC_WaterClean.mp3"},
      {"RC_Thumb_Tool_6.png", "RC_pour_liquid.mp3"},
      {"RC_Thumb_Tool_6.png", "RC_pour_liquid.mp3"},
      {"RC_Thumb_Tool_6.png", "RC_pour_liquid.mp3"},
      {"RC_Thumb_Tool_7.png", "RC_Cleaning Sponge.mp3"},
      {"RC_Thumb_Tool_9.png", "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_10.png", "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_11.png", "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_14.png", "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_15.png", "HS_Put_Sound.mp3"},
      {"RC_Thumb_Tool_16.png", "HS_Put_Sound.mp3"},
  };
  Driver game;
  game.open("Room_Cleaning");
  for (const auto& step : steps) {
    // The arrow is the objects' only when no tool is out.
    ASSERT_TRUE(game.play_until([&] {
      const auto sight = game.look();
      return sight.shows(step.after) && (!replay::matches("arrow*", step.after) || !sight.shows("RC_Thumb_Tool_*"));
    })) << step.after;
    // The driver may have a tool in hand; with the finger lifted the scene is left idle, so that a
    // hint can come.
    game.up();
    game.wait(3);
    ASSERT_TRUE(follow_hint(game, {step.sign, step.way, 1})) << step.after;
  }
}

TEST(RoomCleaning, ThrownTrashCannotBeTakenOutOfTheBin) {
  Driver game;
  game.open("Room_Cleaning");
  game.drag({293, 207}, over_bin);
  game.wait(2);
  // The piece now lies in the bin. A tap on it there must not add to the one pick-up of the drag.
  game.tap({96, 167});
  EXPECT_EQ(picks(game), 1);
}

TEST(RoomCleaning, TheBinGivesNoHintWhileAPieceIsHeld) {
  Driver game;
  game.open("Room_Cleaning");
  game.down({293, 207});
  game.wait(1.7);
  EXPECT_FALSE(game.look().shows(hint_hand));
}

TEST(RoomCleaning, AFinishedToolCannotBeTakenWhileItLeaves) {
  const struct {
    // The tool is finished once this dirt is gone from the sight.
    const char* dirt;
    Point slot;
  } steps[] = {{"RC_Tool_Dirt_2_*", {416, 270}}, {"RC_Tool_Dirt_3_*", {540, 138}}, {"RC_Tool_Dirt_8_*", {113, 230}}};
  Driver game;
  game.open("Room_Cleaning");
  for (const auto& step : steps) {
    ASSERT_TRUE(game.play_until([&] { return !game.look().shows(step.dirt); })) << step.dirt;
    game.up();
    const int before = picks(game);
    // The taps go on while the tool leaves its slot, so that one of them would catch it if it
    // could still be taken.
    for (int taps = 0; taps < 45; ++taps) game.tap(step.slot);
    EXPECT_EQ(picks(game), before) << step.dirt;
  }
  expect_finishes(game);
}

}  // namespace
