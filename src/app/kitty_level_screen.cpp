// The kitty game's map: six activities. While the host has videos to show, each is locked until one is watched for it.
#include <algorithm>
#include <array>
#include <string>

#include "ads/trovada.h"
#include "app/levels.h"
#include "app/screen.h"
#include "app/screens.h"
#include "app/state.h"
#include "engine/engine.h"
#include "widgets/banner.h"
#include "widgets/icon_advert.h"
#include "widgets/parking.h"

using namespace engine;
using ads::Trovada;

namespace app {
namespace {

struct Activity {
  int number;
  Point board;
  const char* json;
  const char* atlas;
  Point feet;
  double scale = 1;
  double badge_lift = 0;
};
constexpr std::array<Activity, kitty_activities> activities{{
    {1, {201, 783}, "level_6.json", "level_6.atlas", {197.51, 664.25}, 0.9, 10},
    {2, {575, 783}, "1_view.json", "1_view.atlas", {561.97, 656.89}, 1, 20},
    {3, {201, 513}, "level_2.json", "level_2.atlas", {184.8, 397.52}},
    {4, {575, 513}, "view_4.json", "view_4.atlas", {566.94, 394.13}},
    {5, {201, 224}, "level_5.json", "level_5.atlas", {187.56, 113.55}},
    {6, {575, 224}, "view_3.json", "view_3.atlas", {552.74, 114.57}},
}};
constexpr Point sparkle_offset{0, 100};  // from an activity's feet
constexpr Point icon_spot{390, 935};

class Kitty_Level_Screen : public Screen, public ads::TrovadaRewardListener {
 public:
  Kitty_Level_Screen() : Screen("Kitty_Level_Screen") {
    widgets::switch_to_top_banner();
    widgets::viewScale(*this);
    preload_effects({"button_touch.mp3", "particals_sound2_FINAL.mp3"});

    Kitty_Map_Bg = add<Sprite>("kitty_level_screen_bg.png", canvas_centre);
    for (const Activity& activity : activities) add<Sprite>("New_level_popup.png", activity.board);
    add<Sprite>("kitty_level_screen_bg_front_trees.png", canvas_centre);
    Kitty_Level_Btn = add<Sprite>("level_button.png", {63.29, 962.13});
    Kitty_More_Btn = add<Sprite>("kitty_more.png", {183.29, 962.13});
    Kitty_More_Btn->run(forever(scale_to(0.5, 1.1), scale_to(0.5, 1)));
    for (const Activity& activity : activities) add_activity(activity);
    add_watch_popup();

    widgets::add_icon_advert(*this, icon_spot);
    set_hears_keys(true);
  }

 private:
  void add_activity(const Activity& activity) {
    auto* skeleton = add<Skeleton>({activity.json, activity.atlas, activity.scale}, activity.feet);
    skeleton->set_time_scale(0.3);
    skeleton->play("animation");
    Activity_Skeleton[activity.number] = skeleton;

    const bool locked = state.LockManage && stored_int(unlock_key(activity.number)) <= 0;
    Lock_Badge[activity.number] = skeleton->add<Sprite>("level_watch_ad_button.png", {0, activity.badge_lift},
                                                        {.z = 5, .scale = 0.8, .visible = locked});
  }

  void add_watch_popup() {
    Watch_Popup = add<Layer>({}, {}, {.z = 1000, .scale = 0});
    Watch_Popup->add<Button>("exit_popup_bgk.png", canvas_centre);  // dims the map and keeps touches from it
    Watch_Popup->add<Sprite>("Watch_Video_pop_back.png", canvas_centre);

    auto* Watch_Btn = Watch_Popup->add<Button>("Watch_button.png", {384, 340});
    Watch_Btn->run(forever(scale_to(0.5, 0.9), scale_to(0.5, 1)));
    Watch_Btn->on_release([this] {
      if (close_watch_popup()) ask_for_video();
    });
    Watch_Popup->add<Button>("Pop_Close.png", {650, 690})->on_release([this] { close_watch_popup(); });
  }

  bool touch_began(const Touch& touch) override {
    if (Kitty_More_Btn->contains(touch.at)) {
      play_effect("button_touch.mp3");
      Trovada::showMoreApps();
    } else if (Kitty_Level_Btn->contains(touch.at)) {
      replace_scene(create_Sub_Level_Screen());
      play_effect("button_touch.mp3");
    }
    for (const Activity& activity : activities) {
      if (!Activity_Skeleton[activity.number]->contains(touch.at)) continue;
      choose(activity);
      break;
    }
    return true;
  }

  // The last tap decides: it calls off an activity that was about to open.
  void choose(const Activity& activity) {
    play_effect("button_touch.mp3");
    state.Which_Level_Select = activity.number;
    unschedule("Redirect_Method");
    if (Lock_Badge[activity.number]->visible()) {
      open_watch_popup(activity.number);
      return;
    }
    Selected_Activity = activity.number;
    add<Particles>("activitySelection.plist", activity.feet + sparkle_offset);
    schedule_once("Redirect_Method", 1, [this] { open_level(kitty_game, Selected_Activity); });
  }

  void open_watch_popup(int activity) {
    Offered_Activity = activity;
    Watch_Popup->stop_actions();  // it may still be closing, and would then be parked
    Watch_Popup->set_position({});
    Watch_Popup->set_scale(0);
    Watch_Popup->run(scale_to(0.3, 1));
  }

  // False when the tap comes too soon after the last to count.
  bool close_watch_popup() {
    if (Kitty_Map_Bg->busy()) return false;
    Kitty_Map_Bg->run(wait(1));
    play_effect("button_touch123k.mp3");
    Watch_Popup->run(scale_to(0.3, 0), place(widgets::parked));
    return true;
  }

  void ask_for_video() {
    Video_Activity = Offered_Activity;
    Trovada::setTrovadaRewardListener(this);
    Trovada::showRewardAds();
  }

  void onUserEarnedReward() override {
    const std::string key = unlock_key(Video_Activity);
    // A count that the game did not write may be below zero: the reward still unlocks.
    store_value(key, std::max(stored_int(key), 0) + 1);
    flush_store();
    Lock_Badge[Video_Activity]->set_visible(false);
    Trovada::removeTrovadaRewardListener();
  }

  void key_released(Key) override { replace_scene(create_Sub_Level_Screen()); }

  Sprite* Kitty_Map_Bg = nullptr;  // busy while the popup's buttons take no taps
  Sprite* Kitty_Level_Btn = nullptr;
  Sprite* Kitty_More_Btn = nullptr;
  std::array<Skeleton*, activities.size() + 1> Activity_Skeleton{};  // these two by activity number
  std::array<Sprite*, activities.size() + 1> Lock_Badge{};
  Layer* Watch_Popup = nullptr;
  int Selected_Activity = 0;  // about to open
  int Offered_Activity = 0;   // the one that the popup is about
  int Video_Activity = 0;     // the one that the reward will unlock, whatever is tapped until it comes
};

}  // namespace

std::string unlock_key(int activity) { return formatted("ElephantLockOpen%d", activity); }

ScenePtr create_Kitty_Level_Screen() { return std::make_unique<Kitty_Level_Screen>(); }

}  // namespace app
