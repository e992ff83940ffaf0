/*
 * Plays the doctor's kit level through its two halves, the tidying and the packing of items that a
 * bubble asks for. The packing tests wait for the log line that names an item, so they do not
 * depend on the order of the requests; play_to_request does this and returns the picture asked
 * for. Some items lie behind doors or in drawers, so a test that works by hand opens, waits and
 * only then drags.
 */
#include <algorithm>
#include <ranges>

#include "game/hints.h"
#include "walkthroughs/packing.h"

namespace {

constexpr const char* items = "DK_Tool_Dirt_7_*";
constexpr const char* bubble = "BP_Beg_Popup.png";
constexpr Point left_door{274, 540};
constexpr Point right_door{380, 630};
constexpr Point top_drawer{730, 570};
constexpr Point kit{467, 197};

// Plays until the bubble asks for that item, and lets the guard run out.
replay::Thing play_to_request(Driver& game, int item) {
  game.open("DoctorKit_View");
  EXPECT_TRUE(game.play_until([&] { return game.logs("random_no counter * " + std::to_string(item)) > 0; }));
  game.up();
  game.wait(1);
  return walkthrough::asked_for(game.look(), items).value();
}

// The 1.1 s give a door or drawer time to finish moving before the next touch.
void tap_and_wait(Driver& game, Point at) {
  game.tap(at);
  game.wait(1.1);
}

TEST(DoctorKitView, IsTidiedStrokeByStrokeAndPacked) {
  Driver game;
  game.open("DoctorKit_View");
  expect_finishes(game);
  // 204 + 381 + 506 = 1091 strokes over the whole level.
  EXPECT_EQ(game.logs("temp_cnt *"), 4 * 51 + 3 * 127 + 2 * 253);
  EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), 9);
  for (int item = 1; item <= 8; ++item) EXPECT_EQ(game.logs("random_no counter * " + std::to_string(item)), 1);
}

TEST(DoctorKitView, AFingerThatFollowsAHintBeginsItsStep) {
  const struct {
    const char* tool;
    const char* sign;
    // True where the work must start at the very end of the hint's way. The signs are then
    // compared with those counted just before the last move, not with those before the finger went
    // down.
    bool rubs_at_end;
  } hints[] = {
      {"DK_Thumb_Tool_1.png", "temp_cnt *", false}, {"RC_Thumb_Tool_1.png", "HS_Put_Sound.mp3", false},
      {"RC_Thumb_Tool_5.png", "temp_cnt *", false}, {"PC_Thumb_Tool_2.png", "temp_cnt *", true},
      {"RC_Thumb_Tool_2.png", "temp_cnt *", true},  {"BP_Use_Tool_7.png", "counter *", false},
  };
  Driver game;
  game.open("DoctorKit_View");
  for (const auto& hint : hints) {
    SCOPED_TRACE(hint.tool);
    // The packing tool is waited for by the request for item 6, the others by their own picture.
    const bool packing = replay::matches("BP_*", hint.tool);
    ASSERT_TRUE(game.play_until(
        [&] { return packing ? game.logs("random_no counter * 6") > 0 : game.look().shows(hint.tool); }));
    game.up();
    game.wait(1);
    const auto [from, to] = watch_hint(game).value();
    const int before = signs(game, hint.sign);
    game.down(from);
    // Stops one sixtieth short: on a way of 600 the finger gets to 590, and the last 10 are left
    // to the move that follows the count.
    for (int step = 1; step < 60; ++step) game.move(from + (to - from) * (step / 60.0));
    const int on_the_way = signs(game, hint.sign);
    game.move(to);
    EXPECT_GT(signs(game, hint.sign), hint.rubs_at_end ? on_the_way : before);
    game.up();
  }
}

TEST(DoctorKitView, AHiddenItemIsOutOfReachOnceAnotherDoorOrDrawerHasShutItsOwn) {
  const struct {
    int item;
    Point other;
  } cases[] = {{1, top_drawer}, {2, top_drawer}, {3, left_door}, {4, left_door}, {8, right_door}};
  for (const auto& [item, other] : cases) {
    SCOPED_TRACE(item);
    Driver game;
    const Point at = play_to_request(game, item).centre();
    const int packed = game.logs("counter *");
    tap_and_wait(game, at);
    // Opening this one shuts the item's own, so the first drag finds it closed and packs nothing.
    // A second later it is open again and the same drag packs the item.
    tap_and_wait(game, other);
    game.drag(at, kit);  // this only opens it again
    EXPECT_EQ(game.logs("counter *"), packed);
    game.wait(1);
    game.drag(at, kit);
    EXPECT_EQ(game.logs("counter *"), packed + 1);
  }
}

// Items 3 and 4 share a door, so one of them may be asked for while it stands open.
TEST(DoctorKitView, TheHintDoesNotBlinkAtADoorThatIsOpenAlready) {
  int seen = 0;
  for (const int item : {3, 4}) {
    Driver game({.seed = 2});
    const auto wanted = play_to_request(game, item);
    // This picture in sight means that the door is shut, so the request does not show the case and
    // is passed over.
    if (game.look().shows("DK_Bg_Obj_3.png")) continue;
    ++seen;
    game.wait(0.7);
    EXPECT_LT(replay::distance(fingertip_of(game.look().find(hint_hand).value()), kit), 1) << wanted.picture;
  }
  // Guards the test itself: if the order of requests under seed 2 changed, both rounds might be
  // skipped and nothing checked.
  EXPECT_EQ(seen, 1);
}

TEST(DoctorKitView, AThingTakenEarlyGetsNoLateHint) {
  {
    Driver game;
    game.open("DoctorKit_View");
    ASSERT_TRUE(game.play_until([&] { return !game.look().shows("DK_Tool_Dirt_1_*"); }));
    game.up();
    game.wait(0.5);
    game.down({710, 244});  // a piece of rubbish, before the bin is in
    ASSERT_TRUE(game.wait_for("RC_Use_Tool_1.png"));
    EXPECT_FALSE(game.look().shows(hint_hand));
  }
  Driver game;
  game.open("DoctorKit_View");
  ASSERT_TRUE(game.play_until([&] { return game.logs("random_no counter * 6") > 0; }));
  game.up();
  game.wait(0.3);
  // Taken 0.3 s after the request, before the bubble is up. When the bubble comes, the arrow still
  // shows, but the hand has nothing left to hint at.
  game.down({199, 232});
  ASSERT_TRUE(game.wait_for(bubble));
  game.wait(0.2);
  EXPECT_TRUE(game.look().shows("arrow.png"));
  EXPECT_FALSE(game.look().shows(hint_hand));
}

TEST(DoctorKitView, TheBuzzingEndsWithTheLastBee) {
  Driver game;
  game.open("DoctorKit_View");
  ASSERT_TRUE(game.play_until([&] { return !game.look().shows("DK_Tool_Dirt_1_*"); }));
  // Noted before the seven seconds pass, so a buzz that outlived the last bee would stop later
  // than this.
  const Seconds gone = game.now();
  game.up();
  game.wait(7);
  const auto buzz = std::ranges::find(game.events() | std::views::reverse, "HS_Fly_Bee.mp3", &replay::Event::subject);
  // base() of a reverse iterator points one past the event found, so it equals begin() only if
  // there was none. This has to be known before `buzz` is read.
  ASSERT_NE(buzz.base(), game.events().begin());
  EXPECT_EQ(buzz->kind, "sound_stop");
  EXPECT_LE(buzz->t, gone);
}

}  // namespace
