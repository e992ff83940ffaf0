#include "widgets/exit_popup_ad_view.h"

#include "ads/trovada.h"
#include "app/screen.h"
#include "app/screens.h"
#include "app/state.h"
#include "widgets/banner.h"
#include "widgets/icon_advert.h"
#include "widgets/parking.h"

using namespace engine;
using ads::Trovada;
using app::state;

namespace widgets {
namespace {

// Low on the screen, to leave room for the rectangle banner.
constexpr Point question_spot{383, 233};
constexpr Point yes_spot{132, 80};
constexpr Point no_spot{387, 80};
constexpr Point more_spot{636, 80};
constexpr double above_everything = 100;

void resume_play() {
  resume_game();
  resume_all_effects();
  resume_music();
}

}  // namespace

Exit_PopUp_Ad_View::Exit_PopUp_Ad_View(Source) {
  state.open_check = 1;
  Trovada::showRectangleBanner();
  Trovada::hideBannerAds();
  Trovada::hideIconAd();

  add_button("RC_Black.png", canvas_centre);  // dims the level and keeps touches from it
  add_button("kitty_exit_popup_exit_text.png", question_spot);
  add_button("kitty_exit_popup_yes_button.png", yes_spot)->on_press([this] { Yes_touchEvent(); });
  add_button("kitty_exit_popup_no_button.png", no_spot)->on_press([this] { No_touchEvent(); });
  add_button("kitty_exit_popup_more_game_button.png", more_spot)->on_press(More_touchEvent);
  set_touches(Touches::shared);
}

Button* Exit_PopUp_Ad_View::add_button(const char* picture, Point position) {
  auto* button = add<Button>(picture, position);
  button->set_global_z(above_everything);
  return button;
}

void Exit_PopUp_Ad_View::Yes_touchEvent() {
  Trovada::showInterstitialAds();
  switch_to_top_banner();
  close();
  stop_all_effects();
  resume_play();
  play_effect("tapbutton.mp3");
  replace_all_scenes(app::create_Sub_Level_Screen());  // the level may have pushed scenes over its first
}

void Exit_PopUp_Ad_View::No_touchEvent() {
  switch_to_top_banner();
  if (state.sublevel_screen_no == app::kitty_game) restore_stored_icon_advert();
  if (state.sublevel_screen_no == app::newborn_game) restore_newborn_icon_advert();
  close();
  resume_play();
  play_effect("tapbutton.mp3");
}

void Exit_PopUp_Ad_View::More_touchEvent() {
  play_effect("tapbutton.mp3");
  Trovada::showMoreApps();
}

// The level may move on to another scene before there is an answer.
void Exit_PopUp_Ad_View::scene_left() {
  if (!open_) return;
  close();
  resume_game();  // but not the effects, which belong to the scene that has gone
  resume_music();
  if (auto* screen = dynamic_cast<app::Screen*>(running_scene())) screen->restore_adverts();
}

void Exit_PopUp_Ad_View::close() {
  open_ = false;
  state.open_check = 0;
  for (const auto& button : children()) button->set_position(parked);
}

void Exit_PopUp_Ad_View::touch_ended(const Touch& touch) {
  log_line("x==>%f,y==>%f", touch.on_screen.x, touch.on_screen.y);
}

}  // namespace widgets
