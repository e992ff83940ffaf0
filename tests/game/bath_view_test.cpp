/*
 * Plays Bath_View, where tools are taken from their slots, used and put away. The tests reach a
 * tool through the walkthrough, then touch it as it arrives, glides home or leaves, and compare
 * picks before and after to see whether it was taken. Others watch the hints, the drops frame by
 * frame, and the visor while the baby is lifted.
 */
#include "game/hints.h"

namespace {

constexpr Point pump{132, 203};

TEST(BathView, TakesEveryStrokeAndEndsOnce) {
  Driver game;
  game.open("Bath_View");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("RC_cheer.mp3") > 0; }));
  game.up();
  // One more stroke after the cheer, and time for it to act: the cheer must still have sounded
  // only once.
  game.drag({131, 147}, {435, 170});
  game.wait(5);
  // 381 + 254 = 635 strokes in all, so a single lost or doubled one fails the test.
  EXPECT_EQ(game.logs("temp_cnt *"), 3 * 127 + 254);
  EXPECT_EQ(game.logs("counter *"), 3 + 12);
  EXPECT_GT(game.logs("Thumb tool 16 100"), 0);
  EXPECT_EQ(game.sounds("BV_Bubble_Tap.mp3"), 12);
  EXPECT_EQ(game.sounds("RC_cheer.mp3"), 1);
}

// The walkthrough follows the hints of the things that are dropped.
TEST(BathView, AFingerThatFollowsAHintBeginsTheRubbing) {
  expect_hints_begin_rubbing("Bath_View", {"BV_Thumb_Tool_5.png", "BV_Thumb_Tool_8.png", "BV_Thumb_Tool_10.png",
                                           "BV_Thumb_Tool_13.png", "BV_Thumb_Tool_18.png"});
}

TEST(BathView, AFinishedToolCannotBeTakenWhileItLeaves) {
  const struct {
    const char* picture;
    Point slot;
  } tools[] = {{"BV_Thumb_Tool_5.png", {112, 428}},
               {"BV_Thumb_Tool_8.png", {148, 80}},
               {"BV_Thumb_Tool_10.png", {103, 166}},
               {"BV_Thumb_Tool_13.png", {124, 118}}};
  Driver game;
  game.open("Bath_View");
  for (const auto& tool : tools) {
    // The bar is full but the tool is still in sight: the short time in which it leaves.
    ASSERT_TRUE(game.play_until([&] { return game.look().shows(tool.picture) && bar_percent(game) == 100; }))
        << tool.picture;
    game.up();
    const int before = picks(game);
    // Many taps, so that they are spread over the tool's way out and do not try one moment only.
    for (int taps = 0; taps < 25; ++taps) game.tap(tool.slot);
    EXPECT_EQ(picks(game), before) << tool.picture;
  }
  expect_finishes(game);
}

// Taken while it glides home, it would vanish from the hand as the glide ends.
TEST(BathView, AToolLetGoEarlyCannotBeTakenUntilItIsHome) {
  constexpr Point mop_slot{112, 428};
  Driver game;
  game.open("Bath_View");
  ASSERT_TRUE(reach_at_rest(game, "BV_Thumb_Tool_5.png"));
  const int before = picks(game);
  game.drag(mop_slot, {300, 300}, 1);
  game.tap(mop_slot);
  // The drag made the one new pick; the tap straight after it made none.
  EXPECT_EQ(picks(game), before + 1);

  game.wait(0.2);
  game.down(mop_slot);
  // Held for a second, to show that no late end of the glide takes the tool out of the hand.
  game.wait(1);
  EXPECT_EQ(picks(game), before + 2);
  EXPECT_TRUE(game.look().shows("BV_Thumb_Tool_5.png"));
}

TEST(BathView, APumpThatIsDoneBeforeItArrivesGetsNoHint) {
  Driver game;
  game.open("Bath_View");
  while (picks(game) < 3) game.tap(pump);
  game.wait(1);
  EXPECT_FALSE(game.look().shows(hint_hand));
}

// A drop that has run down and faded forms again at full strength, so that there is always something to dry.
TEST(BathView, ADropThatFadesFormsAgainWhole) {
  Driver game;
  game.open("Bath_View");
  ASSERT_TRUE(reach(game, "BV_Thumb_Tool_13.png"));
  // Kept by each drop's place in the list. A drop counts as formed again only after it has been
  // seen at opacity 0, so its full strength at the start does not pass.
  std::vector<bool> faded(5), formed_again(5);
  for (int frame = 0; frame < 10 * 60; ++frame, game.wait(one_frame)) {
    const auto drops = game.look().all("water_drop.png");
    ASSERT_EQ(drops.size(), 5U);
    for (std::size_t k = 0; k < drops.size(); ++k) {
      if (drops[k].opacity == 0) faded[k] = true;
      if (faded[k] && drops[k].visible && drops[k].opacity == 255) formed_again[k] = true;
    }
  }
  EXPECT_EQ(formed_again, std::vector<bool>(5, true));
}

TEST(BathView, TheVisorIsNotLeftInTheAirWhenTheBabyIsLifted) {
  constexpr const char* visor = "BV_Thumb_Tool_11.png";
  Driver game;
  game.open("Bath_View");
  ASSERT_TRUE(reach(game, "BV_Use_Tool_16.png"));
  game.wait(1);
  // The baby is held to one side, and the visor has to be hidden until the finger lets go.
  game.down({467, 600});
  game.move({150, 600});
  EXPECT_FALSE(game.look().shows(visor));
  game.up();
  game.wait(0.5);
  EXPECT_TRUE(game.look().shows(visor));
}

}  // namespace
