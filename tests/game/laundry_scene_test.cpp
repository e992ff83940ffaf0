// What the three scenes of level 13 share.
#include "engine/engine.h"
#include "engine/runtime.h"
#include "game/hints.h"

namespace {

// Two clothes that lie apart in a scene's first basket.
struct Basket {
  const char* scene;
  const char* first;
  const char* second;
  // The picture while it is held. In cloth_dry_view a cloth changes its picture when taken, so
  // looking for first would not find it in the hand.
  const char* first_in_hand;
};
constexpr Basket baskets[] = {
    {"Cloth_Clining_View", "CC_White_cloth_dirt_1.png", "CC_White_cloth_dirt_2.png", "CC_White_cloth_dirt_1.png"},
    {"cloth_dry_view", "CC_Color_cloth_clean_1.png", "CC_Color_cloth_clean_2.png", "CD_Cloth_Use_1.png"},
};

// Stops in the frame in which the basket sets off.
void wait_for_basket(Driver& game, const Basket& basket) {
  game.open(basket.scene);
  // The tap tells whether the plug was there. A scene without one goes straight on to the wait for
  // its basket.
  if (game.tap("CC_machine_plug_2.png")) {
    game.wait(1.5);
    game.tap("CC_Washing_Machine_Door_Close.png");
  }
  while (game.sounds("Entry_SFX.mp3") == 0 && game.now() < 10) game.wait(one_frame);
}

TEST(LaundryScene, GoesThroughAllThreeScenes) {
  Driver game;
  game.open("Cloth_Clining_View");
  expect_finishes(game);
  EXPECT_EQ(game.scene(), "cloth_iron_view");
  // Four white and five coloured clothes go into the machine and come out again, which makes 18.
  // The two later scenes add 5 and 4, so 27 in all.
  EXPECT_EQ(game.sounds("HS_Put_Sound.mp3"), 2 * (4 + 5) + 5 + 4);
  EXPECT_EQ(game.logs("progress_temp_counter *"), 4 * 3 * 50);
}

// The later scenes are pushed over the first. Were they left under the menu to which the exit popup leads, every
// play-through would keep them for good.
TEST(LaundryScene, LeavesNoSceneUnderTheMenuAfterTheExitPopup) {
  // The popup is reached in two ways: by the level button after the end, and by the back key in
  // the middle of the second scene.
  for (const bool finished : {true, false}) {
    Driver game;
    game.open("Cloth_Clining_View");
    if (finished) {
      ASSERT_EQ(game.finish(), Outcome::finished);
      ASSERT_TRUE(game.wait_for("level_button.png"));
      game.tap("level_button.png");
    } else {
      ASSERT_TRUE(game.play_until([&] { return game.scene() == "cloth_dry_view"; }));
      game.up();
      game.wait(3);  // until the back key is heard
      game.key_back();
    }
    ASSERT_TRUE(game.wait_for("kitty_exit_popup_yes_button.png"));
    game.tap("kitty_exit_popup_yes_button.png");
    for (const Seconds end = game.now() + 5; game.scene() != "Sub_Level_Screen" && game.now() < end;) {
      game.wait(one_frame);
    }
    ASSERT_EQ(game.scene(), "Sub_Level_Screen");
    // One more pop would uncover a scene that had been left below. The menu must stay, and the
    // engine must log once that there was nothing to go back to.
    engine::pop_scene();
    game.wait(one_frame);
    EXPECT_EQ(game.scene(), "Sub_Level_Screen") << (finished ? "finished" : "left");
    EXPECT_EQ(game.logs(engine::nothing_to_pop_to), 1);
  }
}

// A row without a scene goes on in the game where the row before it stopped, so the order of the
// rows matters. The run of 4 + 5 drops takes the white clothes out and puts the coloured ones in.
TEST(LaundryScene, AFingerThatFollowsTheHintsDoesEveryDrop) {
  const struct {
    const char* scene;
    const char* shown;  // with the first hint
    int drops;
    const char* sound;
  } runs[] = {{"Cloth_Clining_View", "CC_White_cloth_dirt_1.png", 4, "HS_Put_Sound.mp3"},
              {nullptr, "CC_washing_machine_box_open.png", 1, "CC_add_powder.mp3"},
              {nullptr, "CC_Thumb_Use_1.png", 1, "RC_pour_liquid.mp3"},
              {nullptr, "CC_White_cloth_clean_1.png", 4 + 5, "HS_Put_Sound.mp3"},
              {nullptr, "CC_Color_cloth_clean_1.png", 5, "HS_Put_Sound.mp3"},
              {"cloth_dry_view", "CC_Basket_2.png", 1, "HS_Put_Sound.mp3"},
              {"cloth_iron_view", "CI_Cloth_1_3.png", 1, "HS_Put_Sound.mp3"}};
  Driver game;
  for (const auto& [scene, shown, drops, sound] : runs) {
    if (scene) game.open(scene);
    ASSERT_TRUE(reach(game, shown)) << shown;
    for (int drop = 1; drop <= drops; ++drop) {
      const int before = game.sounds(sound);
      ASSERT_TRUE(follow_hint(game, {sound})) << shown << ", drop " << drop;
      // follow_hint is content with any rise in the count; this asks for exactly one sound per
      // drop.
      ASSERT_EQ(game.sounds(sound), before + 1) << shown << ", drop " << drop;
    }
  }
}

TEST(LaundryScene, ASecondFingerTakesNoSecondCloth) {
  for (const Basket& basket : baskets) {
    SCOPED_TRACE(basket.scene);
    Driver game;
    wait_for_basket(game, basket);
    ASSERT_TRUE(game.wait_for(basket.first));
    const Point home = game.look().find(basket.first)->centre();
    game.down(home);
    game.move({700, 600});
    // Finger 1 reaches for the second cloth while finger 0 still holds the first one away from its
    // place. Once both are lifted, the first must be back home, which shows that the second touch
    // did not make the game forget it.
    game.down(game.look().find(basket.second)->centre(), 1);
    game.up(1);
    game.up();
    ASSERT_TRUE(game.look().shows(basket.first));
    EXPECT_LT(replay::distance(game.look().find(basket.first)->centre(), home), 1);
  }
}

TEST(LaundryScene, AClothCaughtOnItsWayInStaysInTheHand) {
  for (const Basket& basket : baskets) {
    SCOPED_TRACE(basket.scene);
    Driver game;
    wait_for_basket(game, basket);
    // Long enough for the cloth to be in sight, short enough for the basket to be still moving.
    game.wait(0.45);
    ASSERT_TRUE(game.look().shows(basket.first));
    game.down(game.look().find(basket.first)->handle());
    game.move({100, 500});
    game.wait(0.5);
    // As the basket would have arrived by now, a cloth still tied to it would not be here. It is
    // held 100 above the finger in y: 500 gives 600.
    EXPECT_TRUE(game.look().shows_at(basket.first_in_hand, {100, 600}));
  }
}

}  // namespace
