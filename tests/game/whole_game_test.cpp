// Both games from the launch to their last level, by touches alone.
#include "game/support.h"

namespace {

// One game's way from the launch to its end. `levels` are the scenes in the order in which they
// must be reached, and `last_scene` is where the game stands once the last of them is finished.
struct Road {
  const char* name;
  const char* board;        // on the game choice
  const char* first_level;  // on the map
  Names levels;
  const char* last_scene;
};

const Road newborn{
    "Newborn",
    "SL_Ls_Level_1.png",
    "Ls_Level_1.png",
    {"Story_View", "Room_Cleaning", "cake_making", "Gift_View", "Bag_Packing", "DoctorKit_View", "Baby_Born_View",
     "Care_View", "Toilet_Main_View", "Bath_View", "Eating_View", "Baby_Play_View", "Cloth_Clining_View"},
    "cloth_iron_view"};
// The last scene repeats the last level: finishing `mouse_view` leads nowhere else.
const Road kitty{"Kitty",
                 "SL_Ls_Level_2.png",
                 "level_6.json",
                 {"Kitty_Treatment", "kitty_Bath_View", "kitty_care", "kittyTreatment", "kitty_dressup", "mouse_view"},
                 "mouse_view"};

// GoogleTest finds this by the argument's type, and PrintToStringParamName makes the test's name
// from it, so `name` may hold only letters, digits and underscores.
void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

class WholeGame : public testing::TestWithParam<Road> {
 protected:
  static void play_through(Driver& game) {
    const Road& road = GetParam();
    game.launch();
    game.wait(9);
    // Each tap opens the screen that shows the next picture, so the order matters.
    for (const char* picture :
         {"Loading_Screen_Play_Button.png", "kitty_main_screen_play_button.png", road.board, road.first_level}) {
      ASSERT_TRUE(game.tap(picture)) << picture;
      game.wait(3);
    }
    for (const std::string& level : road.levels) {
      ASSERT_EQ(game.scene(), level);
      ASSERT_NO_FATAL_FAILURE(expect_finishes(game));
      game.wait(3);
    }
    EXPECT_EQ(game.scene(), road.last_scene);
    // One advert between two levels and none after the last: 12 for the 13 newborn levels, 5 for
    // the 6 of the kitty.
    EXPECT_EQ(game.count("java", "interstitialAd"), std::ssize(road.levels) - 1);
  }
};

TEST_P(WholeGame, IsPlayedThroughWithoutAdverts) {
  Driver game({.seed = 11});
  play_through(game);
}

TEST_P(WholeGame, IsPlayedThroughUnderABannerWithTheIconAdvert) {
  Driver game({.seed = 12, .frame = tablet});
  // Comes before `play_through`, which launches the game, so the banner is there from the first
  // screen on.
  show_banner(game);
  play_through(game);
  EXPECT_TRUE(game.look().shows("Frame.png"));
}

INSTANTIATE_TEST_SUITE_P(, WholeGame, testing::Values(newborn, kitty), testing::PrintToStringParamName());

}  // namespace
