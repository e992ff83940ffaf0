/*
 * Plays After_Bath_View through the driver. Each test lets the walkthrough run until
 * bubble_pop.mp3 has sounded a set number of times, then lifts the finger and goes on by hand.
 */
#include "game/support.h"

namespace {

TEST(AfterBath, TheDressGoesOnAlongItsHint) {
  Driver game;
  game.open("After_Bath_View");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("bubble_pop.mp3") == 9; }));
  game.up();
  ASSERT_TRUE(game.wait_for("bv_pointer.png", 5));
  game.drag({437, 56}, {341, 318});
  EXPECT_TRUE(shows_within(game, "bv_popup_perfume.png", 3));
}

TEST(AfterBath, ThePerfumeCanBeLedAwayFromTheFarCornerOfItsPanel) {
  Driver game;
  game.open("After_Bath_View");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("bubble_pop.mp3") == 10; }));
  game.up();
  game.wait(3);
  const replay::Rect panel = game.look().find("bv_popup_perfume.png").value().box;
  // One pixel inside the panel's top right corner, so that the touch still lands on it.
  const Point corner{panel.right() - 1, panel.y + 1};
  constexpr Point on_kitten{364, 450};
  game.down(corner);
  game.move(corner + Point{-1, 0});
  game.move(on_kitten);
  EXPECT_TRUE(game.look().shows_at("bv_use_perfume.png", on_kitten));
}

}  // namespace
