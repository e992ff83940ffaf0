/*
 * Runs a tapping game on six germs, each with its own repeating jump timer and an entry in plans
 * at the same index. open grows the popup to full scale and empties the bar; touched then squashes
 * germs, and a squashed one comes back through respawn 2 seconds later with its second set of
 * values. Once the bar passes 90, close reports through on_clean, stops the timers and shrinks the
 * popup. bar_frame is null until open has been called.
 */
#include "kitty/treatment/head_popup.h"

#include <utility>

namespace kitty::treatment {
namespace {

constexpr double fur_line = 390;  // below it a germ is hidden, and safe
constexpr int beaten = 254;       // a germ's opacity once the head is clean

struct Life {
  Point start;
  const char* animation;
  Seconds period;  // of its jumps
};

struct Germ_Plan {
  Life first;
  Life respawned;
  Point home;
  Seconds out, pause, back;
  bool pops_up = false;  // it is at its target at once
};

// clang-format off
constexpr Germ_Plan plans[] = {
    {{{15.6, 214.54},  "j1_animation", 1.4}, {{325.2, 192.9},  "j1_animation", 1.4}, {74.4, 254.2},   0.7, 0.2, 0.5},
    {{{312, 180.28},   "j3_animation", 0.7}, {{284.4, 71.21},  "j3_animation", 0.9}, {380.4, 347.04}, 0.3, 0.2, 0.3},
    {{{312, 180.28},   "j2_animation", 1.9}, {{366, 283.04},   "j3_animation", 1.9}, {616.8, 320},    0.9, 0.3, 0.6},
    {{{0, 618.37},     "j3_animation", 0.6}, {{184.8, 310.08}, "j2_animation", 0.6}, {616.8, 320},    0.5, 0.3, 0.7},
    {{{439.2, 680.56}, "j2_animation", 1.6}, {{208.8, 243.38}, "j2_animation", 1.6}, {616.8, 320}, 0.7, 0.3, 0.4, true},
    {{{15.6, 214.54},  "j1_animation", 0.9}, {{208.8, 243.38}, "j1_animation", 1.0}, {616.8, 320}, 0.5, 0.3, 0.5, true},
};
// clang-format on
constexpr int germ_count = std::size(plans);

// A key per germ lets squash stop one timer and leave the others running; germ 0 uses
// setRandomJums1.
std::string jump_key(int germ) { return formatted("setRandomJums%d", germ + 1); }

void setRandom_kill() {
  constexpr const char* pops[] = {"kill_blue.mp3", "kill_green.mp3", "kill_purple.mp3", "kill_yellow.mp3"};
  play_one_of(pops);
}

}  // namespace

Head_Popup::Head_Popup(Source) {
  add<Sprite>("black_bg.png", canvas_centre);
  add<Sprite>("head_back.png", {381.6, 417.35});
  for (int germ = 0; germ < germ_count; ++germ) {
    const Life& life = plans[germ].first;
    germs.push_back(add<Skeleton>({"Velpo_2.json", "Velpo_2.atlas"}, life.start));
    germs[germ]->set_time_scale(0.2);
    germs[germ]->play(life.animation);
    start_jumping(germ, life.period);
  }
  add<Sprite>("head_front.png", {382.8, 503.89});
}

void Head_Popup::start_jumping(int germ, Seconds period) {
  schedule(jump_key(germ), {.interval = period}, [=, this] { setRandomJums(germ); });
}

void Head_Popup::setRandomJums(int germ) {
  const Germ_Plan& plan = plans[germ];
  // The lowest target, 393.01, is just above fur_line, while the homes in plans all lie below it,
  // so a germ can be hit at its target but not at home.
  const Point jump_target{68.4 + random_int(0, 575), 393.01 + random_int(0, 610)};
  // The move that follows then has no way to go, so the fifth germ stands still for 0.7 plus 0.3
  // seconds before it heads home.
  if (plan.pops_up) germs[germ]->set_position(jump_target);
  germs[germ]->run(move_to(plan.out, jump_target), wait(plan.pause), move_to(plan.back, plan.home));
}

void Head_Popup::open(Bar_Frame* bar, std::function<void()> when_clean) {
  bar_frame = bar;
  on_clean = std::move(when_clean);
  run(wait(0.5), sound("popup_open.mp3"));
  run(scale_to(1, 1));
  bar_frame->set_position(Bar_Frame::in_view);
  bar_frame->progress->set_percent(0);
}

void Head_Popup::touched(Point at) {
  if (scale() != 1) return;
  for (int germ = 0; germ < germ_count; ++germ) {
    if (is(germs[germ], beaten) || !germs[germ]->contains(at)) continue;
    if (germs[germ]->position().y > fur_line) squash(germ);
    // Squashes add 5 each, so 90 after eighteen is not enough and the nineteenth closes the popup
    // at 95. close marks every germ as beaten, so the rest of this loop passes them over.
    if (bar_frame->progress->percent() > 90) close();
  }
}

void Head_Popup::squash(int germ) {
  setRandom_kill();
  unschedule(jump_key(germ));
  bar_frame->progress->add_percent(5);
  germs[germ]->clear_tracks();
  // Has to come before the shrinking starts, or it would cancel that too.
  germs[germ]->stop_actions();
  germs[germ]->run(scale_to(0.3, 0));
  run(wait(2), [=, this] { respawn(germ); });
}

void Head_Popup::respawn(int germ) {
  const Life& life = plans[germ].respawned;
  germs[germ]->reset_slots();
  germs[germ]->play(life.animation);
  germs[germ]->set_scale(1);
  germs[germ]->set_position(life.start);
  start_jumping(germ, life.period);
}

void Head_Popup::close() {
  on_clean();
  run(wait(0.6), sound("popup_open.mp3"));
  celebrate(*parent());
  for (Skeleton* germ : germs) {
    germ->set_visible(false);
    germ->set_opacity(beaten);
  }
  unschedule_all();
  bar_frame->fill_and_leave(0, 1);
  run(wait(1.5), scale_to(1, 0));
}

}  // namespace kitty::treatment
