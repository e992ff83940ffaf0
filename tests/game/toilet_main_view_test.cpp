// The bathroom and the three scenes that it opens.
#include <functional>

#include "game/adverts.h"
#include "game/hints.h"

namespace {

constexpr Point baby{512, 297};
constexpr Point toilet{271, 517};
constexpr Point basin{690, 560};

TEST(ToiletMainView, OpensEachSceneOnceAndInOrder) {
  Driver game;
  game.open("Toilet_Main_View");
  for (const Point point : {toilet, basin, baby, baby, toilet}) game.tap(point);
  EXPECT_EQ(picks(game), 1);
  expect_finishes(game);

  Names scenes = game.subjects("scene");
  std::erase_if(scenes, [](const std::string& name) { return !name.starts_with("Toilet"); });
  const std::string hub = "Toilet_Main_View";
  EXPECT_EQ(scenes, (Names{hub, "Toilet_Brush_View", hub, "Toilet_View", hub, "Toilet_Hand_Wash_View", hub}));
  EXPECT_EQ(game.logs("temp_cnt *"), 6 * 50);
  EXPECT_EQ(game.logs("counter *"), 51 + 100 + 251 + 22);  // paste, mouth spray, puddle, soap
}

TEST(ToiletMainView, AFingerThatFollowsAHintDoesItsStep) {
  expect_hints_work("Toilet_Main_View", {{"TV_Thumb_1.png", "RC_WaterClean.mp3"},
                                         {hint_hand, "TV_Tooth_Brush.mp3"},
                                         {"TV_Thumb_3.png", "HS_Put_Sound.mp3"},
                                         {"TV_Thumb_5.png", "TV_gargeling.mp3"},
                                         {"TV_Thumb_6.png", "TV_Mouth_Spray.mp3"},
                                         {"TV_Toilet_Thumb_5.png", "counter *"},
                                         {"HW_Thumb_1.png", "snd_Soap_Rub.mp3"},
                                         {"HW_Thumb_3.png", "HS_towel_rub.mp3"}});
}

// The hub pushes a scene half a second after its tap, and each scene pops itself a while after its last step: an exit
// popup opened just before either must not stay behind, nor keep the rectangle banner up.
TEST(ToiletMainView, APopupLeftOpenAsASceneComesOrGoesClosesItself) {
  constexpr const char* popup = "kitty_exit_popup_no_button.png";
  static constexpr Point home{60, 960};
  const auto open_popup_as_teeth_come = [](Driver& game) {
    game.tap(home);  // the popup opens after the button's pulse, just before the push
    game.wait(0.1);
    game.tap(baby);
    game.wait(1);  // playing would answer the popup
    ASSERT_EQ(game.scene(), "Toilet_Brush_View");
    ASSERT_EQ(game.count("java", "showRectangleBanner"), 1);
  };
  const auto open_popup_as_teeth_go = [](Driver& game) {
    ASSERT_TRUE(game.play_until([&] { return game.logs("counter 100") > 0; }));  // the last puff of the spray
    game.up();
    game.key_back();
    ASSERT_TRUE(game.look().shows(popup));
    game.wait(8);
    ASSERT_EQ(game.scene(), "Toilet_Main_View");
  };
  const struct {
    const char* when;
    std::function<void(Driver&)> open_popup;
  } cases[] = {{"as the teeth come", open_popup_as_teeth_come}, {"as the teeth go", open_popup_as_teeth_go}};
  for (const auto& [when, open_popup] : cases) {
    SCOPED_TRACE(when);
    Driver game;
    offer_adverts(game, 0);
    game.open("Toilet_Main_View");
    game.wait(2);
    open_popup(game);
    EXPECT_FALSE(game.look().shows(popup));
    EXPECT_FALSE(Adverts(game).rectangle);
    EXPECT_TRUE(Adverts(game).top_banner);
    expect_finishes(game);
    EXPECT_EQ(game.sounds("NB_Full_Screen.mp3"), 4);  // each scene and the level ended as usual
  }
}

}  // namespace
