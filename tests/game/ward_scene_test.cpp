// What the birth and the care of the baby share.
#include "game/support.h"

namespace {

constexpr const char* birth = "Baby_Born_View";
constexpr const char* care = "Care_View";

TEST(WardScene, AToolThatHasJustDoneItsWorkCannotBeTaken) {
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
  // Each row gets a Driver and a level of its own, so no row sees the events of another.
  for (const auto& work : cases) {
    SCOPED_TRACE(std::string(work.thumb) + ", " + work.subject);
    Driver game;
    game.open(work.level);
    ASSERT_TRUE(reach_at_rest(game, work.thumb));
    // The place is read now, while the tool is sure to be on show, because `find` is dereferenced
    // unchecked.
    const Point slot = game.look().find(work.thumb)->centre();
    // Counts on from what has already happened: with one such sound so far and `times` 2, play
    // stops at the third.
    const int wanted = game.count(work.sign, work.subject) + work.times;
    ASSERT_TRUE(game.play_until([&] { return game.count(work.sign, work.subject) >= wanted; }));
    game.up();
    const int before = picks(game);
    // The loop has no other step, so it ends only because a tap moves the game's clock on.
    for (const Seconds end = game.now() + work.busy; game.now() < end;) game.tap(slot);
    EXPECT_EQ(picks(game), before);
    // The level must still reach its end, so a tool that stayed dead for good would fail here.
    expect_finishes(game);
  }
}

TEST(WardScene, WhatIsLetGoWetMustBeDippedAgain) {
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
    // A tap takes the wet tool up and lets it go at once, unused, after which the dry picture must
    // be back.
    ASSERT_TRUE(game.tap(wet));
    game.wait(1);
    EXPECT_TRUE(game.look().shows(dry));
    EXPECT_FALSE(game.look().shows(wet));
    expect_finishes(game);
    // One dip came before the tool was dropped and one after it.
    EXPECT_EQ(game.sounds("DT_snd_liquidsuck.mp3"), 2);
  }
}

}  // namespace
