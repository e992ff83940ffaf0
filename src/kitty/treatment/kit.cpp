/*
 * Keeps the state of tools and thorns in properties of their sprites, opacity for a tool and
 * rotation for a thorn, and moves them between states. A scene calls pick_up on a touch and
 * Tweezers::follow on each drag; follow grips a thorn and carries it until it drops on the tray.
 * The remaining functions supply pulses, bursts, praise and the bar's exit.
 */
#include "kitty/treatment/kit.h"

#include <utility>

namespace kitty::treatment {
namespace {

constexpr const char* praise[] = {"amezing.mp3",   "wonderful.mp3", "great.mp3",   "wow.mp3",
                                  "fantastic.mp3", "welldone.mp3",  "awesome.mp3", "perfect.mp3"};

// A thorn's state is its rotation.
constexpr double stuck = 0, gripped = 1, on_tray = 3;
constexpr double jaw_open = 0, jaw_closed = 7;

void setParticles(Node& scene) {
  scene.add<Particles>(formatted("Particle_%d.plist", random_int(1, 5)), {399.6, 400.2}, {.z = 5})->set_duration(0.9);
  play_effect("Change_Sound.mp3");
}

}  // namespace

bool pick_up(Sprite* tool, Point at) {
  if (!is(tool, ready) || !tool->contains(at)) return false;
  play_effect("toolPickUp.mp3");
  tool->set_opacity(held);
  return true;
}

void put_down(Sprite* tool, Point at, Tool_State state) {
  tool->set_position(at);
  tool->set_opacity(state);
}

// Ends at scale 1, so it can repeat without a jump. A round of slow_pulse takes 1.3 seconds, one
// of quick_pulse 0.8.
Action throb(double scale, Seconds each_way, Seconds pause) {
  return sequence(scale_to(each_way, scale), wait(pause), scale_to(each_way, 1));
}

Action slow_pulse() { return forever(throb(0.9, 0.5, 0.3)); }

Action quick_pulse() { return forever(throb(0.9, 0.3, 0.2)); }

void setRandom_Sound() { play_one_of(praise); }

void celebrate(Node& scene, Seconds delay) {
  const auto now = [&scene] {
    setParticles(scene);
    setRandom_Sound();
  };
  delay > 0 ? scene.run(wait(delay), now) : now();
}

void mark_done(Node& scene, Point spot) {
  scene.add<Particles>("ProgressBar.plist", spot, {.z = 5});
  play_effect("Change_Sound.mp3");
}

Bar_Frame::Bar_Frame(Source) : Sprite("progrees_front.png") {
  add<Sprite>("progrees_back.png", {38.4, 221.75});
  progress = add<ProgressBar>({"progrees_centre.png", upward}, {8, 13.52}, {.z = 1, .anchor = Point{0.1, 0}});
}

void Bar_Frame::fill_and_leave(Seconds delay, Seconds duration) {
  progress->set_percent(100);
  // A slide still bringing the bar in would pull against the one taking it out.
  stop_actions();
  slide(this, delay, duration, out_of_view, back_in_out);
}

Tweezers::Tweezers(Source source)
    : Sprite("plucker_back.png"), job(std::move(source)), tweezers_jaw(add<Sprite>("plucker_front.png", job.jaw_at)) {}

bool Tweezers::follow(Point finger) {
  if (!is(this, held) && !is(this, in_use)) return false;
  set_position(finger);
  job.contact_box->set_position(finger + tip);
  if (!gripped_thorn) grip();
  if (!gripped_thorn) return false;
  carry();
  // Still true on the call that drops the thorn, so the caller can ask all_out straight after it.
  return true;
}

void Tweezers::grip() {
  for (Sprite* thorn : job.thorns) {
    // A thorn on the tray has rotation 3 and is no longer stuck, so it cannot be gripped again.
    if (thorn->rotation() != stuck || !job.contact_box->meets(thorn)) continue;
    play_effect("5.cat.mp3");
    play_effect("button_tap.mp3");
    set_opacity(in_use);
    thorn->set_rotation(gripped);
    tweezers_jaw->set_rotation(jaw_closed);
    gripped_thorn = thorn;
    return;
  }
}

void Tweezers::carry() {
  gripped_thorn->set_position(position() + job.carried_at);
  if (!gripped_thorn->meets(job.drop_box) && !job.drop_zone.contains(position())) return;
  play_effect("button_tap.mp3");
  gripped_thorn->set_rotation(on_tray);
  gripped_thorn->set_position(job.heap);
  gripped_thorn = nullptr;
  tweezers_jaw->set_rotation(jaw_open);
  ++thorns_removed;
  // held lets the tweezers go straight on to the next thorn. finished matches no test in pick_up
  // or follow, so after the last thorn they ignore the finger.
  set_opacity(all_out() ? finished : held);
}

void Tweezers::send_thorns_off(Seconds duration, Point to) {
  for (Sprite* thorn : job.thorns) slide(thorn, 1.5, duration, to);
}

void Tweezers::put_away() {
  set_visible(false);
  for (Sprite* thorn : job.thorns) thorn->set_visible(false);
}

}  // namespace kitty::treatment
