/*
 * Plays the Toilet_Hand_Wash_View scene until a tool has filled the bar, then taps its slot again
 * and again while it leaves, which must not pick it up.
 */
#include "game/support.h"

namespace {

TEST(ToiletHandWashView, AFinishedToolCannotBeTakenWhileItLeaves) {
  struct Case {
    const char* picture;
    Point slot;
  };
  for (const auto& tool : {Case{"HW_Thumb_1.png", {139, 705}}, Case{"HW_Thumb_3.png", {137, 718}}}) {
    SCOPED_TRACE(tool.picture);
    Driver game;
    game.open("Toilet_Hand_Wash_View");
    ASSERT_TRUE(game.play_until([&] { return game.look().shows(tool.picture); }));
    // The picture is awaited first, since both tools fill the same bar.
    ASSERT_TRUE(game.play_until([&] { return game.look().all("RC_Progressbar.png").at(0).percent > 99; }));
    game.up();
    const int before = picks(game);
    for (int taps = 0; taps < 40; ++taps) game.tap(tool.slot);
    EXPECT_EQ(picks(game), before);
    EXPECT_FALSE(game.look().shows(tool.picture));
  }
}

}  // namespace
