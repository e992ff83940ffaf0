/*
 * Adds the shared ward steps to the tool cycle, and a tray picture that travels with the tools.
 * `lay_probe`, `dip` and `inject` do nothing until the contact dot or the finger is at the target;
 * then they complete the tool, which ends its moves, and leave the rest to a chain of actions. The
 * probe and the injection end in `hand_over`, while the dip arms the same tool again, now wet.
 * `add_tray` has to run before any of this, since it creates the ring, the step bar and the tray
 * picture.
 */
#include "newborn/frame/ward_scene.h"

#include <utility>

namespace newborn {
namespace {

constexpr double tray_y = 75;
constexpr double off_left = -200;
constexpr const char* resting_injection = "BB_Use_Tool_3.png";

// The bowl is two pictures, so that a tool can go in between.
enum { bowl_back_z = 2, in_bowl_z = 10, bowl_front_z, before_bowl_z };

}  // namespace

Ward_Scene::Ward_Scene(std::string class_name, const Frame& frame, const Tray& tray, const Ward& ward)
    : Tool_Scene(std::move(class_name), frame, tray), ward_(ward), exit_x_(tray.exit_x) {}

void Ward_Scene::add_tray(std::span<const Tool_Plan> plans) {
  add_tools(plans);
  tool(ward_.injection).home = ward_.injection_home;
  // This is 12, in front of the bowl's front at 11. During a dip the carried picture goes to 10,
  // between that front and the back at 2.
  tool(ward_.dipping.tool).thumb->set_z(before_bowl_z);
  Red_Ring = add<Sprite>("BB_red_round.png", ward_.ring, {.z = 2, .visible = false});  // over the patient
  add_step_bar(1);
  tray_picture_ = add<Sprite>("BB_tool_tray.png", {off_left, tray_y}, {.z = 1});
}

void Ward_Scene::add_monitor(Point at, const Look& look, Point screen) {
  Monitor = add<Sprite>("BB_Tool1_Monitor.png", at, look);
  Monitor_Anim = Monitor->add<Sprite>("BB_Monitor_Anim_1.png", screen, {.visible = false});
}

void Ward_Scene::add_bowl(const char* back, const char* front, Point at, const Look& front_look) {
  Bowl_Back = add<Sprite>(back, at, {.z = bowl_back_z, .scale = 0});
  Bowl_Front = add<Sprite>(front, at, front_look);
  // Set after creation, so it overrules any depth that came with `front_look`.
  Bowl_Front->set_z(bowl_front_z);
}

void Ward_Scene::Enter_Tool(int index, Seconds delay) {
  Tool& coming = tool(index);
  tray_picture_->run(wait(delay), slide({ward_.tray_x, tray_y}));
  coming.thumb->run(wait(delay), move_to(0.5, coming.slot), arrival(index), [this, &coming] {
    // The carried picture is `parked` until its first pick-up. If the injection was caught on its
    // way in, the picture is already in the hand and must not be pulled to its home.
    const bool untouched = coming.in_hand->position() == parked;
    if (coming.number == ward_.injection && untouched) coming.in_hand->set_position(coming.home);
    tool_arrived(coming.number);
  });
}

void Ward_Scene::Exit_Tool(int index, Seconds delay) {
  const Tool& going = tool(index);
  tray_picture_->run(wait(delay), slide({exit_x_, tray_y}, linear));
  going.thumb->run(wait(delay), move_to(0.5, {exit_x_, going.slot.y}));
  // The injection's carried picture lies in view beside its thumbnail, so it has to leave as well;
  // it goes to the left while the thumbnail goes to `exit_x`.
  if (index == ward_.injection) going.in_hand->run(wait(delay), move_to(0.5, {off_left, going.home.y}));
}

void Ward_Scene::tool_picked(Tool& picked) {
  if (picked.number == ward_.probe) {
    Red_Ring->run(show(), forever(rotate_by(0.2, 90)));
  } else if (picked.number == ward_.dipping.tool) {
    // The dip left the carried picture at 10, behind the bowl's front; this brings it forward
    // again.
    picked.in_hand->set_z(20);
    step_bar->Enter_Progress_Bar();
  } else if (picked.number == ward_.injection) {
    // `pick_up` has just hidden it, so this undoes that for the injection alone.
    picked.thumb->set_visible(true);  // the phial stays on the tray
    picked.in_hand->set_picture("BB_injection_use_1.png");
  }
}

void Ward_Scene::tool_released(Tool& released) {
  if (released.number == ward_.dipping.tool) dry_off();
}

void Ward_Scene::tool_returned(Tool& returned) {
  if (returned.number != ward_.injection) return;
  returned.in_hand->set_picture(resting_injection);
  // `glide_home` ends by hiding the carried picture, but the injection is to be seen at rest.
  returned.in_hand->set_visible(true);
}

void Ward_Scene::end_rubbing(Tool& rubbed) {
  complete(rubbed);
  step_bar->set_percent(100);
  // Unlike `put_away`, this starts the hand-over half a second after the tool is home, and only
  // then sends the bar off.
  rubbed.in_hand->run(glide_home(rubbed), wait(0.5), [this, &rubbed] {
    hand_over(rubbed.number, 0, 1);
    step_bar->Exit_Progress_Bar();
  });
}

// The probe is laid on the ring, and the monitor shows the heart beat.

void Ward_Scene::lay_probe(Point at, Seconds listening) {
  if (!Contact_Dot->meets(Red_Ring) && !finger_reached(ward_.ring)) return;
  Tool& probe = tool(ward_.probe);
  put_down(probe);
  hide_ring();
  Monitor_Anim->run(show(), repeat(3, animate(numbered("BB_Monitor_Anim_%d.png", 1, 4), 0.2)));
  // This has to come after `put_down`, which stops `tool_sound` as it empties the hand.
  tool_sound.loop("BP_heart_beat.mp3");

  const auto switch_off = [this] {
    Monitor_Anim->set_visible(false);
    tool_sound.stop();
    hand->Particle(ward_.ring);
  };
  probe.in_hand->run(place(at), wait(listening), switch_off, glide_home(probe),
                     [this] { hand_over(ward_.probe, 1, 2); });
}

void Ward_Scene::hide_ring() {
  // The ring's spin runs forever, so hiding alone would leave it turning unseen.
  Red_Ring->stop_actions();
  Red_Ring->set_visible(false);
}

// A tool dips itself once it is at the bowl. It is dry again whenever it is let go.

void Ward_Scene::dip() {
  const Dipping& dipping = ward_.dipping;
  if (!Contact_Dot->meets(dipping.liquid) && !finger_reached(dipping.hint_end)) return;
  Tool& dipped = tool(dipping.tool);
  complete(dipped);
  hand->HideHand();
  Is_Dipped = true;

  // Runs when the carried picture has come up and is hidden. The thumbnail takes its place above
  // the bowl, and arming it undoes the `complete` that kept the tool from being picked during the
  // dip.
  const auto rest = [this, &dipped] {
    dipped.thumb->set_picture(ward_.dipping.wet);
    dipped.thumb->set_position(ward_.dipping.above);
    dipped.thumb->set_visible(true);
    dipped.thumb->set_tag(armed);
    show_hand_hint(dipped.number);
    tool_dipped();
  };
  dipped.in_hand->set_z(in_bowl_z);
  dipped.in_hand->run(place(dipping.above), move_to(0.2, dipping.bottom), sound("DT_snd_liquidsuck.mp3"),
                      swap_picture(dipping.wet), move_to(0.2, dipping.above), hide(), rest);
}

void Ward_Scene::dry_off() {
  const Tool& dried = tool(ward_.dipping.tool);
  Is_Dipped = false;
  dried.thumb->set_picture(ward_.dipping.dry_thumb);
  // `dip` left the thumbnail above the bowl. On a release it is still hidden here, and it shows in
  // its slot when the carried picture has glided home.
  dried.thumb->set_position(dried.slot);
}

// The injection empties itself, and the spot is gone.

void Ward_Scene::inject(Sprite* spot, Point from) {
  if (!Contact_Dot->meets(spot) && !finger_reached(spot->position())) return;
  Tool& injection = tool(ward_.injection);
  complete(injection);
  play_effect("DT_Injection.mp3");
  hand->Particle(spot->position(), 1);
  // `glide_home` is not used because it would hide the picture, which has to stay in view until
  // `Exit_Tool` moves it off.
  injection.in_hand->run(place(from), animate(numbered("BB_injection_use_%d.png", 1, 3), 0.5),
                         move_to(0.2, injection.home), swap_picture(resting_injection), [this, spot] {
                           hand_over(ward_.injection, 1, 2);
                           spot->set_opacity(0);
                         });
}

}  // namespace newborn
