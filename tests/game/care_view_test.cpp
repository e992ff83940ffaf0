/*
 * Checks the care level by the traces it leaves: log lines for strokes, sounds for drops and
 * pours, and the order in which pictures are drawn. One test plays to the end and counts, one
 * follows the hints, and the others open the level or play to a chosen moment and then act or read
 * the log.
 */
#include <gmock/gmock.h>

#include "game/hints.h"

namespace {

constexpr const char* care = "Care_View";

TEST(CareView, CountsStrokesAndDrops) {
  Driver game;
  game.open(care);
  expect_finishes(game);
  // 254 + 378 + 306 = 938 lines. The total holds for a whole play, so the level has to be finished
  // first.
  EXPECT_EQ(game.logs("temp_cnt *"), 254 + 3 * 126 + 6 * 51);
  EXPECT_EQ(game.sounds("PC_Drop.mp3"), 2 * 5);
}

TEST(CareView, AFingerThatFollowsAHintDoesItsStep) {
  expect_hints_work(care, {{"CV_Thumb_Tool_1.png", "DT_cotton_rub.mp3"},
                           {"CV_Thumb_Tool_2.png", "DT_snd_liquidsuck.mp3"},
                           {"CV_Use_Tool_2.png", "HS_towel_rub.mp3"},
                           {"CV_Thumb_Tool_3.png", "DT_wrong_item.mp3"},
                           {"CV_Thumb_Tool_4.png", "BB_Cream.mp3"},
                           {"CV_Thumb_Tool_5.png", "HS_Put_Sound.mp3"},
                           {"CV_Thumb_Tool_6.png", "HS_Put_Sound.mp3"},
                           {hint_hand, "HS_Put_Sound.mp3"},
                           {"BB_Thumb_Tool_1.png", "BP_heart_beat.mp3"},
                           {"BB_Thumb_Tool_3.png", "DT_Injection.mp3"},
                           {"CV_Thumb_Tool_11.png", "DT_Put_Sound.mp3"},
                           {"FS_Syrup_Bottle_3.png", "FS_drink_syrup.mp3"},
                           {"CV_Thumb_Tool_13.png", "DT_Put_Sound.mp3"}});
}

TEST(CareView, TheBottlePoursOnceAndTheSpoonIsFedOnlyWhenFull) {
  constexpr Point spoon{121, 69};
  constexpr Point spoon_at_mouth{383, 310};  // the spoon is carried above the finger
  Driver game;
  game.open(care);
  ASSERT_TRUE(reach_at_rest(game, "CV_Thumb_Tool_12.png"));
  ASSERT_TRUE(game.tap("CV_Thumb_Tool_12.png"));
  game.wait(0.5);
  ASSERT_TRUE(game.tap("FS_Syrup_Bottle_*"));
  // Dragged right after the bottle is tapped, before the spoon has filled: the pouring is heard,
  // but nothing may be drunk.
  game.drag(spoon, spoon_at_mouth);
  EXPECT_EQ(game.sounds("FS_warer_fill.mp3"), 1);
  EXPECT_EQ(game.sounds("FS_drink_syrup.mp3"), 0);

  game.wait(3);
  game.drag(spoon, spoon_at_mouth);
  EXPECT_EQ(game.sounds("FS_drink_syrup.mp3"), 1);
  expect_finishes(game);
  // Counted again at the end, since the rest of the play must not pour a second time.
  EXPECT_EQ(game.sounds("FS_warer_fill.mp3"), 1);
}

TEST(CareView, TheRingShowsInFrontOfTheBaby) {
  Driver game;
  game.open(care);
  ASSERT_TRUE(reach_at_rest(game, "BB_Thumb_Tool_1.png"));
  game.down({154, 90});
  game.wait(0.1);
  Names order;
  // Pictures come in drawing order, so the later of the two lies in front. A missing ring or one
  // drawn twice fails as well.
  for (const replay::Thing& thing : game.look().in_sight("*")) {
    if (thing.picture == "TV_Character.png" || thing.picture == "BB_red_round.png") order.push_back(thing.picture);
  }
  EXPECT_EQ(order, (Names{"TV_Character.png", "BB_red_round.png"}));
}

TEST(CareView, ShufflesNineNumbersAsItIsBuilt) {
  Driver game;
  game.open(care);
  std::vector<int> shuffled;
  for (const std::string& line : game.subjects("log")) {
    // "random_no " has ten characters, so substr(10) turns "random_no 7" into 7.
    if (replay::matches("random_no *", line)) shuffled.push_back(std::stoi(line.substr(10)));
  }
  EXPECT_THAT(shuffled, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
}

}  // namespace
