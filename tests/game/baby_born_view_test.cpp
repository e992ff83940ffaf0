/*
 * Checks Baby_Born_View by its sounds, log lines and pictures. One test lets the walkthrough play
 * up to the cheer and counts what it left behind, and one follows the hints. The others bring a
 * tool to rest with reach_at_rest, then touch the screen at an awkward moment.
 */
#include "game/hints.h"

namespace {

constexpr const char* birth = "Baby_Born_View";

TEST(BabyBornView, CountsSqueezesStrokesAndBitesAndEndsWithTheBaby) {
  Driver game;
  game.open(birth);
  ASSERT_TRUE(game.play_until([&] { return game.sounds("RC_cheer.mp3") > 0; }));
  EXPECT_EQ(game.sounds("DT_Air_Blow.mp3"), 5);
  // The counted steps all log under the same word, so only their sum, 516, can be checked.
  EXPECT_EQ(game.logs("counter *"), 10 + 251 + 251 + 4);
  EXPECT_TRUE(game.look().shows("BB_Baby.png"));
  EXPECT_FALSE(game.look().shows("CM_Certain.png"));
}

TEST(BabyBornView, AFingerThatFollowsAHintDoesItsStep) {
  expect_hints_work(birth, {{"BB_Thumb_Tool_1.png", "BP_heart_beat.mp3"},
                            {"BB_Thumb_Tool_2.png", "DT_snd_liquidsuck.mp3"},
                            {"BB_Thumb_Tool_2_1.png", "DT_cotton_rub.mp3"},
                            {"BB_Thumb_Tool_3.png", "DT_Injection.mp3"},
                            {"BB_Thumb_Tool_4.png", "HS_Put_Sound.mp3"},
                            {"BB_Thumb_Tool_5.png", "BB_Cream.mp3"},
                            {"BB_Thumb_Tool_6.png", "BB_Cream.mp3"},
                            {"BB_Thumb_Tool_7.png", "DT_Eat.mp3"},
                            {"BB_Thumb_Tool_8.png", "DT_Eat.mp3"},
                            {"BB_Thumb_Tool_9.png", "DT_Eat.mp3"},
                            {"BB_Thumb_Tool_10.png", "DT_Eat.mp3"},
                            {"BB_Thumb_Tool_11.png", "BP_Girl_Drink.mp3"},
                            {"BB_Thumb_Tool_13.png", "BP_heart_beat.mp3"}});
}

TEST(BabyBornView, TheCottonCannotBeTakenWhileItDips) {
  Driver game;
  game.open(birth);
  ASSERT_TRUE(reach_at_rest(game, "BB_Thumb_Tool_2.png"));
  game.drag({211, 114}, {115, 100}, 1);
  // Counted after the drag, so that only the tap below could add a pick.
  const int before = picks(game);
  game.tap({211, 114});
  EXPECT_EQ(picks(game), before);
  EXPECT_TRUE(game.wait_for("BB_Thumb_Tool_2_1.png"));
}

TEST(BabyBornView, NoHintStartsWhileTheNextBiteIsInTheHand) {
  Driver game;
  game.open(birth);
  ASSERT_TRUE(reach_at_rest(game, "BB_Thumb_Tool_7.png"));
  game.drag({228, 94}, {180, 355}, 0.7);
  game.down({148, 80});
  game.wait(2);
  // Shows that the first bite was eaten and the second was not, without which the missing hint
  // would prove little.
  ASSERT_EQ(game.sounds("DT_Eat.mp3"), 1);
  EXPECT_FALSE(game.look().shows(hint_hand));
}

}  // namespace
