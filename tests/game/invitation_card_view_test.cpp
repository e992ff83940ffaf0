/*
 * Plays the card scene with one finger or two and checks that hasty, late or clumsy touches
 * neither skip a step nor lose the item in play. Each test starts a new game and lets a helper
 * bring it to a known moment: an item just chosen, or the envelope just stamped. Some waits are
 * cut short on purpose, to land a touch in the middle of a movement.
 */
#include "game/support.h"

namespace {

constexpr const char* done = "NB_Done.png";

void choose_a_card(Driver& game) {
  game.open("Invitation_Card_View");
  game.wait(4);
  game.tap("IC_Thumb_2.png");  // still locked
  game.tap("IC_Panal_Thumb_1_2.png");
  game.wait(1);
  ASSERT_TRUE(game.look().shows("IC_Use_Item_1_2.png"));
}

// With the fourth stamp, up to the second tap on Done.
void stamp_the_envelope(Driver& game) {
  game.open("Invitation_Card_View");
  ASSERT_TRUE(game.play_until([&] { return game.logs("temp_cnt 125") > 0; }));
  game.up();
  game.wait(4);
  game.tap("IC_Panal_Thumb_6_4.png");
  game.wait(1);
  game.tap(done);
}

TEST(InvitationCardView, ADoubleTapOnDoneSkipsNothing) {
  Driver game;
  choose_a_card(game);
  game.tap(done);
  game.tap(done);
  game.wait(2);
  EXPECT_TRUE(game.look().shows("IC_EP_1.png"));
  EXPECT_FALSE(game.look().shows("IC_postbox.png"));
  expect_finishes(game);
  // The wildcard counts the temp_cnt lines of the whole play, whatever their numbers.
  EXPECT_EQ(game.logs("temp_cnt *"), 125);
}

// Two things see to this: a hidden button reports no release, and the scene takes picks from one category only.
TEST(InvitationCardView, AnItemReleasedAfterItsCategoryWasLeftIsIgnored) {
  Driver game;
  choose_a_card(game);
  // The first finger holds an item of the old category while a second one changes the category.
  // The item is let go last.
  game.down(game.look().find("IC_Panal_Thumb_1_3.png")->centre());
  game.down(game.look().find("IC_Thumb_2.png")->centre(), 1);
  game.up(1);
  game.up();
  EXPECT_TRUE(game.look().shows("IC_Panal_Thumb_2_*"));
  EXPECT_TRUE(game.look().shows("IC_Use_Item_1_2.png"));
  EXPECT_EQ(game.look().in_sight("IC_Use_Item_*").size(), 1);
  EXPECT_EQ(game.missing(), Names{});
}

TEST(InvitationCardView, AStampPickedAfterDoneNeitherCountsNorCallsTheButtonBack) {
  Driver game;
  stamp_the_envelope(game);
  game.wait(0.8);
  game.tap("IC_Panal_Thumb_6_2.png");
  game.wait(2);
  EXPECT_FALSE(game.look().shows(done));
  // The fourth stamp, picked before Done, must still lie at the middle of the card.
  EXPECT_TRUE(game.look().shows_at("IC_Panal_Thumb_6_4.png", game.look().find("IC_post_card_1.png")->centre()));
}

TEST(InvitationCardView, ALetterThatSnappedBackCanBeTakenAtOnceAndFollowsItsHintIntoTheBox) {
  constexpr Point home{578, 343};
  Driver game;
  stamp_the_envelope(game);
  game.wait(2);
  game.drag(home, {200, 200}, 1.1);
  // No wait comes before this second drag, so a letter that was still locked after snapping back
  // would make no sound.
  game.drag(home, {386, 617});
  EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), 1);
}

TEST(InvitationCardView, ALetterCaughtOnItsWayInStaysInTheHand) {
  Driver game;
  stamp_the_envelope(game);
  ASSERT_TRUE(shows_within(game, "IC_post_card_1.png", 2));
  game.down(game.look().find("IC_post_card_1.png").value().handle());
  game.move({100, 200});
  game.wait(0.5);
  // A held letter has a y that is 100 more than the finger's: 200 gives 300.
  EXPECT_TRUE(game.look().shows_at("IC_post_card_1.png", {100, 300}));
}

}  // namespace
