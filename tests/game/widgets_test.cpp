/*
 * Tries the widgets that levels share (exit popup, coin bar, hints, adverts, sound actions) on a
 * level that holds nothing else. The fixture opens a real screen and swaps it for a BareLevel. The
 * tests then either tap through the Driver or call a widget's methods directly, let game time
 * pass, and check the pictures, the counted events and the global `app::state`. The raw pointers
 * to levels and their widgets are good only while the scene lives, so a test that changes the
 * scene must go on with the pointer `enter` returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "app/screen.h"
#include "app/state.h"
#include "game/adverts.h"
#include "game/support.h"
#include "widgets/banner.h"
#include "widgets/coin_panal.h"
#include "widgets/hand_indication.h"
#include "widgets/icon_advert.h"
#include "widgets/sound_action.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A newborn level with nothing in it but the widgets.
class BareLevel : public app::Screen {
 public:
  // The two widgets below are member initialisers, so they have been added by the time this body
  // adds the icon.
  explicit BareLevel(int icon_spot) : Screen("BareLevel"), icon_spot_(icon_spot) {
    widgets::add_newborn_icon_advert(*this, icon_spot);
  }

  // Puts back what an open popup takes away, the top banner and the icon at this level's own spot.
  void restore_adverts() override {
    widgets::switch_to_top_banner();
    widgets::place_newborn_icon_advert(icon_spot_);
  }

  // Counts the touches that get through to the level, so that a test can tell when something above
  // it has taken them.
  bool touch_began(const Touch&) override {
    ++touches;
    return true;
  }

  widgets::Hand_Indication* hints = add<widgets::Hand_Indication>({}, {}, {.z = 2000});
  widgets::coin_panal* bar = add<widgets::coin_panal>({}, {}, {.z = 200});
  int touches = 0;

 private:
  int icon_spot_;
};

// Where the icon advert stands under a banner of 64 pixels.
const std::vector<int> icon_at_spot_1{640, 79, 100, 100};
const std::vector<int> icon_at_spot_3{637, 869, 100, 100};

class Widgets : public testing::Test {
 protected:
  // Level_Screen is only a starting point: it is replaced at once by a bare level with its icon at
  // spot 3.
  Widgets() {
    offer_adverts(game, 64);
    game.open("Level_Screen");
    level = enter(replace_scene, 3);
  }

  // `change` is either `replace_scene` or `push_scene`. The two seconds let the change of scene
  // finish before the test goes on.
  BareLevel* enter(void (*change)(ScenePtr), int icon_spot) {
    auto scene = std::make_unique<BareLevel>(icon_spot);
    // Taken before the move, which leaves `scene` empty.
    BareLevel* plain = scene.get();
    change(std::move(scene));
    game.wait(2);
    return plain;  // NOLINT(clang-analyzer-cplusplus.NewDelete): `change` has kept the scene
  }

  bool popup_shows() const { return game.look().shows("kitty_exit_popup_yes_button.png"); }

  void open_popup() {
    game.tap("level_button.png");
    game.wait(0.5);
    ASSERT_TRUE(popup_shows());
  }

  // What must hold whenever a popup has gone, however it was closed: the mark of an open popup is
  // cleared, the banner is back in place of the rectangle, and the icon stands at the spot of the
  // scene now in front.
  void expect_play_with(const std::vector<int>& icon) {
    EXPECT_FALSE(popup_shows());
    EXPECT_EQ(app::state.open_check, 0);
    const Adverts adverts(game);
    EXPECT_TRUE(adverts.top_banner);
    EXPECT_FALSE(adverts.rectangle);
    EXPECT_EQ(adverts.icon, icon);
  }

  Driver game;
  BareLevel* level;
};

TEST_F(Widgets, TheExitPopupShieldsTheLevelUntilNo) {
  open_popup();
  EXPECT_TRUE(Adverts(game).rectangle);
  EXPECT_FALSE(Adverts(game).top_banner);
  EXPECT_THAT(Adverts(game).icon, IsEmpty());

  // Set to zero only now, so that the tap which opened the popup cannot count.
  level->touches = 0;
  game.tap(canvas_centre);
  game.tap("kitty_exit_popup_more_game_button.png");
  game.tap("kitty_exit_popup_no_button.png");
  EXPECT_EQ(level->touches, 0);
  EXPECT_EQ(game.count("java", "moreApps"), 1);
  expect_play_with(icon_at_spot_3);
  // The same tap as under the popup now reaches the level, which shows that the shield has gone
  // with it.
  game.tap(canvas_centre);
  EXPECT_EQ(level->touches, 1);
  EXPECT_THAT(game.missing(), IsEmpty());
}

TEST_F(Widgets, YesLeadsToARunningGameChoice) {
  open_popup();
  pause_game();  // as the kitty scenes do
  game.tap("kitty_exit_popup_yes_button.png");
  EXPECT_EQ(game.scene(), "Sub_Level_Screen");
  EXPECT_EQ(game.count("java", "interstitialAd"), 1);
  expect_play_with({45, 873, 100, 100});
  // The board must still appear although the game was paused before the tap, so leaving by Yes has
  // to undo the pause.
  EXPECT_TRUE(game.wait_for("SL_Ls_Level_1.png"));
}

TEST_F(Widgets, TheBackKeyRestsForTwoSecondsThenStacksAnotherPopup) {
  // The presses come at about 0, 1.1 and 2.2 seconds. The second falls within the rest and does
  // nothing, the third opens a second popup over the first, and so two taps on No are needed.
  for (int press = 0; press < 3; ++press) {
    game.key_back();
    game.wait(1.1);
  }
  game.tap("kitty_exit_popup_no_button.png");
  EXPECT_TRUE(popup_shows());
  game.tap("kitty_exit_popup_no_button.png");
  EXPECT_FALSE(popup_shows());
}

TEST_F(Widgets, APopupClosesSilentlyWhenItsSceneIsCoveredPoppedOrReplaced) {
  open_popup();
  pause_game();  // the next popup opens only if this is undone
  // The popup belongs to the level at spot 3, which is now covered; the icon must follow the new
  // level, at spot 1.
  enter(push_scene, 1);
  expect_play_with(icon_at_spot_1);

  open_popup();
  // This time the popup goes together with its scene, and the level below takes its adverts back.
  pop_scene();
  game.wait(0.1);
  expect_play_with(icon_at_spot_3);

  open_popup();
  enter(replace_scene, 1);
  expect_play_with(icon_at_spot_1);
  // Three openings make three clicks, so none of the three closings made a sound.
  EXPECT_EQ(game.sounds("tapbutton.mp3"), 3) << "the home button's alone";
}

TEST_F(Widgets, APopupOpenedAsTheLevelEndsLeavesTheLoadingScreenItsAdverts) {
  level->bar->Enter_Next_Btn();
  game.wait(0.1);
  game.tap("kitty_next.png");
  // The key comes after the tap on Next, while the level is still in front, so its popup opens in
  // a scene that is about to go.
  game.key_back();
  ASSERT_TRUE(popup_shows());
  game.wait(0.5);
  EXPECT_EQ(game.scene(), "Loading_AD");
  EXPECT_EQ(app::state.open_check, 0);
  // A popup that closes with its scene must not call back the level's banner and icon here: the
  // rectangle and the icon's place are the loading screen's.
  EXPECT_TRUE(Adverts(game).rectangle);
  EXPECT_FALSE(Adverts(game).top_banner);
  EXPECT_THAT(Adverts(game).icon, ElementsAre(131, 874, 100, 100));
}

TEST_F(Widgets, TwoTapsOnNextGoOneLevelOn) {
  EXPECT_FALSE(game.look().shows("kitty_next.png"));
  level->bar->Enter_Next_Btn();
  game.wait(0.1);
  game.tap("kitty_next.png");
  // Falls while the first tap is still being carried out. One click and one level forward show
  // that it was ignored.
  game.tap("kitty_next.png");
  game.wait(1);
  EXPECT_EQ(game.sounds("tapbutton.mp3"), 1);
  EXPECT_EQ(app::state.which_level, 2);
}

TEST_F(Widgets, TheShuffleFillsOnlyItsSlots) {
  level->bar->generate_random(9);
  // Slots 1 to 9 are the ones to be filled, each number once; 0 and 10 on either side must stay
  // untouched.
  const auto shuffled = std::span(app::state.random_no).subspan(1, 9);
  EXPECT_THAT(std::vector(shuffled.begin(), shuffled.end()), testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
  EXPECT_FALSE(std::ranges::is_sorted(shuffled));
  EXPECT_EQ(app::state.random_no[0], 0);
  EXPECT_EQ(app::state.random_no[10], 0);
}

TEST_F(Widgets, ACountedHintEndsByItselfAndAnEndlessOneWhenHidden) {
  // The move takes one second, so after half of it the hand is halfway: 100 + 400 / 2 = 300. It is
  // expected at y 290, 10 less than the point given, as in the blink below.
  level->hints->OneWayMove({100, 300}, {500, 300}, 0, 0, 1, 1);
  level->hints->Arrow1Indi(canvas_centre);
  game.wait(0.5);
  EXPECT_TRUE(game.look().shows_at("Hand_Indication.png", {300, 290}));
  game.wait(1.5);
  EXPECT_FALSE(game.look().shows("Hand_Indication.png"));

  level->hints->OneWayMove({100, 300}, {500, 300});
  // Takes the hand over from the endless move, which is why it is later found at this point and no
  // longer on the way.
  level->hints->Blink({600, 700});
  game.wait(20.5);
  EXPECT_TRUE(game.look().shows_at("Hand_Indication.png", {600, 690}));
  // This is still the arrow started at the top, more than 22 seconds ago.
  EXPECT_TRUE(game.look().shows("arrow.png"));

  level->hints->HideHand();
  level->hints->HideArrow1();
  game.wait(0.3);
  EXPECT_FALSE(game.look().shows("Hand_Indication.png"));
  EXPECT_FALSE(game.look().shows("arrow.png"));
}

TEST_F(Widgets, PraiseVoicesTakeTurnsAndNeverOverlap) {
  for (int round = 0; round < 8; ++round) {
    level->hints->Particle(canvas_centre);
    level->hints->Particle1(canvas_centre, 1);
    game.wait(1.5);
    // The old level is destroyed by the change, so `level` must be renewed before the next round
    // uses its hints.
    level = enter(replace_scene, 1);
  }
  level->hints->Particle(canvas_centre, 0, true);
  level->hints->Particle1(canvas_centre, 0, true);
  game.wait(1);

  // Two effects in each of 8 rounds make 16, but only 8 voices: one for each pair. Voices 1 to 7
  // in turn and then 1 again give two of the first and one of the seventh, so the turn outlives
  // the level. The two last calls, with `true`, add only their full-screen sounds.
  EXPECT_EQ(game.sounds("tool_complete.mp3"), 16);
  EXPECT_EQ(game.sounds("Appriciation_Sound_?.mp3"), 8);
  EXPECT_EQ(game.sounds("Appriciation_Sound_1.mp3"), 2);
  EXPECT_EQ(game.sounds("Appriciation_Sound_7.mp3"), 1);
  EXPECT_EQ(game.sounds("NB_Full_Screen.mp3"), 1);
  EXPECT_EQ(game.sounds("DD_Full_Screen.mp3"), 1);
  EXPECT_THAT(game.missing(), IsEmpty());
}

TEST_F(Widgets, ASoundActionCutsItsOwnEffectUnlessItIsStoppedFirst) {
  // One action is run by two nodes, and each run must cut only the effect that it started itself.
  const Action cheer = widgets::SoundAction::create("RC_cheer.mp3", 0.5);
  level->hints->run(wait(1), cheer);
  level->bar->run(wait(1), cheer);
  game.wait(0.9);
  EXPECT_EQ(game.sounds("RC_cheer.mp3"), 0);
  game.wait(0.5);
  EXPECT_EQ(game.sounds("RC_cheer.mp3"), 2);
  // At 1.4 seconds both effects sound and their cuts are due at 1.5. Stopping the bar's actions
  // drops its cut without ending the effect, so at 1.6 only the one of the hints has been stopped.
  level->bar->stop_actions();
  EXPECT_EQ(game.count("sound_stop"), 0);
  game.wait(0.2);
  EXPECT_EQ(game.count("sound_stop", "RC_cheer.mp3"), 1);
}

TEST_F(Widgets, ASoundActionInARepeatPlaysAndCutsItsEffectEachTime) {
  level->hints->run(repeat(3, widgets::SoundAction::create("PC_Drop.mp3", 0.36)));
  // Three turns of 0.36 seconds take 1.08, so the last cut also falls within the wait.
  game.wait(1.2);
  EXPECT_EQ(game.sounds("PC_Drop.mp3"), 3);
  EXPECT_EQ(game.count("sound_stop", "PC_Drop.mp3"), 3);
}

}  // namespace
