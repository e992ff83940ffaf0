// The splash: the title turns like a card, a picture fills, and the play button slides in.
#include "ads/trovada.h"
#include "app/screen.h"
#include "app/screens.h"
#include "engine/engine.h"
#include "widgets/banner.h"

using namespace engine;
using ads::Trovada;

namespace app {
namespace {

// Both buttons start beyond the right edge, so they cannot be tapped until the picture is full and
// they slide in.
constexpr Point play_start{1220, 200};
constexpr Point play_spot{657, 405};
constexpr Point more_start{1500, 120};
constexpr Point more_spot{657, 228};
// No width at full height: the title seen from its side, halfway through a turn.
constexpr Scale edge_on{0, 1};

// The steps are chained: the end of the title's turn starts the ticking, and the tick that finds
// the picture full sends in the buttons. Leaving is up to the player.
class lodingscreen : public Screen {
 public:
  lodingscreen() : Screen("lodingscreen") {
    widgets::viewScale(*this);
    add<Sprite>("Loading_Screen_Portrait_BG.png", canvas_centre);
    // Anchored at the middle of its left edge, so the x of 1 places that edge rather than the
    // picture's centre.
    Load_Bar = add<ProgressBar>({"Loading_Screen_Portrait_Pic.png", upward}, {1, 465},
                                {.anchor = Point{0, 0.5}, .visible = false});

    auto* Load_Title = add<Sprite>("Loading_Screen_Portrait_Tittle.png", {547, 735}, {.scale = edge_on});
    // The title opens by 1.5 seconds, closes to its edge by 2 and opens again by 2.5; only then
    // does the last step start the fill.
    Load_Title->run(wait(1), scale_to(0.5, 1), scale_to(0.5, edge_on), scale_to(0.5, 1),
                    [this] { progressbar_fill_start(); });

    Load_More_Btn = add<Sprite>("Loading_Screen_More_Games_Button.png", more_start);
    // The pulse runs from the start and without end. The slide in progress_done() is added beside
    // it, as one changes scale and the other position.
    Load_More_Btn->run(forever(scale_to(0.5, 1.02), scale_to(0.5, 1)));
    Load_Play_Btn = add<Sprite>("Loading_Screen_Play_Button.png", play_start);
  }

 private:
  void progressbar_fill_start() {
    schedule("progress_done", {.interval = 0.1}, [this] { progress_done(); });
  }

  void progress_done() {
    // The picture is hidden until the first tick, so nothing of it shows while the title turns.
    Load_Bar->set_visible(true);
    if (Load_Bar->percent() < 100) {
      // Steps of 2 every tenth of a second fill the picture from 0 in about five seconds.
      Load_Bar->add_percent(2);
      return;
    }
    // Without this the next tick would start both slides again.
    unschedule("progress_done");
    Load_More_Btn->run(move_to(1, more_spot, back_out));
    Load_Play_Btn->run(move_to(1, play_spot, back_out));
  }

  // The buttons are hit where they would be with no banner; the banner comes only with the play button.
  bool touch_began(const Touch& touch) override {
    if (Load_Play_Btn->contains(touch.on_screen)) {
      play_effect("button_touch.mp3");
      // The banner is asked for before the title screen is built, so that screen can already make
      // room for it.
      Trovada::showBannerAdsTop();
      Trovada::ShowOverlayAD();
      replace_scene(create_Main_Screen());
    }
    if (Load_More_Btn->contains(touch.on_screen)) {
      play_effect("button_touch.mp3");
      Trovada::showMoreApps();
    }
    return true;
  }

  ProgressBar* Load_Bar = nullptr;
  Sprite* Load_More_Btn = nullptr;
  Sprite* Load_Play_Btn = nullptr;
};

}  // namespace

ScenePtr create_lodingscreen() { return std::make_unique<lodingscreen>(); }

}  // namespace app
