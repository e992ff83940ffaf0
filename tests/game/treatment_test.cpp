/*
 * Plays the kittyTreatment scene through its tools, from the tweezers to the eye dropper. The
 * fixture opens the scene and has helpers that play up to a moment, known by a sound or by a
 * picture, and lift the finger there. From that moment a test makes its own timed drags and taps,
 * so the waits in between decide what is being tested. Results are read from the places of
 * pictures, the bar, and counts of sounds.
 */
#include <algorithm>

#include "game/support.h"

namespace {

constexpr Point dropper_rest{575, 176};
constexpr Point left_eye{256, 600};
constexpr Point right_eye{439, 600};

class Treatment : public testing::Test {
 protected:
  Treatment() { game.open("kittyTreatment"); }

  // These leave the game at that moment, with the finger lifted.
  void play_until(const std::function<bool()>& reached) {
    // A failure here returns from this helper only; the test that called it goes on.
    ASSERT_TRUE(game.play_until(reached));
    game.up();
  }
  void play_until_heard(const char* file, int times = 1) {
    // At least, not exactly: the sound may be heard more than once before the condition is looked
    // at again.
    play_until([&] { return game.sounds(file) >= times; });
  }
  void play_until_the_paw_is_clean() {
    // The dust stays among the pictures when it has faded, so its opacity is asked for and not
    // whether it shows.
    play_until([&] { return game.look().all("popup_leg_dust.png").at(0).opacity == 0; });
  }

  bool dropper_follows_a_finger() {
    // The dropper rests at a height of 176 and the finger goes to 400, so a centre above 300 means
    // that it came along. Asking this moves the dropper when it can be taken.
    game.drag(dropper_rest, {600, 400});
    return game.look().all("drope_applier.png").at(0).centre().y > 300;
  }

  Driver game;
};

TEST_F(Treatment, AFingerThatFollowsAHintDoesItsStep) {
  // True if one of the thorns lies within a point of the heap, which leaves room for rounding.
  const auto heaped = [&](const char* thorns, Point heap) {
    return std::ranges::any_of(game.look().all(thorns),
                               [&](const auto& thorn) { return replay::distance(thorn.centre(), heap) < 1; });
  };
  const auto bar_has_risen = [&] { return game.look().find("progrees_centre.png")->percent > 0; };
  // For each tool, the points that the finger visits and a test of its effect. The tweezers have
  // three points, as they go to a thorn and then carry it to the heap.
  const struct {
    const char* tool;
    std::vector<Point> way;
    std::function<bool()> worked;
  } hints[] = {
      {"plucker_back.png",
       {{556, 119}, {337, 233}, {586, 180}},
       [&] {
         return heaped("pluck_?.png", {582, 82});
       }},
      {"cotton.png", {{572, 139}, {409, 455}}, bar_has_risen},
      {"injuction_1.png", {{541, 127}, {300, 233}}, [&] { return game.sounds("ouch.mp3") == 1; }},
      {"head_jurm_part_spray.png", {{208, 270}, {234, 518}}, bar_has_risen},
      {"plucker_back.png",
       {{583, 227}, {451, 411}, {583, 227}},
       [&] {
         return heaped("leg_pluck_?.png", {585.6, 169.5});
       }},
      {"popup_leg_cotton.png", {{601, 248}, {452, 372}}, bar_has_risen},
      {"drope_applier.png", {{538, 261}, {340, 594}}, [&] { return !game.look().shows_at("circle_*", right_eye); }},
  };
  for (const auto& [tool, way, worked] : hints) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(reach(game, tool));
    game.wait(1.5);
    // The effect must not be there yet, or the check after the drags would prove nothing.
    EXPECT_FALSE(worked());
    // One drag for each pair of neighbours, so three points give two drags.
    for (std::size_t leg = 1; leg < way.size(); ++leg) game.drag(way[leg - 1], way[leg]);
    EXPECT_TRUE(worked());
  }
}

TEST_F(Treatment, TheCreamIsFinishedAfterTheFifthInjury) {
  play_until_heard("wateradd.mp3", 5);
  // Both counts are taken before the cream is touched again: the drag must not pick it up, and the
  // change to the next tool must come exactly once.
  const int taken = game.sounds("toolPickUp.mp3");
  const int bursts = game.sounds("Change_Sound.mp3");
  game.wait(2.6);
  game.drag({575, 60}, {500, 200}, 0.2);
  game.wait(4);
  EXPECT_EQ(game.sounds("toolPickUp.mp3"), taken);
  EXPECT_EQ(game.sounds("Change_Sound.mp3"), bursts + 1);
}

TEST_F(Treatment, LettingGoOfAToolStopsItsLoop) {
  for (const char* tool : {"cotton.png", "head_jurm_part_spray.png", "popup_leg_cotton.png"}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(reach(game, tool));
    ASSERT_TRUE(game.wait_for(tool));
    // The finger stays down, so the loop of the tool is the one sound running until it is lifted.
    game.down(game.look().find(tool)->centre());
    EXPECT_EQ(game.loops().size(), 1U);
    game.up();
    EXPECT_EQ(game.loops(), Names{});
  }
}

TEST_F(Treatment, TheDropperWorksOnlyFromItsArrivalUntilBothEyesAreTreated) {
  play_until_the_paw_is_clean();
  // The paw has only just become clean and the dropper is not there yet. The same drag works four
  // seconds later, and fails again after the cheer.
  EXPECT_FALSE(dropper_follows_a_finger());
  game.wait(4);
  EXPECT_TRUE(dropper_follows_a_finger());

  play_until_heard("cheer.mp3");
  EXPECT_FALSE(dropper_follows_a_finger());
}

TEST_F(Treatment, TheDropperStaysOverTheSecondEyeWhenItIsTakenStraightThere) {
  play_until_the_paw_is_clean();
  game.wait(4);
  game.drag(dropper_rest, {300, 400});
  // The dropper reaches the first eye in 0.02 s, and the wait after it is timed so that the next
  // drag takes it straight on to the second.
  game.drag({300, 400}, left_eye, 0.02);
  game.wait(3.55);
  game.drag({257, 729}, right_eye, 0.1);
  game.wait(1);
  // This is 130 above the right eye.
  EXPECT_TRUE(game.look().shows_at("drope_applier.png", {438, 730}));
}

TEST_F(Treatment, NoPointerIsLeftBehindByAChildWhoIsQuickerThanIt) {
  // Early enough to take the tweezers before the pointer has come. The later look must not find a
  // pointer that came after all.
  game.wait(0.72);
  game.tap("plucker_back.png");
  ASSERT_EQ(game.sounds("toolPickUp.mp3"), 1);
  game.wait(1);
  EXPECT_FALSE(game.look().shows("pointer.png")) << "after taking the tweezers";

  play_until_heard("ouch.mp3");
  game.wait(2.6);
  game.tap("circle_indicatore.png");
  game.wait(2);
  // Without this, a popup that failed to open would let the next check pass.
  ASSERT_TRUE(game.look().shows("head_back.png"));
  EXPECT_FALSE(game.look().shows("pointer.png")) << "over the head";

  play_until_heard("kill_*", 19);
  game.tap("circle_indicatore.png");
  game.wait(2.5);
  ASSERT_TRUE(game.look().shows("popup_leg.png"));
  EXPECT_FALSE(game.look().shows("pointer.png")) << "over the paw";
}

TEST_F(Treatment, WhatWaitsBesideThePawPopupIsNotSeenWhileItGrowsOrShrinks) {
  const auto glimpsed = [&](const Names& patterns) {
    // Six looks a tenth of a second apart watch 0.6 s of the movement, as one look could miss a
    // short glimpse.
    for (int glance = 0; glance < 6; ++glance) {
      game.wait(0.1);
      if (std::ranges::any_of(patterns, [&](const auto& pattern) { return game.look().shows(pattern); })) return true;
    }
    return false;
  };
  play_until([&] { return game.look().shows("popup_leg.png"); });
  EXPECT_FALSE(glimpsed({"*_plate.png"}));
  play_until_the_paw_is_clean();
  // Waits until the popup is about to shrink, so that the looks fall within that movement.
  game.wait(2.2);
  EXPECT_FALSE(glimpsed({"*_plate.png", "leg_pluck_?.png"}));
}

}  // namespace
