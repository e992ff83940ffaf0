/*
 * Routes touches and winds up a scene. A touch is tried on the top bar, and reaches the scene's
 * touched if Touch_Lock is off and the next button has not taken it. Delayed work, such as lifting
 * the lock, praise and hints, goes through named schedules, and leaving for the next activity
 * cancels them before the scene is replaced. The free functions at the end work on nodes and
 * sounds alone.
 */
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

// A scene that adds no top bar or next button leaves those pointers null, which counts as no hit.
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
  // The top bar answers even while touches are locked. An opacity of 255 means that
  // go_to_next_activity has not run yet, as it lowers it to 254.
  if (is_hit(Top_Next_Btn, touch.at) && Top_Next_Btn->opacity() == 255) {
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
  Top_Next_Btn->set_opacity(254);   // a second finger in the same moment is not another tap
  replace_scene(app::create_Loading_AD());
}

void Kitty_Scene::Touch_Method(Seconds delay) {
  schedule_once("Touch_Method", delay, [this] { Touch_Lock = false; });
}

void Kitty_Scene::lock_for(Seconds time) {
  lock_touches();
  Touch_Method(time);
}

void Kitty_Scene::cue(const Cue& cue, Seconds delay) { this->cue(cue, {.delay = delay, .count = 1}); }

void Kitty_Scene::cue(const Cue& cue, Rhythm rhythm) {
  schedule(cue.name, rhythm, [file = cue.file] { play_effect(file); });
}

void Kitty_Scene::cue_one_of(const char* name, Voices voices, Seconds delay) {
  // The span is copied, not the names, so the array behind voices must outlive the delay; one at
  // namespace scope does.
  schedule_once(name, delay, [voices] { play_one_of(voices); });
}

void Kitty_Scene::hint_after(Seconds delay, std::function<void()> start) {
  schedule_once("hint", delay, std::move(start));
}

void Kitty_Scene::cancel_hint() { unschedule("hint"); }

Sprite* Kitty_Scene::add_hit_box(Point at, Scale scale) {
  return add<Sprite>("CloseNormal.png", at, {.scale = scale, .visible = false});
}

void preload_voices(Voices voices) {
  for (const char* voice : voices) preload_effects({voice});
}

// The upper bound is the last index, 10 for eleven voices; an empty list would make it -1, so
// voices needs at least one.
void play_one_of(Voices voices) { play_effect(voices[random_int(0, static_cast<int>(voices.size()) - 1)]); }

SoundId paused_loop(const char* file) {
  const SoundId id = loop_effect(file);
  pause_effect(id);
  return id;
}

void slide(Node* node, Seconds delay, Seconds duration, Point to, Easing easing) {
  node->run(wait(delay), move_to(duration, to, easing));
}

// start matters for the way back only; the first trip sets out from wherever the pointer stands.
// With out 0.7, stay 0.5, back 0.1 and rest 0.5 a round takes 1.8 seconds.
Action pointer_loop(Point start, Point target, const Pace& pace) {
  return forever(show(), move_to(pace.out, target), wait(pace.stay), hide(), move_to(pace.back, start),
                 wait(pace.rest));
}

void stop_hint(Node* pointer) {
  pointer->stop_actions();
  pointer->set_visible(false);
}

}  // namespace kitty
