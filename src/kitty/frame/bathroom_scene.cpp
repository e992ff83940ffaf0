/*
 * Gives a bath scene its dragged tools, dripping water, progress bar and praise. A drag starts in
 * pick_up, which locks touches and keeps the Grip; touch_moved then passes each new point to the
 * grip's own handler. It ends either in touch_ended, where the tool glides home, or in tool_done,
 * which drops the grip and leaves the tool where it is. Both lift the lock through Touch_Method.
 */
#include "kitty/frame/bathroom_scene.h"

#include <utility>

namespace kitty {
namespace {

constexpr const char* praise[] = {"amazing.mp3",
                                  "awesome.mp3",
                                  "fantastic.mp3",
                                  "great.mp3",
                                  "perfect.mp3",
                                  "well done.mp3",
                                  "you are very telented.mp3",
                                  "wonderful.mp3"};

constexpr double drops_vanish_y = 407.44;
constexpr struct {
  Point home;
  Seconds rest;
} drop_plans[] = {{{357.6, 632.79}, 0.7}, {{196.8, 581.41}, 0.5}, {{177.6, 477.75}, 1.3},
                  {{254.4, 443.49}, 0},   {{358.8, 548.06}, 1.5}, {{517.2, 584.11}, 2},
                  {{528, 483.15}, 0},     {{441.6, 465.13}, 0.8}, {{483.6, 425.46}, 1}};

}  // namespace

Bathroom_Scene::Bathroom_Scene(std::string class_name) : Kitty_Scene(std::move(class_name), {670, 910}) {
  preload_effects({"win.mp3", "woosh.mp3", "Change_Sound.mp3", "button_touch.mp3", "bubble_pop.mp3",
                   "button_mathutaru_2.mp3", "p13_cat_2.mp3"});
  preload_voices(praise);
}

Skeleton* Bathroom_Scene::add_kitten(Point at, const Look& look) {
  auto* kitten = add<Skeleton>({"kitty_spine.json", "kitty_spine.atlas"}, at, look);
  kitten->set_time_scale(0.3);
  return kitten;
}

std::vector<Bathroom_Scene::Drop> Bathroom_Scene::add_drops(Node& parent, Point offset,
                                                            const std::array<Seconds, 9>& falls, const Look& look) {
  std::vector<Drop> drops;
  for (const auto& plan : drop_plans) {
    const Point home = plan.home + offset;
    // drops.size() is still the index of this drop, which ties its plan to its entry in falls; the
    // plans and the nine times must stay equal in number.
    const Action fall = move_to(falls[drops.size()], {home.x, drops_vanish_y + offset.y});
    // The loop is handed back, not started. With a rest of 0.7 a drop stays hidden for 0.8 after
    // each fall, the 0.1 of its way back up included.
    drops.push_back({parent.add<Sprite>("bv_water_drope.png", home, look), home,
                     forever(show(), fall, hide(), move_to(0.1, home), wait(plan.rest))});
  }
  return drops;
}

void Bathroom_Scene::add_bar(double y) {
  constexpr Point middle{37, 214};
  bar = add<Sprite>("bv_progressbar_back.png", {off_left, y}, {.z = 4});
  progress = bar->add<ProgressBar>({"bv_progressbar_centre.png", upward}, middle);
  bar->add<Sprite>("bv_progressbar_front.png", middle);
}

void Bathroom_Scene::pick_up(Grip grip) {
  play_effect("button_touch.mp3");
  lock_touches();
  grip.tool->stop_actions();  // it may still be sliding in
  held_ = std::move(grip);
}

void Bathroom_Scene::touch_moved(const Touch& touch) {
  if (!held_) return;
  const auto moved = held_->moved;  // a copy, as the move may end the grip
  moved(touch.at);
}

void Bathroom_Scene::touch_ended(const Touch&) {
  // Emptied first, so a finger lifted after tool_done finds no grip and the tool is not sent home.
  const auto grip = std::exchange(held_, std::nullopt);
  if (!grip) return;
  if (grip->fall_silent) {
    stop_all_effects();
    grip->fall_silent();
  }
  play_effect("button_mathutaru_2.mp3");
  grip->tool->run(glide(grip->home));
  Touch_Method();
}

void Bathroom_Scene::tool_done(Seconds locked_for) {
  held_.reset();
  cancel_hint();
  Touch_Method(locked_for);
}

void Bathroom_Scene::hint_drag(Seconds delay, Node* pointer, Point target) {
  // The loop is built now, so it returns to where the pointer stands at the call, not where it
  // stands after the delay.
  hint_after(delay, [pointer, loop = pointer_loop(pointer->position(), target, hint_pace)] { pointer->run(loop); });
}

void Bathroom_Scene::Sound_Play(Seconds delay) { cue_one_of("Sound_Play", praise, delay); }

void Bathroom_Scene::Particle_Method(Seconds delay, const char* file, Point at) {
  // Only the pointer file is copied, so the name must outlive the delay, as a string literal does.
  schedule_once("Particle_Method", delay, [=, this] {
    play_effect("Change_Sound.mp3");
    add<Particles>(file, at, {.z = 12, .scale = 0.7});
  });
}

}  // namespace kitty
