// The birth and the care of the baby.
#include "game/hints.h"

namespace {

using replay::Seconds;

constexpr const char* birth = "Baby_Born_View";
constexpr const char* care = "Care_View";

// The tests take this sound as the sign that a tool was picked up, so an unchanged count means
// that a press was refused.
int picks(const Driver& game) { return game.sounds("tapbutton.mp3"); }

// Plays the level until `thumb` is on show, then lifts the finger and lets half a second pass. A
// failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// as well.
void play_to(Driver& game, const char* level, const char* thumb) {
  game.open(level);
  ASSERT_TRUE(game.play_until([&] { return game.look().shows(thumb); }));
  game.up();
  // Looks for the thumb again, because lifting the finger may break off a gesture that was under
  // way.
  ASSERT_TRUE(game.wait_for(thumb));
  game.wait(0.5);
}

TEST(Birth, CountsSqueezesStrokesAndBitesAndEndsWithTheBaby) {
  Driver game;
  game.open(birth);
  ASSERT_TRUE(game.play_until([&] { return game.sounds("RC_cheer.mp3") > 0; }));
  EXPECT_EQ(game.sounds("DT_Air_Blow.mp3"), 5);
  // The pattern gathers the lines of all the counted steps, 516 in sum. One line too many or too
  // few in any step breaks it, but the sum does not tell which step it was.
  EXPECT_EQ(game.logs("counter *"), 10 + 251 + 251 + 4);
  EXPECT_TRUE(game.look().shows("BB_Baby.png"));
  EXPECT_FALSE(game.look().shows("CM_Certain.png"));
}

TEST(Care, CountsStrokesAndDrops) {
  Driver game;
  game.open(care);
  expect_finishes(game);
  // 254 + 378 + 306 makes 938 lines, again summed over all the strokes that log under this name.
  EXPECT_EQ(game.logs("temp_cnt *"), 254 + 3 * 126 + 6 * 51);
  EXPECT_EQ(game.sounds("PC_Drop.mp3"), 2 * 5);
}

TEST(Birth, AFingerThatFollowsAHintDoesItsStep) {
  // A row holds the picture to wait for, the two ends of the finger's way and the sound that
  // proves the step. The first point lies on the tool itself: later tests press {211, 114} for the
  // cotton and {228, 94} for the first bite.
  expect_hints_work(birth, {{"BB_Thumb_Tool_1.png", {163, 92}, {289, 403}, "BP_heart_beat.mp3"},
                            {"BB_Thumb_Tool_2.png", {211, 114}, {89, 175}, "DT_snd_liquidsuck.mp3"},
                            {"BB_Thumb_Tool_2_1.png", {90, 230}, {226, 180}, "DT_cotton_rub.mp3"},
                            {"BB_Thumb_Tool_3.png", {178, 63}, {226, 180}, "DT_Injection.mp3"},
                            {"BB_Thumb_Tool_4.png", {163, 106}, {217, 169}, "HS_Put_Sound.mp3"},
                            {"BB_Thumb_Tool_5.png", {150, 79}, {469, 320}, "BB_Cream.mp3"},
                            {"BB_Thumb_Tool_6.png", {161, 81}, {469, 320}, "BB_Cream.mp3"},
                            {"BB_Thumb_Tool_7.png", {228, 94}, {180, 460}, "DT_Eat.mp3"},
                            {"BB_Thumb_Tool_8.png", {148, 80}, {180, 460}, "DT_Eat.mp3"},
                            {"BB_Thumb_Tool_9.png", {68, 59}, {180, 460}, "DT_Eat.mp3"},
                            {"BB_Thumb_Tool_10.png", {82, 104}, {180, 460}, "DT_Eat.mp3"},
                            {"BB_Thumb_Tool_11.png", {152, 117}, {180, 460}, "BP_Girl_Drink.mp3"},
                            {"BB_Thumb_Tool_13.png", {151, 83}, {194, 489}, "BP_heart_beat.mp3"}});
}

TEST(Care, AFingerThatFollowsAHintDoesItsStep) {
  // The row of the hand starts at {95, 167}, as the one before it does: the same tool is used
  // twice, with another goal the second time, {494, 580} instead of {327, 571}.
  expect_hints_work(care, {{"CV_Thumb_Tool_1.png", {96, 109}, {398, 482}, "DT_cotton_rub.mp3"},
                           {"CV_Thumb_Tool_2.png", {44, 73}, {106, 149}, "DT_snd_liquidsuck.mp3"},
                           {"CV_Use_Tool_2.png", {91, 235}, {498, 304}, "HS_towel_rub.mp3"},
                           {"CV_Thumb_Tool_3.png", {76, 69}, {416, 443}, "DT_wrong_item.mp3"},
                           {"CV_Thumb_Tool_4.png", {107, 89}, {373, 361}, "BB_Cream.mp3"},
                           {"CV_Thumb_Tool_5.png", {100, 90}, {412, 647}, "HS_Put_Sound.mp3"},
                           {"CV_Thumb_Tool_6.png", {95, 167}, {327, 571}, "HS_Put_Sound.mp3"},
                           {"Hand_Indication.png", {95, 167}, {494, 580}, "HS_Put_Sound.mp3"},
                           {"BB_Thumb_Tool_1.png", {154, 90}, {464, 308}, "BP_heart_beat.mp3"},
                           {"BB_Thumb_Tool_3.png", {95, 137}, {263, 322}, "DT_Injection.mp3"},
                           {"CV_Thumb_Tool_11.png", {72, 127}, {266, 316}, "DT_Put_Sound.mp3"},
                           {"FS_Syrup_Bottle_3.png", {121, 69}, {422, 441}, "FS_drink_syrup.mp3"},
                           {"CV_Thumb_Tool_13.png", {101, 78}, {450, 165}, "DT_Put_Sound.mp3"}});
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
  // The tool with two rows is tried after its first and after its second use, as the busy time
  // differs: 3.5 and 5 seconds.
  for (const auto& [level, thumb, sign, subject, times, busy] : cases) {
    SCOPED_TRACE(std::string(thumb) + ", " + subject);
    Driver game;
    ASSERT_NO_FATAL_FAILURE(play_to(game, level, thumb));
    // `play_to` has just seen the thumb, so the result of `find` can be dereferenced. After the
    // work the picture may be gone, hence the place is kept.
    const Point slot = game.look().find(thumb)->centre();
    const int wanted = game.count(sign, subject) + times;
    ASSERT_TRUE(game.play_until([&] { return game.count(sign, subject) >= wanted; }));
    // Play can stop in the middle of a gesture, and a finger still down would spoil the taps that
    // follow.
    game.up();
    const int before = picks(game);
    // Taps without a pause for the whole busy time, so a tool that wakes too early is caught at
    // whatever moment it does.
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
    // The sound tells that the tool has been dipped, and play stops there, before the wet tool has
    // been used up.
    ASSERT_TRUE(game.play_until([&] { return game.sounds("DT_snd_liquidsuck.mp3") > 0; }));
    game.up();
    game.wait(1);
    ASSERT_TRUE(game.tap(wet));
    game.wait(1);
    // Both pictures are checked, since a dry tool that came back beside the wet one would also be
    // wrong.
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
  // Read after the drag, so that the pick-up which the drag itself made is not counted against the
  // tap.
  const int before = picks(game);
  game.tap({211, 114});
  EXPECT_EQ(picks(game), before);
  // The dip must still come to its end: the tap may neither take the cotton nor break off its way
  // to the wet picture.
  EXPECT_TRUE(game.wait_for("BB_Thumb_Tool_2_1.png"));
}

TEST(Birth, NoHintStartsWhileTheNextBiteIsInTheHand) {
  Driver game;
  ASSERT_NO_FATAL_FAILURE(play_to(game, birth, "BB_Thumb_Tool_7.png"));
  // The first bite is carried to the mouth, and the finger then goes down on the second one and
  // stays there for the two seconds in which a hint might start.
  game.drag({228, 94}, {180, 355}, 0.7);
  game.down({148, 80});
  game.wait(2);
  // Without this the test could pass for the wrong reason, with the first bite missed and the
  // second never in the hand.
  ASSERT_EQ(game.sounds("DT_Eat.mp3"), 1);
  EXPECT_FALSE(game.look().shows("Hand_Indication.png"));
}

TEST(Care, TheRingShowsInFrontOfTheBaby) {
  Driver game;
  ASSERT_NO_FATAL_FAILURE(play_to(game, care, "BB_Thumb_Tool_1.png"));
  // The finger stays down, because the ring is looked for while the tool is held.
  game.down({154, 90});
  game.wait(0.1);
  Names order;
  // Relies on `in_sight` listing things from back to front; the other pictures are passed over, as
  // only the order of these two matters.
  for (const replay::Thing& thing : game.look().in_sight("*")) {
    if (thing.picture == "TV_Character.png" || thing.picture == "BB_red_round.png") order.push_back(thing.picture);
  }
  // The whole list is compared, so a picture that is missing or drawn twice fails as well as a
  // wrong order.
  EXPECT_EQ(order, (Names{"TV_Character.png", "BB_red_round.png"}));
}

}  // namespace
