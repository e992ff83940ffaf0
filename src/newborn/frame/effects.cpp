/*
 * Builds actions that a node plays once or for ever, and handles particles that start out stopped.
 * Random values are drawn when an action is built, so its repeats are alike, while separate calls
 * can differ.
 */
#include "newborn/frame/effects.h"

#include <utility>

#include "widgets/sound_action.h"

namespace newborn {

Action slide(Point to, Easing easing, Seconds time) {
  return together(move_to(time, to, easing), sound("Entry_SFX.mp3"));
}

Action swoop(Point to) { return slide(to, back_out, 0.3); }

Action pulse(double scale, double back_to, Seconds each_way) {
  return sequence(scale_to(each_way, scale), scale_to(each_way, back_to));
}

Action bounce(double scale) { return sequence(scale_to(0.2, scale, back_out), scale_to(0.2, 1, back_out)); }

Action catch_sound() { return widgets::SoundAction::create("HS_Dustbin_Catch.mp3", 0.76); }

// The scales are absolute: a node that starts at 0.8 is left swinging between 1.05 and 1.
Action throbbing() { return forever(pulse(1.05)); }

Action flashing(Seconds fade, Seconds hold) { return forever(fade_in(fade), wait(hold), fade_out(fade)); }

Action blinking(Action close, Action open) {
  return forever(wait(random_int(3, 4)), std::move(close), wait(0.1), std::move(open));
}

Action dripping(Point from) {
  // Drawn one by one, since the order of arguments is the compiler's choice.
  const int first_fall = random_int(5, 10);
  const int second_fall = random_int(5, 10);
  const int whole_seconds = random_int(1, 2);
  const Seconds away = whole_seconds + random_real(0.5, 0.7);
  // Falls of 6 and 9 end 15 below `from`. The drop goes back while it is faded out, and the fade
  // of 0 seconds shows it again at once.
  return forever(move_by(1, {0, -first_fall}), move_by(1, {0, -second_fall}), fade_out(1), place(from), wait(away),
                 fade_in(0));
}

Action drifting(Drift first, Point home) {
  const Point out = first == Drift::up ? Point{0, 1} : Point{1, 0};
  const Point across{out.y, out.x};
  std::vector<Action> legs;
  for (const Point way : {out, across, out * -1, across * -1}) {
    const int time = random_int(1, 2);
    legs.push_back(move_by(time, way * random_int(10, 20)));
  }
  // The sides differ in length, so four legs may not close: up 12 and down 18 end 6 too low. Going
  // home keeps that error from adding up.
  legs.push_back(move_to(random_int(1, 2), home));
  return forever(sequence(std::move(legs)));
}

Particles* add_stopped(Node& parent, const std::string& file, Point at, const Look& look) {
  auto* particles = parent.add<Particles>(file, at, look);
  particles->stop();
  return particles;
}

void show_afresh(Particles* particles) {
  particles->restart();
  particles->set_visible(true);
}

void put_out(Particles* particles) {
  particles->stop();
  particles->set_visible(false);
}

void dye(Particles* particles, Color color) {
  // Start and end match, so a particle keeps its colour as it ages.
  particles->set_start_color(color);
  particles->set_end_color(color);
}

}  // namespace newborn
