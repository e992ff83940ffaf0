/*
 * Plays Bag_Packing, which has two parts: nine objects are packed as a bubble asks for them, then
 * the mother is looked after for a minute. The packing tests start from a tap on the bag and learn
 * from walkthrough::asked_for what is wanted. The others begin with play_to_the_wait and measure
 * time from its return, so their waits depend on one another. The last test goes to the phone's
 * screen and back with a popup open each way.
 */
#include "game/adverts.h"
#include "game/hints.h"
#include "walkthroughs/packing.h"

namespace {

constexpr const char* objects = "BP_Object_*";
constexpr const char* bubble = "BP_Beg_Popup.png";
constexpr const char* popup = "kitty_exit_popup_no_button.png";
constexpr Point bag{680, 250};
constexpr Point phone{281, 402};
constexpr Point drink{390, 393};
constexpr Point mother{627.6, 661.63};
constexpr Point heart_target{721.6, 490.37};

void play_to_the_wait(Driver& game) {
  game.open("Bag_Packing");
  ASSERT_TRUE(game.play_until([&] { return game.look().shows("BP_Use_Tool_2.png"); }));
}

TEST(BagPacking, OnlyWhatTheBubbleAsksForCanBePacked) {
  Driver game;
  game.open("Bag_Packing");
  ASSERT_TRUE(game.wait_for("BP_Thumb_Tool_1.png"));
  game.tap(bag);
  ASSERT_TRUE(game.wait_for(bubble));
  const auto wanted = walkthrough::asked_for(game.look(), objects).value();
  for (const auto& other : game.look().in_sight(objects)) {
    // The wanted object is known by its place: whatever has its centre inside that box is passed
    // over.
    if (wanted.box.contains(other.centre())) continue;
    game.drag(other.centre(), bag);
  }
  game.tap(phone);
  EXPECT_EQ(game.sounds("tapbutton.mp3"), 1);
  game.drag(wanted.centre(), bag);
  // One sound after all the drags shows that the others were refused; one wrong object let in
  // would make it two.
  EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), 1);
}

TEST(BagPacking, AFingerThatFollowsTheHintPacksEachObject) {
  Driver game;
  game.open("Bag_Packing");
  ASSERT_TRUE(game.wait_for("BP_Thumb_Tool_1.png"));
  game.tap(bag);
  for (int packed = 1; packed <= 9; ++packed) {
    game.wait(2);
    // Read before the hint is followed, since packing the object changes the request; it names the
    // object if the step fails.
    const auto wanted = walkthrough::asked_for(game.look(), objects).value();
    ASSERT_TRUE(follow_hint(game, {"HS_Put_Sound.mp3"})) << wanted.picture;
    ASSERT_EQ(game.sounds("HS_Put_Sound.mp3"), packed) << wanted.picture;
  }
}

TEST(BagPacking, ABubbleThatIsStillGrowingClosesWithItsRequest) {
  Driver game;
  game.open("Bag_Packing");
  ASSERT_TRUE(game.wait_for("BP_Thumb_Tool_1.png"));
  game.tap(bag);
  // Short enough that the bubble has not reached its full size when the object is dropped.
  game.wait(0.2);
  game.drag(walkthrough::asked_for(game.look(), objects).value().centre(), bag, 0.1);
  game.wait(0.5);
  EXPECT_FALSE(game.look().shows(bubble));
}

TEST(BagPacking, IsWonByAMinuteOfTurns) {
  Driver game;
  play_to_the_wait(game);
  const double start = game.now();
  ASSERT_TRUE(game.play_until([&] { return game.look().shows("kitty_next.png"); }));
  EXPECT_NEAR(game.now() - start, 60, 0.6);
  EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), 9);
  EXPECT_GE(game.sounds("BP_Girl_Drink.mp3"), 2 * 4);
  EXPECT_GE(game.sounds("BP_heart_beat.mp3"), 4 * 3);
  // A loss would show up as a message, as the next test expects.
  EXPECT_EQ(game.count("message"), 0);
}

TEST(BagPacking, IsLostOnceWhenEitherNeedIsIgnored) {
  for (const bool gives_drink : {false, true}) {
    Driver game;
    play_to_the_wait(game);
    game.wait(2);
    if (gives_drink) game.drag(drink, mother, 1);
    // With nothing given there is no message at 2 + 27 = 29 seconds, and one at 30.1. A drink
    // moves the loss later, so that case waits longer.
    game.wait(gives_drink ? 35 : 27);
    EXPECT_EQ(game.count("message"), 0);
    game.wait(gives_drink ? 3 : 1.1);
    EXPECT_EQ(game.subjects("message"), Names{"Level Fail"});
    // Another minute, in which the loss must not be told again.
    game.wait(60);
    EXPECT_EQ(game.count("message"), 1);
    EXPECT_FALSE(game.look().shows("kitty_next.png"));
  }
}

TEST(BagPacking, AFingerThatFollowsTheHintsLooksAfterTheMother) {
  Driver game;
  play_to_the_wait(game);
  for (const char* given : {"BP_Girl_Drink.mp3", "BP_heart_beat.mp3", "BP_Girl_Drink.mp3"}) {
    ASSERT_TRUE(follow_hint(game, {given})) << given;
  }
}

TEST(BagPacking, TheHeartsHintLeadsToItsTarget) {
  Driver game;
  play_to_the_wait(game);
  game.wait(2);
  // The drink is given first, so that the next hint is for the heart.
  game.drag(drink, mother, 1);
  game.wait(8);
  ASSERT_TRUE(game.wait_for(hint_hand));  // it rests at the end of its way
  EXPECT_LT(replay::distance(fingertip_of(game.look().find(hint_hand).value()), heart_target), 1);
}

TEST(BagPacking, AToolHeldThroughTheWinGivesNothingAndSparesTheCheer) {
  Driver game;
  play_to_the_wait(game);
  const double start = game.now();
  game.wait(20);
  game.drag(drink, mother, 1);
  game.wait(20);
  game.drag({482, 361}, heart_target, 1);
  // However long the steps above took, this ends 59 seconds after the start, so the drink is
  // picked up just before the win at 60.
  game.wait(start + 59 - game.now());
  game.down(drink);
  ASSERT_TRUE(game.look().shows("BP_Use_Tool_3.png"));
  ASSERT_TRUE(game.wait_for("kitty_next.png"));
  // Counted after the win, so that the drop on the mother below must add nothing.
  const int sips = game.sounds("BP_Girl_Drink.mp3");
  game.move({623, 530});
  game.up();
  game.wait(2);
  EXPECT_EQ(game.sounds("BP_Girl_Drink.mp3"), sips);
  EXPECT_EQ(game.sounds("RC_cheer.mp3"), 1);
}

TEST(BagPacking, APopupLeftOpenAsThePhoneComesOrGoesClosesItself) {
  Driver game;
  offer_adverts(game, 0);
  game.open("Bag_Packing");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("HS_Put_Sound.mp3") == 9; }));
  game.up();
  game.wait(2);

  // The home button opens the popup after its pulse, in the very frame in which the phone is tapped.
  game.down({60, 60});
  game.up();
  game.wait(0.4 - 3 * one_frame);
  game.tap(phone);
  ASSERT_EQ(game.scene(), "Phone_Clean");
  // Proves that the popup did open, since it brings the rectangle; the next line then shows that
  // it was hidden again.
  ASSERT_EQ(game.count("java", "showRectangleBanner"), 1);
  EXPECT_FALSE(Adverts(game).rectangle);

  ASSERT_TRUE(game.play_until([&] { return game.logs("View Done") > 0; }));
  game.up();
  game.key_back();
  ASSERT_TRUE(game.look().shows(popup));
  // In this time the phone's screen goes back by itself, with the popup still open.
  game.wait(2.5);
  ASSERT_EQ(game.scene(), "Bag_Packing");
  EXPECT_FALSE(game.look().shows(popup));
  EXPECT_FALSE(Adverts(game).rectangle);
  EXPECT_TRUE(Adverts(game).top_banner);
  expect_finishes(game);
}

}  // namespace
