// The kitten's bath and the drying after it.
#include "game/support.h"

namespace {

constexpr const char* pointer = "bv_pointer.png";

bool shows_within(Driver& game, const char* picture, replay::Seconds time) {
  for (const replay::Seconds end = game.now() + time; game.now() < end; game.wait(0.05)) {
    if (game.look().shows(picture)) return true;
  }
  return false;
}

// Takes a tool the moment that it slides into sight.
void snatch(Driver& game, const char* tool) {
  ASSERT_TRUE(shows_within(game, tool, 10));
  game.down(game.look().find(tool)->handle());
}

TEST(KittyBath, AToolSnatchedAsItArrivesFollowsTheFingerAndLeavesNoHintBehind) {
  const struct {
    const char* scene;
    const char* sound;  // of the step before
    int times;
    const char* tool;
    Point target;
    std::size_t pointers;  // of the next step
  } cases[] = {
      {"kitty_Bath_View", "water_out.mp3", 1, "bv_tub_clean_bottle.png", {283, 242}, 1},
      {"kitty_Bath_View", "tap_water_sound.mp3", 1, "bv_bubble_bottle.png", {133, 318}, 0},
      {"kitty_Bath_View", "shower.mp3", 2, "bv_body_wash_bottle.png", {163, 229}, 1},
      {"After_Bath_View", "bubble_pop.mp3", 9, "bv_dress.png", {517, 204}, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.tool);
    Driver game;
    game.open(each.scene);
    ASSERT_TRUE(game.play_until([&] { return game.sounds(each.sound) == each.times; }));
    game.up();
    snatch(game, each.tool);
    constexpr Point aside{700, 600};
    game.move(aside);
    game.wait(0.05);
    EXPECT_LT(replay::distance(game.look().all(each.tool).front().centre(), aside), 1);
    game.move(each.target);
    game.up();
    game.wait(1);
    for (int look = 0; look < 10; ++look, game.wait(0.2)) {
      EXPECT_EQ(game.look().in_sight(pointer).size(), each.pointers);
    }
  }
}

TEST(KittyBath, ABrushTakenBeforeItIsPointedOutLeavesNoPointerBehind) {
  Driver game;
  game.open("kitty_Bath_View");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("drop.mp3") > 0; }));
  game.up();
  game.wait(1.22);
  game.down({179, 197});
  game.move({100, 270});  // on dirt, which hides the brush's own hint
  ASSERT_TRUE(game.look().shows("bv_tub_clean_brush_2.png"));
  EXPECT_FALSE(shows_within(game, pointer, 1));
}

TEST(KittyBath, TheRinseTakesAllFoamOffTheTub) {
  Driver game;
  game.open("kitty_Bath_View");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("shower.mp3") > 0; }));
  EXPECT_EQ(game.look().in_sight("bv_tub_bubble.png").size(), 13U);
  game.wait(3.1);
  EXPECT_FALSE(game.look().shows("bv_tub_bubble.png"));
}

TEST(KittyBath, ABubblePopsOnce) {
  Driver game;
  game.open("kitty_Bath_View");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("bubble_bootle_pour.mp3") > 0; }));
  game.up();
  game.wait(2.6);
  const int pops = game.sounds("bubble_pop.mp3");
  const Point first_bubble = game.look().all("bv_bubble_6.png").front().centre();
  game.tap(first_bubble);
  game.tap(first_bubble);
  EXPECT_EQ(game.sounds("bubble_pop.mp3"), pops + 1);
}

TEST(AfterBath, TheDressGoesOnAlongItsHint) {
  Driver game;
  game.open("After_Bath_View");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("bubble_pop.mp3") == 9; }));
  game.up();
  ASSERT_TRUE(game.wait_for(pointer, 5));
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
  const Point corner{panel.right() - 1, panel.y + 1};
  constexpr Point on_kitten{364, 450};
  game.down(corner);
  game.move(corner + Point{-1, 0});
  game.move(on_kitten);
  EXPECT_TRUE(game.look().shows_at("bv_use_perfume.png", on_kitten));
}

}  // namespace
