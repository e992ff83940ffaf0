// The check-up, and through it what the frame of all kitty scenes promises.
#include "game/hints.h"

namespace {

// Where these tests take a tool from, and where it goes back to when let go.
constexpr Point panel{432, 140};
constexpr Point mother_heart{563, 546};

class CheckUp : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts at the first moment of the scene
  // and has to wait by itself until there is something to take.
  CheckUp() { game.open("Kitty_Treatment"); }

  Driver game;
};

TEST_F(CheckUp, AToolTakenAgainOnItsWayBackStaysInTheHand) {
  game.wait(2);
  game.drag(panel, {200, 300});
  // The tool let go at {200, 300} is still on its way back when it is taken here. The second that
  // follows lets that trip run out; if it were not called off, the tool would end up on the panel.
  game.down(panel);
  game.wait(1);
  EXPECT_TRUE(game.look().shows("use_tethoscope.png"));
  EXPECT_FALSE(game.look().shows("tool_1.png"));
}

TEST_F(CheckUp, TheHintOfAFinishedStepNeverStarts) {
  game.wait(1.5);
  game.tap(panel);  // the hint is due again in a second
  game.wait(0.1);
  EXPECT_FALSE(game.look().shows("pointer.png"));
  // With the 0.1 s before it, this 0.3 s drag does the step about 0.4 s after the tap, before the
  // hint is due.
  game.drag(panel, mother_heart, 0.3);
  EXPECT_FALSE(shows_within(game, "pointer.png", 8));
  // The pointer of the next step. Without this check the test would also pass if no pointer ever
  // came.
  EXPECT_TRUE(shows_within(game, "pointer.png", 1));
}

TEST_F(CheckUp, APickUpCallsOffTheHintThatIsDue) {
  game.wait(1.5);
  game.tap(panel);
  game.wait(0.6);
  // Taken 0.6 s after the tap, when the hint is still about 0.4 s away; the two seconds watched
  // reach well past its moment.
  game.down(panel);
  EXPECT_FALSE(shows_within(game, "pointer.png", 2));
}

TEST_F(CheckUp, LiftingTheFingerOffTheRubbingHandLeavesTheScannerTappable) {
  ASSERT_TRUE(game.play_until([&] { return game.sounds("rubbing_cream.mp3") > 0; }));
  game.up();
  ASSERT_TRUE(game.tap("scaner_with_monitor.png"));
  EXPECT_TRUE(game.look().shows("scaner_use.png"));
}

TEST_F(CheckUp, AFingerThatFollowsEachHintDoesTheWholeCheckUp) {
  // Added to both ends of a hint: the table's points lie 60 to the left of the fingertip, so
  // `home` means a finger at {281, 114}.
  constexpr Point fingertip{60, 0};
  constexpr Point home{221, 114};
  const struct {
    // Equal points stand for a hint that stays on one spot, as for rubbing_cream.mp3.
    Point from, to;
    const char* sound;  // comes only after that step
  } hints[] = {
      {home, {493, 551}, "timer_heart_beat_loop.mp3"},
      {home, {488, 634}, "thermometer_progress_scale_0.mp3"},
      {home, {558, 527}, "bp_2.mp3"},
      {home, {274, 419}, "panel_come.mp3"},
      {{377, 425}, {377, 425}, "rubbing_cream.mp3"},
      {{193, 559}, {193, 559}, "machine_button.mp3"},
      {home, {409, 358}, "scale_up.mp3"},
      {home, {259, 687}, "scale_down.mp3"},
      {home, {346, 449}, "fantastic.mp3"},
      {{275, 588}, {520, 635}, "breathing.mp3"},
      {{607, 341}, {494, 336}, "great.mp3"},
      {home, {317, 425}, "cheer.mp3"},
  };
  game.wait(2);
  for (const auto& [from, to, sound] : hints) {
    ASSERT_TRUE(follow_hint(game, {sound, Way{from + fingertip, to + fingertip}, 10}));
  }
}

TEST_F(CheckUp, TheExitPopupFreezesAStepUntilItIsAnswered) {
  game.wait(2);
  game.drag(panel, mother_heart);
  // Two keys in one go must leave one popup, not two on top of each other.
  game.command("key other\nkey back");
  // Far longer than the step needs, as the 6 s after the answer show, so a step that ran on under
  // the popup would be heard.
  game.wait(20);
  EXPECT_EQ(game.look().in_sight("kitty_exit_popup_no_button.png").size(), 1U);
  EXPECT_EQ(game.sounds("welldone.mp3"), 0);

  ASSERT_TRUE(game.tap("kitty_exit_popup_no_button.png"));
  game.wait(6);
  EXPECT_EQ(game.sounds("welldone.mp3"), 1);
  EXPECT_EQ(game.sounds("timer_heart_beat_loop.mp3"), 5);
}

// What is seen of the scene beneath the popup: its pictures, where they stand and how they show.
Names still_life(const Driver& game) {
  Names things;
  for (const replay::Thing& thing : game.look().things) {
    if (thing.picture.starts_with("kitty_exit_popup")) break;  // it and what it draws come last
    std::string seen = thing.picture;
    // Opacity and percent count too, so a picture that fades in place or a bar that fills is
    // noticed. A thing without a percent reads as 0.
    for (const double number : {thing.box.x, thing.box.y, thing.box.width, thing.box.height, thing.percent.value_or(0),
                                double(thing.opacity), double(thing.visible)}) {
      seen += ' ' + std::to_string(number);
    }
    things.push_back(seen);
  }
  return things;
}

TEST(KittyScenes, TheExitPopupHoldsEveryActivityStillUntilItIsAnswered) {
  const struct {
    const char* scene;
    const char* sign;  // of a moment in the middle of things
    int times;
  } moments[] = {
      {"kitty_Bath_View", "water_out.mp3", 1},      // the tub drains
      {"kitty_Bath_View", "rubbing_cream.mp3", 1},  // the kitten is lathered
      {"After_Bath_View", "woosh.mp3", 1},          // the drops fall
      {"kitty_care", "popup_open.mp3", 1},          // the first close-up opens
      {"kitty_care", "category_change3.mp3", 1},    // food falls
  };
  for (const auto& [scene, sign, times] : moments) {
    SCOPED_TRACE(std::string(scene) + " after " + sign);
    Driver game;
    game.open(scene);
    // The names are captured as copies because some compilers refuse a lambda that captures
    // structured bindings directly.
    ASSERT_TRUE(game.play_until([&, sign = sign, times = times] { return game.sounds(sign) == times; }));
    game.up();
    game.wait(0.6);  // for food to come
    game.command("key other");
    // Taken once the popup is up, so that its own arrival makes no difference between the two
    // pictures of the scene.
    const Names before = still_life(game);
    const int sounds = game.count("sound");
    game.wait(10);
    EXPECT_EQ(still_life(game), before);
    EXPECT_EQ(game.count("sound"), sounds);

    ASSERT_TRUE(game.tap("kitty_exit_popup_no_button.png"));
    game.wait(1);
    // Proves that the moment was a lively one: a scene that stands still anyway would pass the
    // comparison above.
    EXPECT_NE(still_life(game), before);
    expect_finishes(game);
  }
}

}  // namespace
