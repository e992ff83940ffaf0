#include "kitty/frame/kitty_scene.h"

#include <utility>

#include "ads/trovada.h"
#include "app/screens.h"
#include "app/state.h"
#include "widgets/banner.h"
#include "widgets/exit_popup_ad_view.h"
#include "widgets/icon_advert.h"

namespace kitty {
namespace {

constexpr double top_bar_y = 962.13;
constexpr const char* praise[] = {"amazing.mp3",
                                  "awesome.mp3",
                                  "fantastic.mp3",
                                  "great.mp3",
                                  "perfect.mp3",
                                  "well done.mp3",
                                  "you are very telented.mp3",
                                  "wonderful.mp3"};

bool is_hit(const Sprite* button, Point at) { return button && button->visible() && button->contains(at); }

}  // namespace

Kitty_Scene::Kitty_Scene(std::string class_name, Point icon_spot) : Screen(std::move(class_name)) {
  widgets::switch_to_top_banner();
  widgets::viewScale(*this);
  widgets::add_icon_advert(*this, icon_spot);
  set_hears_keys(true);
}

void Kitty_Scene::add_top_bar() {
  Top_Level_Btn = add<Sprite>("level_button.png", {63.29, top_bar_y});
  Top_More_Btn = add<Sprite>("kitty_more.png", {183.29, top_bar_y});
}

void Kitty_Scene::add_next_button(int activity) {
  Top_Next_Btn = add<Sprite>("kitty_next.png", {308, top_bar_y}, {.visible = false});
  next_activity_ = activity;
}

bool Kitty_Scene::touch_began(const Touch& touch) {
  if (is_hit(Top_Level_Btn, touch.at)) ask_to_leave();
  if (is_hit(Top_More_Btn, touch.at)) {
    play_effect("button_touch.mp3");
    ads::Trovada::showMoreApps();
  }
  if (is_hit(Top_Next_Btn, touch.at)) {
    go_to_next_activity();
  } else if (!Touch_Lock) {
    touched(touch.at);
  }
  return true;
}

void Kitty_Scene::key_released(Key) { ask_to_leave(); }

void Kitty_Scene::ask_to_leave() {
  if (app::state.open_check != 0) return;
  pause_all_effects();
  pause_music();
  pause_game();
  play_effect("button_touch.mp3");
  add<widgets::Exit_PopUp_Ad_View>({}, {}, {.z = 100});
}

void Kitty_Scene::go_to_next_activity() {
  next_button_pressed();
  app::state.level_count = next_activity_;
  unschedule_all();
  stop_actions();
  stop_all_effects();
  play_effect("button_touch.mp3");  // the first was stopped with the rest
  replace_scene(app::create_Loading_AD());
}

void Kitty_Scene::Touch_Method(Seconds delay) {
  schedule_once("Touch_Method", delay, [this] { Touch_Lock = false; });
}

void Kitty_Scene::cue(const Cue& cue, Seconds delay) { this->cue(cue, {.delay = delay, .count = 1}); }

void Kitty_Scene::cue(const Cue& cue, Rhythm rhythm) {
  schedule(cue.name, rhythm, [file = cue.file] { play_effect(file); });
}

void Kitty_Scene::Sound_Play(Seconds delay) {
  schedule_once("Sound_Play", delay, [] { play_one_of(praise); });
}

void play_one_of(std::span<const char* const> files) {
  play_effect(files[random_int(0, static_cast<int>(files.size()) - 1)]);
}

Action pointer_loop(Point start, Point target) {
  return forever(show(), move_to(0.7, target), wait(0.5), hide(), move_to(0.1, start), wait(0.5));
}

void stop_hint(Node* pointer) {
  pointer->stop_actions();
  pointer->set_visible(false);
}

}  // namespace kitty
