/*
 * Plays the toys of Baby_Play_View, which the fixture opens and lets settle for three seconds
 * before each test. A test taps a toy's thumbnail, waits for it to open, touches it and checks
 * sounds and pictures. The cards are on the second page, so show_second_page comes before their
 * thumbnail. Several tests leave or close a toy in mid-action, to see that nothing stays behind or
 * stops the touches.
 */
#include "game/hints.h"

namespace {

constexpr Point next_page{700, 60};

class BabyPlayView : public testing::Test {
 protected:
  BabyPlayView() {
    game.open("Baby_Play_View");
    game.wait(3);
  }

  // A failed ASSERT leaves only this helper: the test is marked as failed but runs on.
  void tap_and_wait(std::string_view picture, double time = 1.1) {
    ASSERT_TRUE(game.tap(picture)) << picture;
    game.wait(time);
  }

  void show_second_page() {
    game.tap(next_page);
    game.wait(0.5);
  }

  // Finds a card that lies face down by the object on its other side, so that a test can choose a
  // pair or an odd couple.
  Point cover_of(const char* object, int which) { return game.look().all(object).at(which).centre(); }

  void expect_next_screen_hears() {
    game.wait(0.5);
    ASSERT_EQ(game.scene(), "Loading_AD");
    // Taken before Gift_View opens, so that the one tap there must add exactly one sound.
    const int taps = game.sounds("tapbutton.mp3");
    game.open("Gift_View");
    game.tap("GV_Bg_Gift_2.png");
    EXPECT_EQ(game.sounds("tapbutton.mp3"), taps + 1);
  }

  Driver game;
};

TEST_F(BabyPlayView, EveryToyIsPlayed) {
  expect_finishes(game);
  // The pieces of the two puzzles, five and eight.
  EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), 5 + 8);
  EXPECT_EQ(game.sounds("Correct Put.mp3"), 6);
  EXPECT_EQ(game.sounds("RC_cheer.mp3"), 3);
  EXPECT_EQ(game.sounds("PV_Guitar_Sound_?.mp3"), 4);
  EXPECT_EQ(game.sounds("PV_Guitar_?.mp3"), 8);
  EXPECT_EQ(game.sounds("PV_Ball_Move_Sound.mp3"), 1);
  EXPECT_EQ(game.sounds("PV_car.mp3"), 1);
}

TEST_F(BabyPlayView, AFingerThatFollowsTheHintsSolvesBothPuzzles) {
  for (const auto& [thumb, pieces] : {std::pair{"PV_Thumb_1.png", 5}, {"PV_Thumb_4.png", 8}}) {
    // The sounds add up over the whole game, so each puzzle is measured from its own start: the
    // second goes from 5 to 13.
    const int before = game.sounds("HS_Put_Sound.mp3");
    tap_and_wait(thumb);
    for (int piece = 0; piece < pieces; ++piece) ASSERT_TRUE(follow_hint(game, {"HS_Put_Sound.mp3"})) << thumb;
    EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), before + pieces) << thumb;
    game.wait(5);
  }
}

TEST_F(BabyPlayView, LeavingAsTheCardsAreDealtKeepsTheAppListening) {
  show_second_page();
  // The way out is tapped first, so the cards open while the screen is already leaving.
  game.tap("kitty_next.png");
  game.tap("PV_Thumb_6.png");
  expect_next_screen_hears();
}

TEST_F(BabyPlayView, LeavingAsACardTurnsKeepsTheAppListening) {
  show_second_page();
  // The deal has to end before a card can be turned; the other card tests wait as long.
  tap_and_wait("PV_Thumb_6.png", 5.1);
  tap_and_wait("kitty_next.png", 0.3);
  game.tap("PV_front_card.png");
  expect_next_screen_hears();
}

TEST_F(BabyPlayView, OddCardsTurnBackAndAPairLeavesUntilTheNextDeal) {
  const auto covers = [&] { return game.look().in_sight("PV_front_card.png").size(); };
  const auto turn = [&](Point first, Point second) {
    for (const Point card : {first, second}) {
      game.tap(card);
      game.wait(0.8);
    }
  };
  show_second_page();
  tap_and_wait("PV_Thumb_6.png", 5.1);
  turn(cover_of("PV_Card_Object_1.png", 0), cover_of("PV_Card_Object_2.png", 0));
  EXPECT_EQ(game.sounds("wrong_put_sfx.mp3"), 1);
  // Two different objects turn back, so all twelve covers are in sight again; the pair below takes
  // two away and leaves ten.
  EXPECT_EQ(covers(), 12);
  turn(cover_of("PV_Card_Object_1.png", 0), cover_of("PV_Card_Object_1.png", 1));
  EXPECT_EQ(covers(), 10);

  tap_and_wait("NB_Close.png");
  tap_and_wait("PV_Thumb_6.png", 5.1);
  EXPECT_EQ(covers(), 12);
}

TEST_F(BabyPlayView, ClosingAPuzzleDropsThePieceThatAnotherFingerHolds) {
  tap_and_wait("PV_Thumb_1.png");
  // Finger 1 holds the piece, so that finger 0 is free to press the close button.
  game.down(game.look().find("PV_Thumb_Shape_1.png")->centre(), 1);
  game.wait(1.1);
  ASSERT_TRUE(game.look().shows("arrow.png"));
  game.down(game.look().find("NB_Close.png")->centre());
  EXPECT_FALSE(game.look().shows("arrow.png"));
}

TEST_F(BabyPlayView, ABallStartedAsAPuzzleEndsStaysInTheRoom) {
  // The cheer has sounded and the close button has gone, which is the moment when the puzzle ends
  // by itself.
  ASSERT_TRUE(game.play_until([&] { return game.sounds("RC_cheer.mp3") == 1 && !game.look().shows("NB_Close.png"); }));
  tap_and_wait("PV_Thumb_2.png", 4);
  EXPECT_TRUE(game.look().shows("PV_Tool_2.png"));
}

TEST_F(BabyPlayView, AHintLeavesWithTheToyThatALateCheerPutsAway) {
  // The fifth piece completes the puzzle, but it is closed by hand before its cheer, which then
  // comes while the guitar is out.
  ASSERT_TRUE(game.play_until([&] { return game.sounds("HS_Put_Sound.mp3") == 5; }));
  game.up();
  game.wait(1);
  tap_and_wait("NB_Close.png");
  tap_and_wait("PV_Thumb_3.png", 0.5);
  ASSERT_TRUE(game.look().shows("PV_Guitar.png"));
  game.wait(2);
  EXPECT_FALSE(game.look().shows("PV_Guitar.png"));
  EXPECT_FALSE(game.look().shows(hint_hand));
}

}  // namespace
