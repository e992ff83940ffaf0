// The phone, and through it what the frame of all newborn scenes promises.
#include "game/support.h"

namespace {

constexpr const char* spray = "PC_Thumb_Tool_1.png";
constexpr Point spray_slot{647, 100};

int picks(const Driver& game) { return game.sounds("tapbutton.mp3"); }

TEST(Phone, IsCleanedStrokeByStrokeAndDialled) {
  Driver game;
  game.open("Phone_Clean");
  ASSERT_EQ(game.finish(), Outcome::finished);
  EXPECT_EQ(game.logs("View Done"), 1);
  EXPECT_EQ(game.logs("temp_cnt *"), 6 * 50 + 3 * 127);
  EXPECT_EQ(game.logs("counter *"), 127 + 3);
  EXPECT_TRUE(game.look().reads("9"));
  EXPECT_EQ(game.missing(), Names{});
  EXPECT_EQ(game.loops(), Names{});
}

TEST(Phone, AFingerThatFollowsAHintBeginsTheRubbing) {
  const struct {
    const char* tool;
    Point target;
  } hints[] = {{spray, {320.4, 642.7}},
               {"PC_Thumb_Tool_2.png", {516, 486.76}},
               {"PC_Thumb_Tool_3.png", {382, 509}},
               {"PC_Thumb_Tool_4.png", {481.2, 440.79}}};
  Driver game;
  game.open("Phone_Clean");
  for (const auto& [tool, target] : hints) {
    ASSERT_TRUE(game.play_until([&] { return game.look().shows(tool); }));
    game.up();
    game.wait(1);
    const auto progress = [&] { return game.look().all("RC_Progressbar.png").at(0).percent.value(); };
    ASSERT_EQ(progress(), 0) << tool;
    game.drag(game.look().find(tool).value().centre(), target, 1);
    EXPECT_GT(progress(), 0) << tool;
  }
}

TEST(Phone, AFinishedToolCannotBeTakenWhileItLeaves) {
  Driver game;
  game.open("Phone_Clean");
  ASSERT_TRUE(game.play_until([&] { return game.look().in_sight("PC_Tool_Dirt_1_1.png").size() == 15; }));
  const int before = picks(game);
  for (int taps = 0; taps < 40; ++taps) game.tap(spray_slot);
  EXPECT_EQ(picks(game), before);
  EXPECT_TRUE(game.wait_for("PC_Thumb_Tool_2.png"));
}

TEST(Phone, AToolCannotBeTakenWhileItGlidesHome) {
  Driver game;
  game.open("Phone_Clean");
  ASSERT_TRUE(game.wait_for(spray));
  game.drag(spray_slot, {700, 300}, 1);
  game.tap(spray_slot);
  EXPECT_EQ(picks(game), 1);

  game.wait(0.2);
  game.down(spray_slot);
  game.wait(1);
  EXPECT_EQ(picks(game), 2);
  EXPECT_TRUE(game.look().shows("PC_Use_Tool_1*"));
}

TEST(Phone, AToolCaughtOnItsWayInGetsNoLateHint) {
  Driver game;
  game.open("Phone_Clean");
  while (!game.look().shows(spray)) game.wait(1.0 / 60);
  game.down(game.look().find(spray)->handle());
  game.wait(0.5);
  EXPECT_EQ(picks(game), 1);
  EXPECT_FALSE(game.look().shows("Hand_Indication.png"));
}

}  // namespace
