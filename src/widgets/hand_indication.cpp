/*
 * Runs the hints and rewards of a scene as timed actions on sprites that are made once and parked
 * out of use. A hint poses its sprite, waits, repeats its movement and parks the sprite again; the
 * hide methods cut that short. Bursts run on the layer itself, and the small ones end with a word
 * of praise.
 */
#include "widgets/hand_indication.h"

#include "app/state.h"
#include "widgets/parking.h"

using namespace engine;
using app::state;

namespace widgets {
namespace {

// As the anchor of the hand, this makes a given position the place where the fingertip goes, not
// the middle of the picture.
constexpr Point fingertip{0.3, 1};
constexpr Point arrow_tip{0.5, 0};
constexpr int praise_voices = 7;
constexpr Seconds praise_length = 1.6;

}  // namespace

Hand_Indication::Hand_Indication(Source)
    : Praise_Guard(add<Sprite>("Hand_Indication.png", {}, {.scale = 0})),
      Hand_Sprite(add<Sprite>("Hand_Indication.png", parked, {.scale = 0, .anchor = fingertip, .opacity = 0})),
      Arrow_Sprite(add<Sprite>("arrow.png", parked, {.anchor = arrow_tip, .visible = false})) {}

void Hand_Indication::OneWayMove(Point from, Point to, int rotation, Seconds delay, double scale, int count) {
  pose_hand(from, rotation, scale);
  // A round takes 1.5 seconds, one to slide and a half to fade. The hand goes back to its start
  // only once faded out, so the jump is not seen.
  const Action slide = sequence(fade_in(0), move_to(1, to), fade_out(0.5), place(from));
  Hand_Sprite->run(wait(delay), repeat(count, slide), fade_out(0), place(parked));
}

void Hand_Indication::Blink(Point position, int rotation, Seconds delay, double scale, int count) {
  Hand_Sprite->stop_actions();
  pose_hand(position, rotation, scale);
  Hand_Sprite->run(wait(delay), repeat(count, sequence(fade_in(0.5), fade_out(0.5))), fade_out(0), place(parked));
}

void Hand_Indication::HideHand() {
  // The actions must stop first, or a running fade or move would go on changing what is set below.
  Hand_Sprite->stop_actions();
  Hand_Sprite->set_opacity(0);
  Hand_Sprite->set_position(parked);
}

void Hand_Indication::pose_hand(Point position, int rotation, double scale) {
  Hand_Sprite->set_position(position);
  Hand_Sprite->set_rotation(rotation);
  Hand_Sprite->set_scale(scale);
}

void Hand_Indication::Arrow1Indi(Point position, Seconds delay, double scale, int count) {
  Arrow_Sprite->set_scale(scale);
  Arrow_Sprite->set_position(position);
  // The jump has no distance, only a height of 10, so the arrow bounces on the spot. With a count
  // of -1 the last two steps are never reached, and HideArrow1 has to do their work.
  Arrow_Sprite->run(wait(delay), show(), repeat(count, jump_by(0.4, {}, 10)), hide(), place(parked));
}

void Hand_Indication::HideArrow1() {
  Arrow_Sprite->stop_actions();
  Arrow_Sprite->set_visible(false);
  Arrow_Sprite->set_position(parked);
}

void Hand_Indication::Particle(Point position, Seconds delay, bool fullScreen) {
  if (fullScreen) {
    full_burst(Full_Burst, position, delay, "NB_Full_Screen.mp3");
  } else {
    small_burst(Tool_Burst, position, delay);
  }
}

void Hand_Indication::Particle1(Point position, Seconds delay, bool fullScreen) {
  if (fullScreen) {
    full_burst(Full_Burst1, position, delay, "DD_Full_Screen.mp3");
  } else {
    small_burst(Tool_Burst1, position, delay);
  }
}

void Hand_Indication::small_burst(Particles*& latest, Point position, Seconds delay) {
  // The burst is added at once, while the arguments are put together; only its start waits for the
  // delay.
  run(wait(delay), add_burst(latest, "toolComplete.plist", position), sound("tool_complete.mp3"),
      [this] { Appriciation(); });
}

void Hand_Indication::full_burst(Particles*& latest, Point position, Seconds delay, const char* fanfare) {
  run(wait(delay), add_burst(latest, "fullscreen_star.plist", position), sound(fanfare));
}

// Adds a stopped burst. The step returned sets off the latest of its kind, which by then may be a newer one.
Action Hand_Indication::add_burst(Particles*& latest, const char* file, Point position) {
  latest = add<Particles>(file, position);
  latest->stop();
  // The capture refers to the layer's own member, not to this function's parameter, so it still
  // holds when the step runs later.
  return [&latest] { latest->restart(); };
}

void Hand_Indication::Appriciation() {
  // Praise that comes while a voice speaks is dropped, not queued, and the count stays where it
  // was.
  if (Praise_Guard->busy()) return;
  Praise_Guard->run(wait(praise_length));
  play_effect(formatted("Appriciation_Sound_%d.mp3", ++state.app_cnt));
  // The count goes round from 1 to 7: at 6 the next voice is number 7 and the count returns to 0,
  // so voice 1 follows.
  if (state.app_cnt >= praise_voices) state.app_cnt = 0;
}

}  // namespace widgets
