/*
 * Plays the feeding level, whose numbered requests come round again once all have been served.
 * reach_request stops at a request by its log line and lifts the finger; from there the tests drag
 * food, drink or tools themselves and count the sounds that follow. Timing matters in several of
 * them, as they act while a thing is still coming in or has just been let go.
 */
#include "game/hints.h"

namespace {

constexpr Point mouth{421, 445};

// Plays until that request begins, and lifts the finger.
bool reach_request(Driver& game, int request) {
  const bool reached = game.play_until([&] { return game.logs("item_count " + std::to_string(request)) > 0; });
  game.up();
  return reached;
}

Names sounds_since(const Driver& game, std::size_t first) {
  // `first` is the number of sounds heard before the stretch of interest and must not exceed the
  // present count, or the copy would start beyond the end. Files with other prefixes are left out.
  const Names all = game.subjects("sound");
  Names own;
  std::copy_if(all.begin() + static_cast<std::ptrdiff_t>(first), all.end(), std::back_inserter(own),
               [](const std::string& file) { return file.starts_with("EV_") || file.starts_with("DT_"); });
  return own;
}

TEST(EatingView, MayBeLeftBeforeTheNapkinIsOn) {
  Driver game;
  game.open("Eating_View");
  ASSERT_TRUE(game.tap("kitty_next.png"));
  game.wait(1);
  EXPECT_EQ(game.scene(), "Loading_AD");
}

// Each request brings its things in from beyond an edge; a picture too large for its waiting place would peek in.
TEST(EatingView, WhatIsYetToComeWaitsOutOfSight) {
  Driver game;
  game.open("Eating_View");
  game.wait(0.5);
  for (const char* waiting :
       {"EV_Tool_1.png", "EV_Plate.png", "EV_Knife.png", "EV_Milk_Thumb.png", "EV_Milk_Bottle_*.png", "EV_pototo_ani_*",
        "EV_pillar.png", "EV_Bowl_ani_*", "EV_Mix_tool_*", "EV_Spoon*", "EV_Bowel_*", "EV_packet_*", "EV_Orange*",
        "EV_mixer_down.png", "EV_Jar_*", "EV_Top.png"}) {
    EXPECT_FALSE(game.look().shows(waiting)) << waiting;
  }
}

TEST(EatingView, TheSecondRoundOfRequestsIsServedLikeTheFirst) {
  Driver game;
  game.open("Eating_View");
  Names rounds[2];
  for (const int round : {1, 2}) {
    const std::size_t before = game.subjects("sound").size();
    // A round is over when the next one logs "item_count 1" again: the first ends at the second
    // such line, the second at the third.
    ASSERT_TRUE(game.play_until([&] { return game.logs("item_count 1") > round; }));
    rounds[round - 1] = sounds_since(game, before);
    // These counts run from the start of the game, hence the factor: 18 lines, 26 bites and 7 cuts
    // after one round, 36, 52 and 14 after two.
    EXPECT_EQ(game.logs("item_count,Plate_Item_No *"), 18 * round);
    EXPECT_EQ(game.sounds("DT_Eat.mp3"), (18 + 4 + 4) * round);
    EXPECT_EQ(game.sounds("HS_cut.mp3"), (3 + 4) * round);
    EXPECT_EQ(game.sounds("BP_Girl_Drink.mp3"), round);
  }
  EXPECT_EQ(rounds[0], rounds[1]);
}

TEST(EatingView, AToolThatRidesAboveTheFingerWorksAtItsHintsEndAndNotOnTheWay) {
  const struct {
    const char* tool;
    // Must show together with the tool. EV_Spoon.png serves two steps, which the spoon alone would
    // not tell apart.
    const char* once_in_sight;
  } hints[] = {
      {"EV_Milk_Thumb.png", "EV_Milk_Bottle_Cap_Thumb.png"},
      {"EV_Spoon.png", "EV_Bowl_ani_2_5.png"},
      {"EV_packet_2.png", "EV_packet_2.png"},
      {"EV_Spoon.png", "EV_Bowel_back.png"},
  };
  Driver game;
  game.open("Eating_View");
  for (const auto& hint : hints) {
    SCOPED_TRACE(hint.once_in_sight);
    ASSERT_TRUE(game.play_until([&] { return game.look().shows(hint.once_in_sight) && game.look().shows(hint.tool); }));
    game.up();
    game.wait(2);
    const auto [from, to] = watch_hint(game).value();
    const int drops = game.sounds("HS_Put_Sound.mp3");
    // Let go 65 to the right of the hint's end and 15 below it, where the tool must not work yet.
    // The second drag goes to the exact end and has to count once.
    game.drag(from, to + Point{65, -15}, 1);
    EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), drops);
    game.wait(1);
    game.drag(from, to, 1);
    EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), drops + 1);
  }
}

TEST(EatingView, FoodLetGoJumpsBackAndIsRefusedForASecond) {
  Driver game;
  game.open("Eating_View");
  ASSERT_TRUE(reach_request(game, 1));
  game.wait(3);
  const Point slot = game.look().find("EV_Plate_Item_1_1.png")->centre();
  game.drag(slot, {100, 600}, 0.05);
  // Compared exactly and without a wait, so the food has to be back at once and may not glide.
  EXPECT_EQ(game.look().find("EV_Plate_Item_1_1.png")->centre(), slot);
  game.wait(0.6);
  // Begins 0.6 s after the food was let go and ends at 0.8 s, so it is refused. The next try
  // begins at 1.1 s and succeeds.
  game.drag(slot, mouth, 0.2);
  EXPECT_EQ(game.sounds("DT_Eat.mp3"), 0);
  game.wait(0.3);
  game.drag(slot, mouth, 0.2);
  EXPECT_EQ(game.sounds("DT_Eat.mp3"), 1);
}

TEST(EatingView, ANapkinCaughtOnItsWayInStaysOnTheNeck) {
  Driver game;
  game.open("Eating_View");
  game.wait(1.2);
  game.drag(game.look().find("EV_Tool_1.png")->handle(), {403, 274}, 0.05);
  ASSERT_EQ(game.logs("item_count 1"), 1);
  // Lets the napkin's way in run out; if catching it had not ended that movement, it would be
  // carried off the neck. It hangs 50 above the finger, so 274 becomes 324.
  game.wait(1);
  EXPECT_TRUE(game.look().shows_at("EV_Tool_1.png", {403, 324}));
}

TEST(EatingView, ADrinkSnatchedAsItAppearsIsDrunkOnce) {
  Driver game;
  game.open("Eating_View");
  ASSERT_TRUE(reach_request(game, 6));
  ASSERT_TRUE(shows_within(game, "EV_Plate_Item_6_1.png", 10));
  game.drag({402, 212.73}, {410, 330}, 0.03);
  ASSERT_EQ(game.sounds("BP_Girl_Drink.mp3"), 1);
  // Time for the rest of the drink's entrance, which must not bring back what has been drunk.
  game.wait(5);
  EXPECT_FALSE(game.look().shows("EV_Plate_Item_6_1.png"));
}

}  // namespace
