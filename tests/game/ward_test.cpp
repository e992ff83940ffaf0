// The birth and the care of the baby.
#include "game/support.h"

namespace {

using replay::Seconds;

constexpr const char* birth = "Baby_Born_View";
constexpr const char* care = "Care_View";

int picks(const Driver& game) { return game.sounds("tapbutton.mp3"); }

void play_to(Driver& game, const char* level, const char* thumb) {
  game.open(level);
  ASSERT_TRUE(game.play_until([&] { return game.look().shows(thumb); }));
  game.up();
  ASSERT_TRUE(game.wait_for(thumb));
  game.wait(0.5);
}

TEST(Birth, CountsSqueezesStrokesAndBitesAndEndsWithTheBaby) {
  Driver game;
  game.open(birth);
  ASSERT_TRUE(game.play_until([&] { return game.sounds("RC_cheer.mp3") > 0; }));
  EXPECT_EQ(game.sounds("DT_Air_Blow.mp3"), 5);
  EXPECT_EQ(game.logs("counter *"), 10 + 251 + 251 + 4);
  EXPECT_TRUE(game.look().shows("BB_Baby.png"));
  EXPECT_FALSE(game.look().shows("CM_Certain.png"));
}

TEST(Care, CountsStrokesAndDrops) {
  Driver game;
  game.open(care);
  expect_finishes(game);
  EXPECT_EQ(game.logs("temp_cnt *"), 254 + 3 * 126 + 6 * 51);
  EXPECT_EQ(game.sounds("PC_Drop.mp3"), 2 * 5);
}

TEST(Ward, AToolThatHasJustDoneItsWorkCannotBeTaken) {
  const struct {
    const char* level;
    const char* thumb;
    const char* sign;  // the event that tells of the work, and how many more of them it takes
    const char* subject;
    int times;
    Seconds busy;
  } cases[] = {
      {birth, "BB_Thumb_Tool_2.png", "sound", "tool_complete.mp3", 1, 1},
      {birth, "BB_Thumb_Tool_5.png", "log", "counter 251", 1, 1},
      {birth, "BB_Thumb_Tool_6.png", "log", "counter 251", 1, 1},
      {birth, "BB_Thumb_Tool_13.png", "sound", "HS_Put_Sound.mp3", 1, 2},
      {care, "CV_Thumb_Tool_6.png", "sound", "HS_Put_Sound.mp3", 1, 3.5},
      {care, "CV_Thumb_Tool_6.png", "sound", "HS_Put_Sound.mp3", 2, 5},
  };
  for (const auto& [level, thumb, sign, subject, times, busy] : cases) {
    SCOPED_TRACE(std::string(thumb) + ", " + subject);
    Driver game;
    ASSERT_NO_FATAL_FAILURE(play_to(game, level, thumb));
    const Point slot = game.look().find(thumb)->centre();
    const int wanted = game.count(sign, subject) + times;
    ASSERT_TRUE(game.play_until([&] { return game.count(sign, subject) >= wanted; }));
    game.up();
    const int before = picks(game);
    for (const Seconds end = game.now() + busy; game.now() < end;) game.tap(slot);
    EXPECT_EQ(picks(game), before);
    expect_finishes(game);
  }
}

TEST(Ward, WhatIsLetGoWetMustBeDippedAgain) {
  const struct {
    const char* level;
    const char* dry;
    const char* wet;
  } cases[] = {{birth, "BB_Thumb_Tool_2.png", "BB_Thumb_Tool_2_1.png"},
               {care, "CV_Thumb_Tool_2.png", "CV_Use_Tool_2.png"}};
  for (const auto& [level, dry, wet] : cases) {
    Driver game;
    game.open(level);
    ASSERT_TRUE(game.play_until([&] { return game.sounds("DT_snd_liquidsuck.mp3") > 0; }));
    game.up();
    game.wait(1);
    ASSERT_TRUE(game.tap(wet));
    game.wait(1);
    EXPECT_TRUE(game.look().shows(dry));
    EXPECT_FALSE(game.look().shows(wet));
    expect_finishes(game);
    EXPECT_EQ(game.sounds("DT_snd_liquidsuck.mp3"), 2);
  }
}

TEST(Birth, TheCottonCannotBeTakenWhileItDips) {
  Driver game;
  ASSERT_NO_FATAL_FAILURE(play_to(game, birth, "BB_Thumb_Tool_2.png"));
  game.drag({211, 114}, {115, 100}, 1);
  const int before = picks(game);
  game.tap({211, 114});
  EXPECT_EQ(picks(game), before);
  EXPECT_TRUE(game.wait_for("BB_Thumb_Tool_2_1.png"));
}

TEST(Birth, NoHintStartsWhileTheNextBiteIsInTheHand) {
  Driver game;
  ASSERT_NO_FATAL_FAILURE(play_to(game, birth, "BB_Thumb_Tool_7.png"));
  game.drag({228, 94}, {180, 355}, 0.7);
  game.down({148, 80});
  game.wait(2);
  ASSERT_EQ(game.sounds("DT_Eat.mp3"), 1);
  EXPECT_FALSE(game.look().shows("Hand_Indication.png"));
}

TEST(Care, TheRingShowsInFrontOfTheBaby) {
  Driver game;
  ASSERT_NO_FATAL_FAILURE(play_to(game, care, "BB_Thumb_Tool_1.png"));
  game.down({154, 90});
  game.wait(0.1);
  Names order;
  for (const replay::Thing& thing : game.look().in_sight("*")) {
    if (thing.picture == "TV_Character.png" || thing.picture == "BB_red_round.png") order.push_back(thing.picture);
  }
  EXPECT_EQ(order, (Names{"TV_Character.png", "BB_red_round.png"}));
}

}  // namespace
