/*
 * Plays the cake level through the driver and checks the moments a player could upset: a tool
 * grabbed on its way home, a strawberry dropped early, an egg tapped too soon, a bowl caught in
 * flight. The tests play to a moment marked by a picture or a sound, then act by hand and compare
 * what was heard, logged or picked up. Where the play stops in mid-action, the finger is lifted
 * before the test taps for itself. Some tests then finish the level, to show that the interference
 * did not jam it.
 */
#include <algorithm>

#include "game/hints.h"

namespace {

constexpr const char* berry = "CM_Strawberry_bowel.png";

TEST(CakeMaking, IsMadeOfTwoStrawberriesAndWearsFourDecorations) {
  Driver game;
  game.open("cake_making");
  ASSERT_TRUE(reach(game, "CM_cake_tray.png"));  // so far the walkthrough follows the hints
  game.wait(3);
  // Counted before the hint is followed, because the sound may have played already; the increase
  // of one belongs to this step.
  const int put = game.sounds("HS_Put_Sound.mp3");
  EXPECT_TRUE(follow_hint(game, {"HS_Put_Sound.mp3"}));
  EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), put + 1);
  ASSERT_TRUE(reach(game, "kitty_next.png"));
  game.wait(3);
  const Names counts{"counter 1", "bowl_strawberry 1", "bowl_strawberry 2",
                     "counter 2", "bowl_strawberry 3", "bowl_strawberry 4"};
  const Names logs = game.subjects("log");
  // The six lines must stand side by side and in this order. A third strawberry before "counter
  // 2", or another line in between, breaks the run.
  EXPECT_NE(std::search(logs.begin(), logs.end(), counts.begin(), counts.end()), logs.end());
  const auto decorations = game.look().in_sight("CM_Decoration_Item_*");
  EXPECT_EQ(decorations.size(), 4u);
  for (const auto& decoration : decorations) EXPECT_GT(decoration.centre().y, 450);
  EXPECT_EQ(game.sounds("RC_cheer.mp3"), 1);
}

TEST(CakeMaking, AToolThatHasDoneItsWorkCannotBeTakenAsItGoesHomeAndLeaves) {
  const struct {
    const char* sign;
    // How often the sign must have been heard. mixing.mp3 marks two different steps, so the second
    // of them waits for 2.
    int count;
    const char* tool;
  } steps[] = {
      {"pour_water.mp3", 1, "CM_Tool_4*"},
      {"mixing.mp3", 1, "CM_Tool_*7*"},
      {"HS_cut.mp3", 1, "CM_Tool_*8*"},
      {"mixing.mp3", 2, "CM_Tool_9*"},
  };
  Driver game;
  game.open("cake_making");
  for (const auto& step : steps) {
    ASSERT_TRUE(game.play_until([&] { return game.sounds(step.sign) >= step.count; })) << step.tool;
    game.up();
    const int before = picks(game);
    // Taps for four seconds of game time, to hit whatever moment the tool might be takable in.
    // When a tap finds no tool, waiting a frame moves the clock on, so the loop can end.
    for (const Seconds end = game.now() + 4; game.now() < end;) {
      if (!game.tap(step.tool)) game.wait(one_frame);
    }
    EXPECT_EQ(picks(game), before) << step.tool;
  }
  expect_finishes(game);
}

TEST(CakeMaking, AStrawberryLetGoSinksBackIntoItsBowlThoughAnotherIsOnTheBoardByThen) {
  Driver game;
  game.open("cake_making");
  ASSERT_TRUE(reach(game, "CM_choping_board.png"));
  game.wait(3);
  const Point leftmost = game.look().in_sight(berry).front().centre();
  game.drag({20, 291}, {200, 500}, 1);
  // This drag takes 0.05 s and follows at once, so the second berry is on the board while the
  // first is still sinking back.
  game.drag({165, 310}, {430, 200}, 0.05);
  ASSERT_TRUE(game.look().shows("CM_Strawberry_cut_1.png"));
  game.wait(0.5);
  EXPECT_LT(replay::distance(game.look().in_sight(berry).front().centre(), leftmost), 1);  // the lowest again
  expect_finishes(game);
}

TEST(CakeMaking, TheEggTakesNoTapUntilItHasSettled) {
  Driver game;
  game.open("cake_making");
  ASSERT_TRUE(reach(game, "CM_Tool_6.png"));
  game.wait(1);
  game.drag({110, 245}, {270, 245}, 1);
  // No wait comes before this tap: the egg has just been let go and has not settled.
  game.tap(Point{408, 400});
  game.wait(2);
  ASSERT_TRUE(game.look().shows("CM_Tool_Use_6_1.png"));
  EXPECT_EQ(game.sounds("SFX_egg_pour.mp3"), 0);
}

TEST(CakeMaking, ABowlCannotBeTakenOnItsWayToBePoured) {
  const struct {
    const char* bowl;
    // The x near which the bowl is caught. The wait below accepts less than 40 to either side, so
    // 350 means between 310 and 390.
    double passes_x;
  } cases[] = {{"CM_Back_Bowel.png", 350}, {"CM_Tool_1.png", 510}};
  for (const auto& pouring : cases) {
    SCOPED_TRACE(pouring.bowl);
    Driver game;
    game.open("cake_making");
    ASSERT_TRUE(reach(game, "CM_Tool_9_2.png"));
    ASSERT_TRUE(game.play_until([&] {
      const auto seen = game.look().find(pouring.bowl);
      return seen && std::abs(seen->centre().x - pouring.passes_x) < 40;
    }));
    game.up();
    const int before = picks(game);
    game.tap(pouring.bowl);
    EXPECT_EQ(picks(game), before);
  }
}

TEST(CakeMaking, TheIconFrameStaysInSightOverTheClockOfEitherLevel) {
  for (const char* level : {"cake_making", "Baby_Born_View"}) {
    SCOPED_TRACE(level);
    Driver game;
    show_banner(game);
    game.open(level);
    ASSERT_TRUE(game.play_until([&] { return game.look().shows("CM_Clock.png"); }));
    const auto& things = game.look().things;
    const auto drawn = [&](const char* picture) {  // how many are drawn before it
      return std::ranges::find(things, picture, &replay::Thing::picture) - things.begin();
    };
    // What is drawn later lies on top: with the clock at 7 and the frame at 9, the frame covers
    // the clock.
    EXPECT_GT(drawn("Frame.png"), drawn("CM_Clock.png"));
  }
}

}  // namespace
