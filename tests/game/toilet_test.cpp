// The bathroom and the three scenes that it opens.
#include "game/hints.h"

namespace {

constexpr Point baby{512, 297};
constexpr Point toilet{271, 517};
constexpr Point basin{690, 560};

// The sound is heard at each pick-up, so comparing two counts tells whether a touch took hold of
// something.
int picks(const Driver& game) { return game.sounds("tapbutton.mp3"); }

TEST(Bathroom, OpensEachSceneOnceAndInOrder) {
  Driver game;
  game.open("Toilet_Main_View");
  // Only the first tap on the baby may count, as the teeth come first. The toilet and the basin
  // are tapped before their turn, and the last two taps come when a scene is already on its way.
  for (const Point point : {toilet, basin, baby, baby, toilet}) game.tap(point);
  EXPECT_EQ(picks(game), 1);
  expect_finishes(game);

  Names scenes = game.subjects("scene");
  // Drops the scenes with other names, so that the order below is that of the bathroom alone.
  std::erase_if(scenes, [](const std::string& name) { return !name.starts_with("Toilet"); });
  const std::string hub = "Toilet_Main_View";
  // The hub comes back after each of the three scenes, which makes seven entries; a scene opened
  // twice would add more.
  EXPECT_EQ(scenes, (Names{hub, "Toilet_Brush_View", hub, "Toilet_View", hub, "Toilet_Hand_Wash_View", hub}));
  EXPECT_EQ(game.logs("temp_cnt *"), 6 * 50);
  // 424 lines over the four steps.
  EXPECT_EQ(game.logs("counter *"), 51 + 100 + 251 + 22);  // paste, mouth spray, puddle, soap
}

TEST(Bathroom, AFinishedToolCannotBeTakenWhileItLeaves) {
  struct Case {
    const char* tool;
    Point slot;
  };
  // Each tool gets a fresh game, so the pick-ups of one do not count towards the other.
  for (const auto& [tool, slot] : {Case{"HW_Thumb_1.png", {139, 705}}, Case{"HW_Thumb_3.png", {137, 718}}}) {
    SCOPED_TRACE(tool);
    Driver game;
    game.open("Toilet_Hand_Wash_View");
    ASSERT_TRUE(game.play_until([&] { return game.look().shows(tool); }));
    ASSERT_TRUE(game.play_until([&] { return game.look().all("RC_Progressbar.png").at(0).percent > 99; }));
    // Playing may end with the finger down, and a held finger would disturb the taps below.
    game.up();
    const int before = picks(game);
    for (int taps = 0; taps < 40; ++taps) game.tap(slot);
    EXPECT_EQ(picks(game), before);
    EXPECT_FALSE(game.look().shows(tool));
  }
}

TEST(Bathroom, AFingerThatFollowsAHintDoesItsStep) {
  // Each row has a picture, two points and the sound or log line that proves the step. The rows
  // follow the order of play: the third ends at {134, 134}, where the fourth begins.
  expect_hints_work("Toilet_Main_View", {{"TV_Thumb_1.png", {626, 61}, {563, 253}, "RC_WaterClean.mp3"},
                                         {"Hand_Indication.png", {413, 237}, {397, 430}, "TV_Tooth_Brush.mp3"},
                                         {"TV_Thumb_3.png", {629, 101}, {134, 134}, "HS_Put_Sound.mp3"},
                                         {"TV_Thumb_5.png", {134, 134}, {397, 430}, "TV_gargeling.mp3"},
                                         {"TV_Thumb_6.png", {635, 157}, {397, 430}, "TV_Mouth_Spray.mp3"},
                                         {"TV_Toilet_Thumb_5.png", {128, 135}, {415, 105}, "counter *"},
                                         {"HW_Thumb_1.png", {139, 705}, {247, 492}, "snd_Soap_Rub.mp3"},
                                         {"HW_Thumb_3.png", {137, 718}, {247, 492}, "HS_towel_rub.mp3"}});
}

}  // namespace
