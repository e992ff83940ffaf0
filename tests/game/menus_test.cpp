/*
 * Drives the menus, the loading screen, the banner's squeeze and the locks of the kitty map by
 * touches, keys and answers from the host. Results are read from the screen and from the game's
 * record of scenes, host calls and store writes. Much depends on order: the host's answers are
 * given before the screen that uses them is opened, and locks need a video loaded before the map
 * is built. The Restart tests also give the game a folder, so that a second game can start from
 * what the first one stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "app/levels.h"
#include "game/adverts.h"
#include "game/support.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// For pictures that may still be on their way. A plain tap, as used elsewhere, does not wait,
// which the tests of exact timing need.
void press(Driver& game, const char* picture) {
  ASSERT_TRUE(game.wait_for(picture)) << picture;
  game.tap(picture);
  game.wait(0.5);
}

TEST(Menus, TouchesAloneReachBothMapsAndComeBack) {
  Driver game;
  game.launch();
  press(game, "Loading_Screen_Play_Button.png");
  game.wait(2);
  game.tap("kitty_main_screen_play_button.png");
  for (const char* board : {"SL_Ls_Level_1.png", "SL_Ls_Level_2.png"}) {
    press(game, board);
    press(game, "level_button.png");
  }
  game.wait(2);
  press(game, "kitty_next.png");

  // The first board leads to Level_Screen and the second to Kitty_Level_Screen, each with a return
  // to Sub_Level_Screen. The last press goes on to Main_Screen. An extra or repeated scene would
  // fail the test too.
  EXPECT_THAT(game.subjects("scene"),
              ElementsAre("lodingscreen", "Main_Screen", "Sub_Level_Screen", "Level_Screen", "Sub_Level_Screen",
                          "Kitty_Level_Screen", "Sub_Level_Screen", "Main_Screen"));
  EXPECT_EQ(game.count("java", "ShowAlertAD"), 1);
  EXPECT_THAT(game.missing(), IsEmpty());
}

TEST(Menus, TheBackKeyLeadsOutOneScreenAtATime) {
  Driver game;
  game.open("Level_Screen");
  for (const char* screen : {"Level_Screen", "Sub_Level_Screen"}) {
    game.wait(1);
    // This press comes 1 second after the screen opened and must do nothing. The same key a second
    // later leads out.
    game.key_back();
    game.wait(1);
    game.command("key other");
    EXPECT_EQ(game.scene(), screen) << "a key that comes too soon, and one that is not the back key";
    game.key_back();
  }
  EXPECT_EQ(game.scene(), "Main_Screen");
  // On the main screen, unlike the two before it, a key other than back is enough to leave.
  game.command("key other");
  EXPECT_EQ(game.count("exit"), 1);
}

TEST(Menus, EachLevelOpensFromItsMap) {
  // In the order of the level numbers, which the pictures' own names do not follow: level 1 is
  // level_6.json.
  constexpr const char* activities[] = {"level_6.json", "1_view.json",  "level_2.json",
                                        "view_4.json",  "level_5.json", "view_3.json"};
  // With an empty table the loop would check nothing and the test would still pass.
  ASSERT_FALSE(app::levels().empty());
  for (const app::Level& level : app::levels()) {
    const bool newborn = level.game == app::newborn_game;
    Driver game;
    game.open(newborn ? "Level_Screen" : "Kitty_Level_Screen");
    game.wait(4.5);
    game.tap(newborn ? "Ls_Level_" + std::to_string(level.number) + ".png" : activities[level.number - 1]);
    if (newborn) game.tap("level_button.png");  // too soon after the first tap to count
    // A level opens about a second after the tap, so 1.1 seconds is just enough.
    game.wait(1.1);
    EXPECT_EQ(game.scene(), level.name);
  }
}

TEST(Menus, TheTitleKittenJumpsOnceForTwoQuickTaps) {
  Driver game;
  game.open("Main_Screen");
  game.wait(3);
  game.tap("main_screen_kitty.json");
  game.tap("main_screen_kitty.json");
  // Checked before any wait: the second tap falls into the jump and adds no sound. Half a second
  // later a tap counts again.
  EXPECT_EQ(game.sounds("5.cat.mp3"), 1);
  game.wait(0.5);
  game.tap("main_screen_kitty.json");
  EXPECT_EQ(game.sounds("5.cat.mp3"), 2);
}

TEST(LoadingScreen, CountsToAHundredThenSwitchesTheBannersBack) {
  Driver game;
  game.command("answer isIconLoaded YES");
  game.open("Loading_AD");
  EXPECT_TRUE(Adverts(game).rectangle);
  EXPECT_THAT(Adverts(game).icon, ElementsAre(131, 874, 100, 100)) << "it needs no top banner here";
  // The two readings give the pace: from 2% at 2.15 seconds to 100% at 7.05 is 98 steps in 4.9
  // seconds, one every 0.05. The number is padded to three places, hence the two spaces.
  game.wait(2.15);
  EXPECT_TRUE(game.look().reads("  2%"));
  game.wait(4.9);
  EXPECT_TRUE(game.look().reads("100%"));
  EXPECT_EQ(game.count("java", "interstitialAd"), 0);

  game.wait(5);
  EXPECT_EQ(game.count("java", "interstitialAd"), 1);
  EXPECT_TRUE(Adverts(game).top_banner);
  EXPECT_FALSE(Adverts(game).rectangle);
  EXPECT_EQ(game.scene(), "Loading_AD") << "no game was chosen";
  EXPECT_THAT(game.missing(), IsEmpty());
}

TEST(LoadingScreen, OpensEveryLevelButTheFirstActivity) {
  for (const app::Level& level : app::levels()) {
    Driver game;
    game.open("Loading_AD");
    // The choice is set after the screen has opened and still decides what follows, so it is read
    // later than at the opening. 7.2 seconds is just past the moment when the count is full.
    app::state.sublevel_screen_no = level.game;
    (level.game == app::newborn_game ? app::state.which_level : app::state.level_count) = level.number;
    game.wait(7.2);
    EXPECT_EQ(game.scene(), level.game == app::kitty_game && level.number == 1 ? "Loading_AD" : level.name);
  }
}

TEST(Banner, SqueezesAScreenOnceTowardItsBottomEdge) {
  Driver game({.frame = {900, 1600}});
  game.open("Main_Screen");
  const auto backdrop = [&] { return game.look().find("kitty_main_screen_bg.png")->box; };
  const replay::Rect whole = backdrop();
  // A banner of 90 in a frame 1600 high leaves 1510 / 1600 = 0.94375. The 200 offered next would
  // give 0.875, but the screen keeps its first squeeze.
  for (const int height : {90, 200}) {
    offer_adverts(game, height);
    game.wait(1.1);
    EXPECT_NEAR(backdrop().top(), whole.top() * 0.94375, 0.01);
    // Both edges shrink by the same factor toward y = 0, the bottom, while the width stays as it
    // was.
    EXPECT_NEAR(backdrop().y, whole.y * 0.94375, 0.01);
    EXPECT_EQ(backdrop().width, whole.width);
  }
}

TEST(Banner, AHeightThatLeavesNoSensibleFrameCountsAsNoBanner) {
  constexpr engine::Size frame{900, 1600};
  const auto backdrop = [](const Driver& game) { return game.look().find("kitty_main_screen_bg.png")->box; };
  replay::Rect whole;
  {
    // The full size is measured in a game without a banner, which ends with this block before the
    // others begin.
    Driver game({.frame = frame});
    game.open("Main_Screen");
    whole = backdrop(game);
  }
  const struct {
    const char* banner;
    double scale;
  } cases[] = {{"400", 0.75}, {"401", 1}, {"-1", 1}, {"-5000", 1}, {"1600", 1}, {"2000", 1}, {"99999", 1}};
  for (const auto& [banner, scale] : cases) {
    SCOPED_TRACE(banner);
    Driver game({.frame = frame});
    game.command(std::string("answer isIconLoaded YES\nanswer bannerHeight ") + banner);
    game.open("Main_Screen");
    game.wait(1.1);
    EXPECT_NEAR(backdrop(game).top(), whole.top() * scale, 0.01);
    EXPECT_NEAR(backdrop(game).height, whole.height * scale, 0.01);
    EXPECT_EQ(Adverts(game).icon.empty(), scale == 1) << "the icon advert goes with the squeeze";
  }
}

// The rows mark the edges: a banner of 21 brings the icon and one of 20 does not; "160px" is read
// by its leading number; "yes" in small letters is no YES; a number too large for an int counts as
// no banner. Level_Screen has no icon even with a good banner.
TEST(Banner, TheIconAdvertFollowsTheSqueezeAndNeedsATallEnoughBanner) {
  const struct {
    const char* screen;
    const char* loaded;
    const char* banner;
    std::vector<int> icon;
  } cases[] = {
      {"Main_Screen", "YES", "21", {726, 272, 117, 156}},
      {"Sub_Level_Screen", "YES", "160px", {52, 1371, 117, 156}},
      {"Kitty_Level_Screen", "YES", "90", {398, 143, 117, 156}},
      {"Level_Screen", "YES", "90", {}},
      {"Main_Screen", "YES", "20", {}},
      {"Main_Screen", "yes", "90", {}},
      {"Main_Screen", "YES", "99999999999", {}},
  };
  for (const auto& [screen, loaded, banner, icon] : cases) {
    SCOPED_TRACE(testing::Message() << screen << ' ' << loaded << ' ' << banner);
    Driver game({.frame = {900, 1600}});
    game.command(std::string("answer isIconLoaded ") + loaded + "\nanswer bannerHeight " + banner);
    game.open(screen);
    EXPECT_EQ(Adverts(game).icon, icon);
    EXPECT_EQ(game.look().shows("Frame.png"), !icon.empty());
  }
}

// The kitty map's locks.

constexpr const char* first_activity = "level_6.json";
constexpr const char* second_activity = "1_view.json";
constexpr const char* third_activity = "level_2.json";

void open_map_with_videos(Driver& game) {
  game.launch();
  // This must come before the map is opened, as a map built earlier has no locks.
  game.command("reward loaded");
  game.open("Kitty_Level_Screen");
}

// Leaves the video asked for but not yet answered; the test itself then sends "reward earned" or
// "reward failed".
void ask_for_video(Driver& game, const char* activity) {
  game.tap(activity);
  game.wait(1);
  ASSERT_TRUE(game.tap("Watch_button.png"));
  game.wait(0.5);
}

std::vector<int> locked(const Driver& game) {
  std::vector<int> activities;
  int activity = 0;
  for (const replay::Thing& badge : game.look().all("level_watch_ad_button.png")) {
    // Hidden badges are counted as well, so the count stays equal to the activity's number. With
    // the second one hidden the result is 1, 3, 4, 5, 6.
    ++activity;
    if (badge.visible) activities.push_back(activity);
  }
  return activities;
}

TEST(Menus, TheLastActivityTappedOpensASecondAfterItsTap) {
  Driver game;
  game.open("Kitty_Level_Screen");
  game.tap(second_activity);
  game.wait(0.5);
  game.tap("level_5.json");
  // Now 1.4 seconds after the first tap but only 0.9 after the second. Nothing has opened, so the
  // second tap replaced the first and started the delay anew.
  game.wait(0.9);
  EXPECT_EQ(game.scene(), "Kitty_Level_Screen");
  game.wait(0.2);
  EXPECT_EQ(game.scene(), "kitty_dressup");
}

TEST(Locks, ComeOnlyWithAMapThatIsBuiltAfterAVideoHasLoaded) {
  Driver game;
  game.open("Kitty_Level_Screen");
  game.command("reward loaded");
  EXPECT_THAT(locked(game), IsEmpty());
  // Opening the map again builds a new one, and only that one has the locks.
  game.open("Kitty_Level_Screen");
  EXPECT_THAT(locked(game), ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST(Locks, StayUnlessAVideoThatWasAskedForIsWatchedOnTheMap) {
  Driver game;
  open_map_with_videos(game);
  game.tap(second_activity);
  press(game, "Pop_Close.png");
  // The popup was closed without asking for a video, so this reward belongs to nothing.
  game.command("reward earned");
  EXPECT_EQ(game.count("java", "RewardVideoAD"), 0);

  ask_for_video(game, second_activity);
  EXPECT_EQ(game.count("java", "RewardVideoAD"), 1);
  game.command("reward failed");
  EXPECT_EQ(locked(game).size(), 6);

  // Away from the map a reward must not reach the store either.
  game.key_back();
  game.command("reward earned");
  EXPECT_EQ(game.count("store", "ElephantLockOpen*"), 0);
}

TEST(Locks, TheRewardGoesOnceToTheActivityThatItWasAskedFor) {
  Driver game;
  open_map_with_videos(game);
  ask_for_video(game, second_activity);
  // A tap on another activity while the video is running must not redirect the reward, and the
  // second of the two rewards must change nothing.
  game.tap(third_activity);
  game.command("reward earned\nreward earned");
  EXPECT_THAT(locked(game), ElementsAre(1, 3, 4, 5, 6));
  EXPECT_THAT(game.subjects("store"), ElementsAre("isFirst", "OpenLevelNo", "ElephantLockOpen2"));
}

// The store keeps the keys that it is handed before any other, should its file grow too large: none that the game
// writes may be missing from them.
TEST(Locks, EveryKeyThatTheGameWritesIsHandedToTheStore) {
  Driver game;
  open_map_with_videos(game);
  for (const char* activity :
       {first_activity, second_activity, third_activity, "view_4.json", "level_5.json", "view_3.json"}) {
    ask_for_video(game, activity);
    game.command("reward earned");
  }
  EXPECT_THAT(locked(game), IsEmpty());
  const Names written = game.subjects("store");
  // Compared as sets, since order and repeats do not matter here. Equality works both ways: a key
  // listed but never written fails as well, which is why all six activities are unlocked first.
  EXPECT_EQ(std::set<std::string>(written.begin(), written.end()), app::store_keys());
}

TEST(Locks, ATapOnALockedActivityCallsOffAnOpenOne) {
  Driver game;
  open_map_with_videos(game);
  ask_for_video(game, first_activity);
  game.command("reward earned");
  game.tap(first_activity);
  game.wait(0.5);
  // Half a second into the delay of the open activity. The 3 seconds below are well past the time
  // when it would have opened.
  game.tap(second_activity);
  game.wait(3);
  ASSERT_EQ(game.scene(), "Kitty_Level_Screen");

  press(game, "Pop_Close.png");
  game.tap(first_activity);
  // The cancelled activity is not blocked for good: once the popup is closed, a new tap opens it
  // after the usual delay.
  game.wait(1.1);
  EXPECT_EQ(game.scene(), "Kitty_Treatment");
}

TEST(Locks, ThePopupReopensWhileItIsStillClosing) {
  Driver game;
  open_map_with_videos(game);
  game.tap(second_activity);
  game.wait(1);
  game.tap("Pop_Close.png");
  // The popup is caught in the middle of closing. The end of that movement must not hide it again
  // after the new tap.
  game.wait(0.2);
  game.tap(second_activity);
  game.wait(1);
  EXPECT_TRUE(game.look().shows("Watch_button.png"));
}

class Restart : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes over the six X's in place, so it needs a string that can be changed. Each
    // test gets a folder of its own.
    std::string name = testing::TempDir() + "marvendo-XXXXXX";
    ASSERT_TRUE(mkdtemp(name.data()));
    folder = name;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

TEST_F(Restart, KeepsAnUnlockAndWritesTheFirstStartKeysOnlyOnce) {
  {
    Driver game({.data_dir = folder / "running"});
    open_map_with_videos(game);
    ask_for_video(game, third_activity);
    game.command("reward earned");
    EXPECT_THAT(game.subjects("store"), ElementsAre("isFirst", "OpenLevelNo", "ElephantLockOpen3"));
    // What would be left if the app were killed now; an orderly end flushes the store anyway.
    std::filesystem::copy(folder / "running", folder / "killed");
  }
  Driver game({.data_dir = folder / "killed"});
  open_map_with_videos(game);
  EXPECT_THAT(locked(game), ElementsAre(1, 2, 4, 5, 6));
  // The keys of the first start are already in the copied store, so the second game writes nothing
  // at all.
  EXPECT_THAT(game.subjects("store"), IsEmpty());
  EXPECT_EQ(game.logs("Open s No 1"), 1);
}

// A count that the game never writes.
TEST_F(Restart, ARewardAlwaysUnlocksItsActivity) {
  std::filesystem::create_directory(folder / "data");
  // The stored count starts below zero, so a reward that merely added one to it would leave -2.
  std::ofstream(folder / "data/store.json") << R"({"isFirst": true, "OpenLevelNo": 1, "ElephantLockOpen3": -3})";
  Driver game({.data_dir = folder / "data"});
  open_map_with_videos(game);
  ask_for_video(game, third_activity);
  game.command("reward earned");
  // The map is built anew, so the lock is judged by what was stored and not by a badge that was
  // merely hidden.
  game.open("Kitty_Level_Screen");
  EXPECT_THAT(locked(game), ElementsAre(1, 2, 4, 5, 6));
}

}  // namespace
