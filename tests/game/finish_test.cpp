// `finish` and `fumble` judge every level, so here they are judged themselves, on a small level made for that.
#include "engine/engine.h"
#include "engine/runtime.h"
#include "game/support.h"
#include "replay/walkthrough.h"
#include "widgets/banner.h"
#include "widgets/coin_panal.h"

namespace {

using namespace engine;

constexpr Point slot{600, 200};
constexpr Point stain_at{400, 850};  // high up, where a squeeze shifts it by more than its size
// The tool rubs 60 above the finger: a finger at {400, 790} works on the stain at {400, 850}.
constexpr Point tip{0, 60};

// `jams` lets a finished tool be taken again. The last three change only the ending: a cheer, a
// message that the level is lost, or a pop of the scene instead of the next button.
enum class Variant { sound, jams, ends_with_cheer, is_lost, pops };

// Rub a small stain away; the tool then glides home and hands over to the end of the level.
class Practice : public Scene {
 public:
  explicit Practice(Variant variant) : Scene("Practice"), variant_(variant) {
    add<Sprite>("RC_Black.png", canvas_centre);
    stain_ = add<Sprite>("RC_Down.png", stain_at);
    // Makes the stain 30 by 30 whatever the size of its picture, small enough for a shifted view
    // to make a finger miss it.
    stain_->set_scale({30 / stain_->size().width, 30 / stain_->size().height});
    tool_ = add<Sprite>("Frame.png", slot);
    bar_ = add<widgets::coin_panal>({});
    set_touches(Touches::shared);
    widgets::viewScale(*this);
  }

  bool touch_began(const Touch& touch) override {
    // The fault: a finished tool can be taken again, and that cancels the hand-over.
    const bool pickable = stain_->opacity() > 0 || variant_ == Variant::jams;
    if (!pickable || !tool_->contains(touch.at)) return false;
    // Ends a glide home, so that the tool stays with the finger. In `jams` it can also drop the
    // queued call of end_level(), and then the level never ends.
    tool_->stop_actions();
    return held_ = true;
  }

  void touch_moved(const Touch& touch) override {
    if (!held_) return;
    tool_->set_position(touch.at);
    // In `jams` a tool can be held after the stain has gone; returning here keeps the hand-over
    // from being started again by a later move.
    if (stain_->opacity() == 0 || !stain_->contains(touch.at + tip)) return;
    stain_->set_opacity(stain_->opacity() - 5);
    if (stain_->opacity() > 0) return;
    // Cleared before the glide starts, so that lifting the finger does not send the tool home a
    // second time beside the hand-over.
    held_ = false;
    tool_->run(move_to(0.2, slot), wait(1), [this] { end_level(); });
  }

  void touch_ended(const Touch&) override {
    if (std::exchange(held_, false)) tool_->run(move_to(0.2, slot));
  }

 private:
  void end_level() {
    if (variant_ == Variant::ends_with_cheer) {
      play_effect("RC_cheer.mp3");
    } else if (variant_ == Variant::is_lost) {
      show_message("Fail", "Level Fail");
    } else if (variant_ == Variant::pops) {
      pop_scene();  // the fault of a sub-scene that replaced its level instead of covering it
    } else {
      bar_->Enter_Next_Btn();
    }
  }

  Variant variant_;
  Sprite* stain_;
  Sprite* tool_;
  widgets::coin_panal* bar_;
  bool held_ = false;
};

const walkthrough::Walkthrough practice{
    "Practice",
    {walkthrough::when("RC_Down.png", walkthrough::rub("Frame.png", "RC_Down.png", {.tip = tip}))},
    {.cheer = "RC_cheer.mp3"}};

void open_practice(Driver& game, Variant variant) {
  game.launch();
  // The scene is put in by hand once the game is launched; the tenth of a second that follows lets
  // the change take effect before anything is touched.
  replace_scene(std::make_unique<Practice>(variant));
  game.wait(0.1);
}

int jams_in_twenty_seeds(Variant variant) {
  int jams = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    Driver game({.seed = seed});
    open_practice(game, variant);
    game.fumble(60);
    EXPECT_EQ(game.scene(), "Practice") << "fumbling left the level on seed " << seed;
    jams += game.finish() == Outcome::stuck;
    // The two reports of a jam have to agree on each seed, whether it jammed or not.
    EXPECT_EQ(game.failed(), game.count("stuck") > 0);
  }
  return jams;
}

TEST(Fumbling, FindsAJamThatCleanPlayMisses) {
  {
    Driver game;
    open_practice(game, Variant::jams);
    EXPECT_EQ(game.finish(), Outcome::finished);
  }
  // Fumbling depends on the seed, so a jam is asked for in at least 4 of the 20 games, while the
  // sound level may not jam in any.
  EXPECT_GE(jams_in_twenty_seeds(Variant::jams), 4);
  EXPECT_EQ(jams_in_twenty_seeds(Variant::sound), 0);
}

TEST(Finish, AimsThroughTheBannerSqueeze) {
  Driver game({.frame = tablet});
  // Set before the level opens, because the constructor of the level already calls viewScale().
  game.command("answer bannerHeight 90");
  open_practice(game, Variant::sound);
  // Makes sure the case is a real one. Unshifted, the stain reaches from 835 to 865; a top below
  // 835 means that it has moved by more than its own height.
  ASSERT_LT(game.look().find("RC_Down.png")->box.top(), stain_at.y - 15);
  EXPECT_EQ(game.finish(), Outcome::finished);
}

TEST(Finish, StartsFromStackedPopupsAHeldFingerAndTheBackground) {
  Driver game;
  open_practice(game, Variant::sound);
  // Leaves a finger down on the tool's slot, two popups open and the game in the background, all
  // of which finish() has to clear up by itself.
  game.command("wait 2\ndown 600 200 3\nkey back\nwait 3\nkey back\nbackground");
  ASSERT_EQ(game.look().in_sight("kitty_exit_popup_no_button.png").size(), 2u);
  EXPECT_EQ(game.finish(), Outcome::finished);
  EXPECT_EQ(game.scene(), "Loading_AD");
}

TEST(Finish, KnowsEachEndingAlsoWhenItCameBefore) {
  const std::pair<Variant, Outcome> endings[] = {{Variant::sound, Outcome::finished},
                                                 {Variant::ends_with_cheer, Outcome::finished},
                                                 {Variant::is_lost, Outcome::lost}};
  for (const auto& [variant, outcome] : endings) {
    Driver game;
    open_practice(game, variant);
    EXPECT_EQ(game.finish(), outcome);
    const Seconds ended_at = game.now();
    EXPECT_EQ(game.finish(), outcome);
    // The second call must know the ending from what has already happened, without playing on: the
    // clock may not move.
    EXPECT_EQ(game.now(), ended_at);
    EXPECT_FALSE(game.failed());
  }
}

TEST(Finish, CountsNoPopIntoNothingAsAnEndAndGivesUpAfterHalfAnHour) {
  Driver game;
  open_practice(game, Variant::pops);
  const Seconds started = game.now();
  EXPECT_EQ(game.finish(), Outcome::stuck);
  EXPECT_EQ(game.logs(nothing_to_pop_to), 1);
  // Half an hour is 1800 s of game time, with one second of tolerance.
  EXPECT_NEAR(game.now() - started, 30 * 60, 1);
  EXPECT_TRUE(game.failed());
}

TEST(Finish, CanStopMidGesture) {
  Driver game;
  open_practice(game, Variant::sound);
  const auto stain = [&] { return game.look().all("RC_Down.png").at(0).opacity; };
  ASSERT_TRUE(game.play_until([&] { return stain() < 130; }));
  // The opacity falls by 5 with each move over the stain, so the first value below 130 is 125.
  // Anything lower would mean that play ran on after the condition was met.
  EXPECT_EQ(stain(), 125);
  // Goes on from the half-rubbed stain. The level waits at its next button and does not change the
  // scene, so running into the limit of 20 is the expected result.
  EXPECT_FALSE(game.play_until([&] { return game.scene() != "Practice"; }, 20));
  EXPECT_TRUE(game.look().shows("kitty_next.png"));
}

}  // namespace
