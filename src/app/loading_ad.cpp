// Between two levels: a bar fills under the rectangle banner, then the next level opens.
#include "ads/trovada.h"
#include "app/levels.h"
#include "app/screen.h"
#include "app/screens.h"
#include "app/state.h"
#include "engine/engine.h"
#include "widgets/icon_advert.h"

using namespace engine;
using ads::Trovada;

namespace app {
namespace {

// Off the canvas to the left; both plates start here and share one path.
constexpr Point plate_start{-384, 230.37};
constexpr Point plate_spot{385.2, 230.37};
constexpr Point bar_spot{385.2, 232.17};
constexpr Point icon_spot{181, 100};

// The two banners take turns: the top one is taken down before the rectangle goes up, and
// progress_done() swaps them back.
void switch_to_rectangle_banner() {
  Trovada::hideBannerAds();
  Trovada::showRectangleBanner();
}

// With no top banner this screen is not squeezed, so the advert needs no banner and is not lowered.
bool show_icon_if_loaded() {
  if (!Trovada::isIconADLoaded()) return false;
  Trovada::showIconAd(icon_spot.x, icon_spot.y, widgets::icon_advert_side, widgets::icon_advert_side);
  return true;
}

// Each game keeps its next level in its own field, and the screen that leads here must have set
// it. With the kitty game and a `level_count` of 3, kitty_care opens; with 1 or less nothing does.
void open_next_level() {
  if (state.sublevel_screen_no == newborn_game) open_level(newborn_game, state.which_level);
  // The first activity follows no other.
  if (state.sublevel_screen_no == kitty_game && state.level_count > 1) open_level(kitty_game, state.level_count);
}

// The constructor sets up the adverts and the plates, a delayed call starts the ticking, and
// progress_done() both fills the bar and, once it is full, leaves the screen.
class Loading_AD : public Screen {
 public:
  Loading_AD() : Screen("Loading_AD") {
    preload_effects({"button_touch.mp3", "particals_sound2_FINAL.mp3"});
    switch_to_rectangle_banner();

    add<Sprite>("kitty_exit_popup_bg.png", canvas_centre);
    for (const char* plate : {"kitty_loding_panel_back.png", "kitty_loding_panel_centre.png"}) {
      // Both plates move with the same delay, time and easing, so they travel as one panel. They
      // settle at 1.5 seconds, before the bar starts at 2.
      add<Sprite>(plate, plate_start)->run(wait(1), move_to(0.5, plate_spot, elastic_in_out));
    }
    Between_Bar = add<ProgressBar>({"kitty_loding_panel_front.png", rightward}, bar_spot);
    Loading_Text = add<Sprite>("kitty_loding_text_loading.png", {368.4, 308.28}, {.visible = false});
    Between_More_Btn = add<Sprite>("kitty_loding_more_button.png", {381.6, 64});
    Percent_Label = add<Label>({"0%", "arial.ttf", 50}, {573.6, 311.89}, {.visible = false});

    // The frame is added only around an advert that is really shown.
    if (show_icon_if_loaded()) add<Sprite>("Frame.png", icon_spot + widgets::icon_frame_offset, {.z = 1});
    // The spot is stored even when no advert is loaded, so the shared state no longer holds the
    // previous screen's spot.
    state.StoreiconadX = icon_spot.x;
    state.StoreiconadY = icon_spot.y;

    schedule_once("progressbar_fill_start", 2, [this] { progressbar_fill_start(); });
  }

  // The base version would bring back the top banner, while this screen lives with the rectangle
  // one. The icon is asked for again, since it may have loaded or gone since.
  void restore_adverts() override {
    switch_to_rectangle_banner();
    show_icon_if_loaded();
  }

 private:
  void progressbar_fill_start() {
    Loading_Text->set_visible(true);
    // Repeats every tenth of a second until progress_done() unschedules it by this same name.
    schedule("progress_done", {.interval = 0.1}, [this] { progress_done(); });
  }

  void progress_done() {
    // Each tick adds 2, so going from 0 to 100 takes fifty ticks, about five seconds. The tick
    // after that finds the bar full and moves on, which leaves the full bar in view for a moment.
    if (Between_Bar->percent() < 100) {
      Between_Bar->add_percent(2);
      // The number is padded to three places, so 8 is written with two spaces before it and 100
      // with none.
      Percent_Label->set_text(formatted("%3.0f%%", Between_Bar->percent()));
      Percent_Label->set_visible(true);
      return;
    }
    // Stopped first, so that the interstitial and the next level are asked for once, even where
    // open_next_level() opens nothing and this screen stays.
    unschedule("progress_done");
    Percent_Label->set_visible(false);
    Loading_Text->set_visible(false);
    // The top banner returns before the next level is made, as levels are laid out to expect it.
    Trovada::showBannerAdsTop();
    Trovada::hideRectangleBanner();
    Trovada::showInterstitialAds();
    open_next_level();
  }

  bool touch_began(const Touch& touch) override {
    if (Between_More_Btn->contains(touch.at)) {
      play_effect("button_touch.mp3");
      Trovada::showMoreApps();
    }
    return true;
  }

  ProgressBar* Between_Bar = nullptr;
  Sprite* Loading_Text = nullptr;
  Sprite* Between_More_Btn = nullptr;
  Label* Percent_Label = nullptr;
};

}  // namespace

ScenePtr create_Loading_AD() { return std::make_unique<Loading_AD>(); }

}  // namespace app
