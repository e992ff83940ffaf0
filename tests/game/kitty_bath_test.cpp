/*
 * Plays the kitten's bath and the start of the scene after it, checking tools, pointers, foam,
 * bubbles and the look of the kitten. Most tests let the walkthrough play until a sound has been
 * heard a given number of times, lift the finger and then touch the screen themselves. Sounds thus
 * serve as the clock, and the short waits after them choose a moment within a step.
 */
#include "game/hints.h"

namespace {

constexpr const char* pointer = "bv_pointer.png";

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
    // Where the tool is let go, so that its step is done and the next one begins.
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
    // The count must match exactly, as the same sound can belong to several steps: the body wash
    // comes after the second shower, not the first.
    ASSERT_TRUE(game.play_until([&] { return game.sounds(each.sound) == each.times; }));
    game.up();
    snatch(game, each.tool);
    constexpr Point aside{700, 600};
    game.move(aside);
    game.wait(0.05);
    // After only 0.05 seconds the tool must already be within 1 of the finger, so a slide that
    // still pulled at it would show.
    EXPECT_LT(replay::distance(game.look().all(each.tool).front().centre(), aside), 1);
    game.move(each.target);
    game.up();
    game.wait(1);
    // Ten looks, 0.2 seconds apart, catch a pointer that comes late or goes away again. The number
    // must be right in each of them.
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
  // Here the helper is meant to fail: a whole second has to pass without a pointer.
  EXPECT_FALSE(shows_within(game, pointer, 1));
}

TEST(KittyBath, AFingerThatFollowsEachHintDoesItsStep) {
  // The ways of the pointers' fingertips, each with a sound that answers it.
  const struct {
    // The two points are the same where the hint asks for a tap, as with {358, 269}.
    Point from, to;
    const char* sound;
    bool goes_on = false;  // a rubbing, which the hint only begins
  } hints[] = {
      {{358, 269}, {358, 269}, "water_out.mp3"},
      {{634, 136}, {244, 241}, "bubble_pop.mp3"},
      {{480, 212}, {480, 212}, "drop.mp3"},
      {{288, 220}, {288, 220}, "brush_brushing_hair.mp3"},
      {{221, 227}, {277, 410}, "brush_brushing_hair.mp3", true},
      {{252, 875}, {252, 875}, "shower.mp3"},
      {{672, 108}, {672, 108}, "Change_Sound.mp3"},
      {{679, 413}, {679, 413}, "tap_water_sound.mp3"},
      {{653, 83}, {159, 330}, "bubble_bootle_pour.mp3"},
      {{489, 169}, {489, 169}, "splash_on_water.mp3"},
      {{252, 875}, {252, 875}, "shower.mp3"},
      {{635, 135}, {156, 246}, "bubble_pop.mp3"},
      {{387, 219}, {387, 219}, "drop.mp3"},
      {{190, 251}, {349, 520}, "rubbing_cream.mp3", true},
      {{252, 875}, {252, 875}, "shower.mp3"},
      {{193, 421}, {193, 421}, "woosh.mp3"},
  };
  Driver game;
  game.open("kitty_Bath_View");
  for (const auto& [from, to, sound, goes_on] : hints) {
    // The way is given, so follow_hint watches no hand. A rubbing must sound by the time the
    // finger is lifted; any other step has 7 seconds, which also lets the next tool arrive.
    ASSERT_TRUE(follow_hint(game, {sound, Way{from, to}, goes_on ? 0.0 : 7}));
    if (!goes_on) continue;
    ASSERT_GT(bar_percent(game, "bv_progressbar_centre.png"), 0) << sound;
    // The hint's single stroke only starts the bar. The walkthrough rubs on until the bar is gone,
    // and the 7 seconds below stand in for the patience that the other steps get.
    ASSERT_TRUE(game.play_until([&] { return !game.look().shows("bv_progressbar_back.png"); }));
    game.up();
    game.wait(7);
  }
  EXPECT_EQ(game.scene(), "After_Bath_View");
}

TEST(KittyBath, TheRinseTakesAllFoamOffTheTub) {
  Driver game;
  game.open("kitty_Bath_View");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("shower.mp3") > 0; }));
  EXPECT_EQ(game.look().in_sight("bv_tub_bubble.png").size(), 13U);
  // The foam is counted as the first shower starts and again once it has had time to work, so the
  // test fails both if there was none and if some is left.
  game.wait(3.1);
  EXPECT_FALSE(game.look().shows("bv_tub_bubble.png"));
}

TEST(KittyBath, HasNoNextButtonToTap) {
  Driver game;
  game.open("kitty_Bath_View");
  game.tap(Point{308, 962});
  game.wait(1);
  EXPECT_EQ(game.scene(), "kitty_Bath_View");
}

TEST(KittyBath, ABubblePopsOnce) {
  Driver game;
  game.open("kitty_Bath_View");
  ASSERT_TRUE(game.play_until([&] { return game.sounds("bubble_bootle_pour.mp3") > 0; }));
  game.up();
  game.wait(2.6);
  // Bubbles are popped in an earlier step too, so only the difference counts.
  const int pops = game.sounds("bubble_pop.mp3");
  // The place is kept from before the first tap, so that the second tap lands there even though
  // the bubble is gone.
  const Point first_bubble = game.look().all("bv_bubble_6.png").front().centre();
  game.tap(first_bubble);
  game.tap(first_bubble);
  EXPECT_EQ(game.sounds("bubble_pop.mp3"), pops + 1);
}

// The kitten in the tub is one of two: the one that stands about, drawn first, and the one that is being bathed.
bool bathing_kitten_shows(const Driver& game) {
  const auto kittens = game.look().all("kitty_spine.json");
  // Exactly one of the two may be in view; both or neither is a failure.
  EXPECT_NE(kittens[0].visible, kittens[1].visible);
  return kittens[1].visible;
}

TEST(KittyBath, TheKittenLooksBathedWhileItIsShoweredOrLathered) {
  const struct {
    const char* sign;  // of the moment
    int times;
    Seconds later;
    bool bathing;
  } moments[] = {
      {"splash_on_water.mp3", 1, 1, false},  // in the tub
      {"shower.mp3", 2, 0.5, true},          // wet
      {"shower.mp3", 2, 3.5, false},         // and after it
      {"rubbing_cream.mp3", 1, 0.5, true},   // lathered
      {"shower.mp3", 3, 0.2, false},         // foamy, as the rinse begins
      {"shower.mp3", 3, 4, true},            // and until it jumps out
  };
  Driver game;
  game.open("kitty_Bath_View");
  // All rows share one game and must stay in the order of play, since a count that has been passed
  // never matches again. Where a row repeats the sound and count of the one before, its wait runs
  // on from that look: the second look at shower 2 comes 3.5 seconds after the first.
  for (const auto& [sign, times, later, bathing] : moments) {
    SCOPED_TRACE(std::string(sign) + " " + std::to_string(times));
    // The bindings are copied by name because not every compiler lets a lambda capture structured
    // bindings directly.
    ASSERT_TRUE(game.play_until([&, sign = sign, times = times] { return game.sounds(sign) == times; }));
    game.wait(later);
    EXPECT_EQ(bathing_kitten_shows(game), bathing);
  }
}

}  // namespace
