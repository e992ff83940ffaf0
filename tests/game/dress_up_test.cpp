/*
 * Tries on the wardrobe of the dress-up scene and probes the moments at which its buttons and the
 * way on are not ready yet. The fixture's choose() taps and then waits 1.2 s for the result; a
 * test that needs two taps in quick succession calls the driver directly.
 */
#include "game/support.h"

namespace {

class DressUp : public testing::Test {
 protected:
  DressUp() { game.open("kitty_dressup"); }

  void choose(const std::string& picture) {
    // A failed ASSERT leaves this helper only: the wait is skipped, but the calling test goes on.
    ASSERT_TRUE(game.tap(picture)) << picture;
    game.wait(1.2);
  }

  Driver game;
};

TEST_F(DressUp, EachOfTheFortyThumbnailsPutsOnItsOwnItem) {
  game.wait(6);
  for (int button = 1; const std::string category : {"dress", "glass", "ribbon", "shoes"}) {
    choose("icon_button_" + std::to_string(button++) + ".png");
    for (int number = 1; number <= 10; ++number) {
      // Five thumbnails show at a time, so numbers 6 to 10 are on the next page.
      if (number == 6) choose("next_1.png");
      const std::string item = category + '_' + std::to_string(number);
      choose(item + "_thumb.png");
      EXPECT_TRUE(game.look().shows(item + ".png")) << item;
      EXPECT_EQ(game.look().in_sight("*_thumb.png").size(), 5U);
    }
  }
  EXPECT_EQ(game.look().in_sight("*_10.png").size(), 4U);
  EXPECT_EQ(game.sounds("starTouch.mp3"), 40);
  EXPECT_EQ(game.sounds("coloring_selected.mp3"), 30);  // a dress goes on silently
  EXPECT_EQ(game.missing(), Names{});
}

TEST_F(DressUp, TheWardrobeWaitsForItsButtonsAndTheWayOnForAChoice) {
  game.wait(3);
  choose("icon_button_1.png");
  EXPECT_FALSE(game.look().shows("*_thumb.png"));
  game.wait(1);
  choose("icon_button_1.png");
  EXPECT_FALSE(game.look().shows("kitty_next.png"));

  ASSERT_TRUE(game.tap("dress_2_thumb.png"));
  ASSERT_TRUE(game.tap("dress_3_thumb.png"));
  // The second tap comes while the first dress is still on its way and must be ignored.
  EXPECT_EQ(game.sounds("starTouch.mp3"), 1);
  choose("kitty_next.png");  // while the dress is still in the air
  EXPECT_EQ(game.scene(), "Loading_AD");
  EXPECT_EQ(game.sounds("button_touch.mp3"), 1);
}

}  // namespace
