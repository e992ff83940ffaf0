/*
 * Plays the mouse_view scene by touch and checks it by what the screen shows and which sounds were
 * heard. The fixture opens a fresh scene for each test. A test first waits for the wave it needs,
 * found by counting things on the board or by comparing boxes, then taps it and reads the progress
 * bar, where a mouse adds 5 and a bomb takes 5 off. The last two tests leave the board alone
 * instead: one for an hour of game time, the other after the level is finished.
 */
#include "game/support.h"

namespace {

class MouseView : public testing::Test {
 protected:
  MouseView() { game.open("mouse_view"); }

  double progress() const { return game.look().find("progress_middle51.png")->percent.value(); }
  std::size_t on_board() const { return game.look().things.size(); }

  // Waits for a wave in which one of these comes alone, and returns while it is still rising.
  void await_lone(const char* picture) {
    // A count that rises by exactly one between two looks 0.02 s apart means that a single thing
    // came up; two at once, or one coming as another goes, is passed over. The assertion returns
    // from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    for (bool lone = false; !lone;) {
      ASSERT_LT(game.now(), 600);
      const std::size_t before = on_board();
      game.wait(0.02);
      if (on_board() != before + 1) continue;
      game.wait(0.15);  // the wave before has gone by then
      lone = game.look().shows(picture);
    }
  }

  Driver game;
};

TEST_F(MouseView, ABombBlastsOnce) {
  // From 30 there is room for 5 to come off, and for a second 5 to show if a later tap counted
  // too.
  ASSERT_TRUE(game.play_until([&] { return progress() >= 30; }));
  game.up();
  ASSERT_NO_FATAL_FAILURE(await_lone("bomb.png"));
  const double before = progress();
  const Point bomb = game.look().find("bomb.png")->centre();
  for (int tap = 0; tap < 4; ++tap) {
    game.tap(bomb);
    game.wait(0.1);
  }
  EXPECT_EQ(game.sounds("bomb.mp3"), 1);
  EXPECT_EQ(progress(), before - 5);
}

TEST_F(MouseView, AMouseCountsOnceAndOnlyWhileItIsUp) {
  ASSERT_NO_FATAL_FAILURE(await_lone("mouse_spine.json"));
  const auto tap_face = [&] { game.tap(game.look().find("mouse_spine.json")->centre() + Point{0, 70}); };
  // This tap comes while the mouse is still rising and must count for nothing. Of the two taps
  // after the pause only one may count, so the bar ends at 5 and not at 10.
  tap_face();
  EXPECT_EQ(progress(), 0);
  game.wait(0.3);
  tap_face();
  tap_face();
  EXPECT_EQ(progress(), 5);
}

TEST_F(MouseView, AMouseWinsOverABombThatTheSameTouchMeets) {
  constexpr double reach = 55;  // half the side of the box that follows the finger
  const auto mouse_and_bomb = [&]() -> std::optional<Point> {
    const replay::Sight sight = game.look();
    for (const auto& hit_box : sight.all("CloseNormal.png")) {
      if (!hit_box.box.meets(engine::canvas) || hit_box.centre().y < 300) continue;  // out, or the finger's box
      for (const auto& mouse : sight.in_sight("mouse_spine.json")) {
        const Point at{mouse.centre().x, hit_box.centre().y};
        // A square of 110 around the point: for {300, 400} it spans 245 to 355 across and 345 to
        // 455 up.
        const engine::Rect touch{at.x - reach, at.y - reach, 2 * reach, 2 * reach};
        if (!mouse.box.contains(at) || !touch.meets(hit_box.box)) continue;
        for (const auto& bomb : sight.in_sight("bomb.png")) {
          if (bomb.box.meets(touch)) return at;
        }
      }
    }
    return std::nullopt;
  };
  std::optional<Point> at;
  while (!(at = mouse_and_bomb())) {
    ASSERT_LT(game.now(), 900);
    game.wait(2 * one_frame);
  }
  game.tap(*at);
  EXPECT_EQ(game.sounds("p023_fly_click.mp3"), 1);
  EXPECT_EQ(game.sounds("bomb.mp3"), 0);
  EXPECT_EQ(progress(), 5);
}

TEST_F(MouseView, LeftAloneForAnHourItDoesNotGrow) {
  constexpr std::size_t wave = 2;
  game.wait(60);
  const std::size_t after_a_minute = on_board();
  game.wait(3540);
  // The two counts may fall at different moments of a wave, so one wave more is allowed.
  EXPECT_LE(on_board(), after_a_minute + wave);
  expect_finishes(game);
}

TEST_F(MouseView, TheFinishedBoardStaysEmptyAndStill) {
  expect_finishes(game);
  EXPECT_EQ(progress(), 100);
  game.down({165, 668});
  game.wait(5);
  for (const char* gone : {"mouse_spine.json", "bomb.png", "atteck_hand.png", "kitty_next.png"}) {
    EXPECT_FALSE(game.look().shows(gone)) << gone;
  }
  EXPECT_EQ(game.sounds("cheer.mp3"), 1);
}

}  // namespace
