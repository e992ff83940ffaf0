// The bathroom and the three scenes that it opens.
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

}  // namespace
