// The title: a dancing kitten that jumps when tapped, and the play button.
#include "ads/trovada.h"
#include "app/screen.h"
#include "app/screens.h"
#include "engine/engine.h"
#include "widgets/banner.h"
#include "widgets/icon_advert.h"

using namespace engine;

namespace app {
namespace {

// The kitten enters from the right and the play button from the left. The kitten's y of -70 puts
// its feet below the canvas.
constexpr Point kitten_start{1200, -70};
constexpr Point kitten_spot{435.6, -70};
constexpr Point sparkle_offset{0, 300};  // from the kitten's feet
constexpr Point play_start{-200, 316.39};
constexpr Point play_spot{126.2, 316.39};
constexpr Point icon_spot{670, 810};

// The constructor lays everything out hidden or off the canvas and then starts the entrances.
// After that touch_began() does the work, and `Kitty_Tap_Lock` spaces out the kitten's jumps.
class Main_Screen : public Screen {
 public:
  Main_Screen() : Screen("Main_Screen") {
    preload_effects({"particals_sound2_FINAL.mp3", "button_touch.mp3", "5.cat.mp3"});
    add<Sprite>("kitty_main_screen_bg.png", canvas_centre);

    auto* Title_Board = add<Sprite>("kitty_main_screen_title_board.png", {278.4, 737.35}, {.scale = 0});
    // The two texts are children of the board, so they grow with it from nothing and need no
    // actions of their own.
    Title_Board->add<Sprite>("kitty_main_screen_text_kitty.png", {238.8, 256.9});
    Title_Board->add<Sprite>("kitty_main_screen_text_day_care.png", {291.6, 113.58});

    Title_More_Btn = add<Sprite>("kitty_more.png", {103.2, 81.13});
    Title_More_Btn->run(forever(scale_to(0.5, 1), scale_to(0.5, 1.1)));

    Title_Kitty = add<Skeleton>({"main_screen_kitty.json", "main_screen_kitty.atlas"}, kitten_start);
    Title_Kitty->set_time_scale(0.3);
    Title_Kitty->play("animation");

    Title_Play_Btn = add<Sprite>("kitty_main_screen_play_button.png", play_start);
    // The pulse and the rocking are separate endless loops, because one sequence would play them
    // in turn. The slide below runs as a third action beside them.
    Title_Play_Btn->run(forever(scale_to(0.5, 0.9), scale_to(0.5, 1)));
    Title_Play_Btn->run(forever(rotate_to(0.5, -3), rotate_to(0.5, 3)));

    // The entrances overlap: the kitten moves from 0.3 to 1.3 seconds, the board grows from 1 to
    // 1.5, and the play button slides from 1.3 to 2.3.
    Title_Kitty->run(wait(0.3), move_to(1, kitten_spot, back_in_out));
    Title_Board->run(wait(1), scale_to(0.5, 1, back_out));
    Title_Play_Btn->run(wait(1.3), move_to(1, play_spot, back_in_out));

    widgets::viewScale(*this);
    widgets::add_icon_advert(*this, icon_spot);
    // Keys are heard at once here, without the delay that EnabledKeyBack() gives.
    set_hears_keys(true);
  }

 private:
  bool touch_began(const Touch& touch) override {
    if (Title_More_Btn->contains(touch.at)) {
      play_effect("button_touch.mp3");
      ads::Trovada::showMoreApps();
    }
    if (Title_Play_Btn->contains(touch.at)) {
      play_effect("button_touch.mp3");
      replace_scene(create_Sub_Level_Screen());
    }
    // The lock covers the kitten alone; the two buttons answer even during a jump.
    if (!Kitty_Tap_Lock && Title_Kitty->contains(touch.at)) tickle_kitten();
    return true;
  }

  // The lock lasts 0.4 seconds and the jump 0.3, so the kitten has landed before another tap can
  // start a jump, and jumps never pile up.
  void tickle_kitten() {
    play_effect("5.cat.mp3");
    // With no displacement the jump goes 40 units up and comes down where it began.
    Title_Kitty->run(jump_by(0.3, {}, 40));
    // At rest the feet are at y -70, so the sparkles appear at 230, on the kitten's visible body.
    add<Particles>("activitySelection.plist", Title_Kitty->position() + sparkle_offset);
    Kitty_Tap_Lock = true;
    schedule_once("Touch_Method", 0.4, [this] { Kitty_Tap_Lock = false; });
  }

  // Any key, not just back, ends the game from here.
  void key_released(Key) override { end_app(); }

  Sprite* Title_More_Btn = nullptr;
  Skeleton* Title_Kitty = nullptr;
  Sprite* Title_Play_Btn = nullptr;
  bool Kitty_Tap_Lock = false;
};

}  // namespace

ScenePtr create_Main_Screen() { return std::make_unique<Main_Screen>(); }

}  // namespace app
