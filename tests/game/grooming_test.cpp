// The grooming and its food game.
#include <algorithm>

#include "game/support.h"

namespace {

constexpr Point nail_thumb{70, 729};
constexpr Point bowl_rest{417, 107};

class Grooming : public testing::Test {
 protected:
  Grooming() { game.open("kitty_care"); }

  // How far the current step has come; the tests also use it to stop at a chosen point of a step.
  double bar() { return bar_percent(game, "progress_middle.png"); }

  Driver game;
};

TEST_F(Grooming, ProgressSurvivesPuttingAToolDown) {
  const struct {
    const char* thumb;
    const char* target;
  } parts[] = {
      {"thum_hair_cutter.png", "extra_hair_cut_1.png"},
      {"thum_brush.png", "popup_brushing_cheractor_dirty_mouth.png"},
      {"thum_hair_brush.png", "extra_hair_1.png"},
  };
  for (const auto& part : parts) {
    SCOPED_TRACE(part.thumb);
    // Stops with the bar past 40 and, as checked below, short of 100, so that there is progress to
    // lose when the thumb is tapped.
    ASSERT_TRUE(game.play_until([&] { return game.look().shows(part.target) && bar() > 40; }));
    game.up();
    const double before = bar();
    ASSERT_LT(before, 100);
    ASSERT_TRUE(game.tap(part.thumb));
    EXPECT_EQ(bar(), before);
  }
  expect_finishes(game);
}

TEST_F(Grooming, AToolTakenAgainOnItsWayBackStaysInTheHand) {
  game.wait(6);
  game.drag(nail_thumb, {300, 800});
  // The cutter is still going home when it is taken again. After the second below that trip would
  // be over, so a cutter found at the finger shows that it was called off.
  game.down(nail_thumb);
  game.move({400, 700});
  game.wait(1);
  EXPECT_TRUE(game.look().shows_at("cutter_close.png", {400, 700}));
}

TEST_F(Grooming, EveryNailDropsAClipping) {
  ASSERT_TRUE(game.play_until([&] { return game.sounds("cutter.mp3") == 1 && game.look().shows("cutter_open.png"); }));
  const auto pictures = game.look().in_sight("nail_1_cut.png");
  // The picture of a cut nail alone proves nothing; one below 268 is a clipping that has dropped.
  EXPECT_TRUE(std::ranges::any_of(pictures, [](const auto& it) { return it.centre().y < 268; }));
}

TEST_F(Grooming, TheHairCutEndsOnAStrokeOfTheTrimmerOnceTheLastTuftHasFaded) {
  // The brush's thumb becomes fully opaque when its turn comes, which tells that the hair cut is
  // over.
  const auto handed_over = [&] { return game.look().find("thum_brush.png").value().opacity == 255; };
  ASSERT_TRUE(game.play_until([&] { return game.look().shows("extra_hair_cut_*") && bar() > 99; }));
  const Point finger = game.look().find("trimber.png").value().centre();
  game.move(finger + Point{1, 0});  // the last tuft is still fading
  game.up();
  game.wait(5);
  EXPECT_FALSE(handed_over());
  EXPECT_EQ(game.loops(), Names{});

  // All hair is gone by now, and five seconds without a touch did not end the step; a further
  // stroke of the trimmer does.
  game.drag({70, 485}, {300, 300}, 0.2);
  game.wait(3);
  EXPECT_TRUE(handed_over());
}

TEST_F(Grooming, TheFoodGameEndsOnce) {
  ASSERT_TRUE(game.play_until([&] { return game.look().shows("bowl_back.png") && bar() == 90; }));
  // The last piece but one is dodged until it is nearly past, so that it still hops when the last fills the bar.
  const auto chase = [&] {
    const auto pieces = game.look().in_sight("food_piece_*");
    // Pieces at 100 or lower are given up, and the next one in the list is chased. With none left,
    // the finger waits in the middle at x 384.
    const auto next = std::ranges::find_if(pieces, [](const auto& it) { return it.centre().y > 100; });
    const Point piece = next == pieces.end() ? Point{384, 168} : next->centre();
    // Twenty pieces fill the bar, so 90 means that eighteen are in and the nineteenth is due.
    // Until it has sunk to 168 the finger keeps to the other side: at 629 for a piece left of 384,
    // otherwise at 140.
    const bool dodges = bar() == 90 && piece.y > 168;
    game.move({!dodges ? piece.x : piece.x < 384 ? 629 : 140, 168});
  };
  for (const Seconds end = game.now() + 10; game.now() < end && bar() < 100;) chase();
  ASSERT_EQ(bar(), 100);
  ASSERT_EQ(game.sounds("p38_jump4.mp3"), 18) << "two of the twenty are in the air";
  // Gives the two pieces in the air time to land while the chase goes on; neither landing may end
  // the game a second time.
  for (const Seconds end = game.now() + 4; game.now() < end;) chase();
  EXPECT_EQ(game.sounds("cheer.mp3"), 1);
}

TEST_F(Grooming, TheBowlTakenAgainOnItsWayBackStaysWithTheKitten) {
  ASSERT_TRUE(reach(game, "BOWL2.png"));
  game.wait(2);
  game.drag(bowl_rest, bowl_rest + Point{40, 0});
  // Takes the bowl at its resting place while it is still coming back from 40 to the right. Two
  // seconds later that return is long over, and the bowl must still be 62 below the finger, at 440
  // - 62 = 378.
  game.drag(bowl_rest, {425, 440}, 0.1);
  game.wait(2);
  EXPECT_EQ(game.sounds("eating.mp3"), 1);
  EXPECT_TRUE(game.look().shows_at("BOWL2.png", {425, 378}));
}

}  // namespace
