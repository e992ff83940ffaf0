// The phone, and through it what the frame of all newborn scenes promises.
#include "game/hints.h"

namespace {

constexpr const char* spray = "PC_Thumb_Tool_1.png";
constexpr Point spray_slot{647, 100};

TEST(PhoneClean, IsCleanedStrokeByStrokeAndDialled) {
  Driver game;
  game.open("Phone_Clean");
  ASSERT_EQ(game.finish(), Outcome::finished);
  EXPECT_EQ(game.logs("View Done"), 1);
  // 300 lines of the one kind and 381 of the other, 681 in all. An exact count shows that no
  // stroke was lost or counted twice.
  EXPECT_EQ(game.logs("temp_cnt *"), 6 * 50 + 3 * 127);
  EXPECT_EQ(game.logs("counter *"), 127 + 3);
  EXPECT_TRUE(game.look().reads("9"));
  EXPECT_EQ(game.missing(), Names{});
  EXPECT_EQ(game.loops(), Names{});
}

TEST(PhoneClean, AFingerThatFollowsAHintBeginsTheRubbing) {
  expect_hints_begin_rubbing("Phone_Clean",
                             {spray, "PC_Thumb_Tool_2.png", "PC_Thumb_Tool_3.png", "PC_Thumb_Tool_4.png"});
}

TEST(PhoneClean, AFinishedToolCannotBeTakenWhileItLeaves) {
  Driver game;
  game.open("Phone_Clean");
  // The fifteenth patch marks the end of the spray's work, so the taps that follow fall while it
  // leaves.
  ASSERT_TRUE(game.play_until([&] { return game.look().in_sight("PC_Tool_Dirt_1_1.png").size() == 15; }));
  const int before = picks(game);
  for (int taps = 0; taps < 40; ++taps) game.tap(spray_slot);
  EXPECT_EQ(picks(game), before);
  EXPECT_TRUE(game.wait_for("PC_Thumb_Tool_2.png"));
}

TEST(PhoneClean, AToolCannotBeTakenWhileItGlidesHome) {
  Driver game;
  game.open("Phone_Clean");
  ASSERT_TRUE(game.wait_for(spray));
  game.drag(spray_slot, {700, 300}, 1);
  // The tap follows the release at once, with the spray still on its way back, so the count stays
  // at the one pick-up of the drag.
  game.tap(spray_slot);
  EXPECT_EQ(picks(game), 1);

  game.wait(0.2);
  // The finger stays down this time, so that the tool in use is still on the screen when it is
  // looked for.
  game.down(spray_slot);
  game.wait(1);
  EXPECT_EQ(picks(game), 2);
  EXPECT_TRUE(game.look().shows("PC_Use_Tool_1*"));
}

TEST(PhoneClean, AToolCaughtOnItsWayInGetsNoLateHint) {
  Driver game;
  game.open("Phone_Clean");
  // This stops at the first frame that shows the spray, whereas wait_for would let it arrive. Its
  // handle is then looked up where it is now, not at its slot.
  ASSERT_TRUE(shows_within(game, spray, 10));
  game.down(game.look().find(spray)->handle());
  game.wait(0.5);
  EXPECT_EQ(picks(game), 1);
  EXPECT_FALSE(game.look().shows(hint_hand));
}

}  // namespace
