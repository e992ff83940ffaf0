// The phone of level 5: spray it, wipe it, scrub it, polish it, then dial the doctor.
#include "newborn/frame/tool_scene.h"

namespace newborn {
namespace {

// These are tool numbers, not array positions: they start at 1, and tool() and Tool::number both
// use them.
enum { spray = 1, towel, brush, cloth };

constexpr Point above_finger{0, 110};
constexpr Tool_Plan tool_plans[] = {
    {spray, "PC_Thumb_Tool_1.png", "PC_Use_Tool_1.png", {646.8, 100.06}, above_finger, {-90, 70}},
    {towel, "PC_Thumb_Tool_2.png", "PC_Thumb_Tool_2.png", {644.4, 91.94}, above_finger, {0, 0}},
    {brush, "PC_Thumb_Tool_3.png", "PC_Thumb_Tool_3_1.png", {598.8, 142.42}, above_finger, {40, 100}},
    {cloth, "PC_Thumb_Tool_4.png", "PC_Use_Tool_4.png", {637.2, 100.06}, above_finger, {-70, -50}},
};

constexpr Point drop_points[] = {{320.4, 642.7},  {423.6, 610.25}, {517.2, 590.42}, {591.6, 569.69}, {234, 587.72},
                                 {327.6, 558.87}, {426, 530.93},   {524.4, 510.2},  {459.6, 439.89}, {358.8, 465.13},
                                 {259.2, 497.58}, {163.2, 512.9},  {189.6, 437.18}, {277.2, 424.56}, {369.6, 413.75}};
constexpr Point smudge_points[] = {{516, 486.76},   {492, 570.59},   {178.8, 512.9},
                                   {291.6, 466.93}, {351.6, 592.23}, {474, 519.21}};
constexpr Point stain_point{382, 509};
constexpr Rect scrub_area{123.6, 399.32, 400, 150};
constexpr Point cloth_spot_points[] = {{481.2, 440.79}, {313.2, 384.9}, {574.8, 622.87}};

// One step of dialling: the key to tap, and the digit that the tap brings up.
struct Dial {
  const char* key_picture;
  Point key_point;
  const char* digit;
  Point digit_point;
};
// In dialling order. A digit that is dialled twice has two rows with the same key, so two key
// sprites lie on one spot and each row still has a sprite and a digit of its own.
constexpr Dial phone_number[] = {
    {"PC_Tool_Dirt_5_1.png", {434.4, 463.32}, "9", {422.4, 599.44}},
    {"PC_Tool_Dirt_5_2.png", {376.8, 540.85}, "1", {445.2, 594.93}},
    {"PC_Tool_Dirt_5_2.png", {376.8, 540.85}, "1", {468, 590.42}},
};

class Phone_Clean : public Tool_Scene {
 public:
  Phone_Clean() : Tool_Scene("Phone_Clean", {.icon_spot = 2}, {.exit_x = 1500}) {
    add<Sprite>("BP_Bg.png", canvas_centre);
    add<Sprite>("RC_Black.png", canvas_centre);
    add<Sprite>("BP_Popup.png", canvas_centre);
    add<Sprite>("PC_Popup_Phone.png", canvas_centre, {.z = 1});
    add<Sprite>("popup_phone_recever.png", {240, 555.27}, {.z = 3});

    add_tools(tool_plans);
    towel_dust = add_stopped(*this, "HS_Dust_Particle.plist", {45, 60}, {.z = 2});
    // The drip is a child of the cloth in the hand and moves with it, so add_tools has to come
    // first. The towel's dust is a child of the scene instead, and Tool2_Action moves it along.
    cloth_drip = add_stopped(*tool(cloth).in_hand, "PC_Drop.plist", {4.6, 0.42}, {.z = 2});

    stain = add<Sprite>("PC_Tool_Dirt_3_1.png", stain_point, {.z = 2});
    smudges = add_spots(*this, "PC_Tool_Dirt_2_%d.png", smudge_points, {.z = 4});
    // The drops start hidden because hidden ones are the spray's work: Tool1_Action shows them and
    // the towel hides them again. If they started visible, the spray would find nothing to do.
    drops = add_spots(*this, "PC_Tool_Dirt_1_1.png", drop_points, {.z = 5, .visible = false});
    cloth_spots = add_spots(*this, "PC_Tool_Dirt_4_%d.png", cloth_spot_points, {.z = 6});
    // Both lists grow in step, so the one index `dialled` serves keys and digits alike.
    for (const Dial& dial : phone_number) {
      keys.push_back(add<Sprite>(dial.key_picture, dial.key_point, {.z = 6, .visible = false}));
      digits.push_back(
          add<Label>({dial.digit, "GROBOLD.ttf", 30}, dial.digit_point, {.z = 6, .rotation = 20, .visible = false}));
    }
    add_step_bar(1);

    Enter_Tool(spray, 1);
  }

  bool touch_began(const Touch& touch) override {
    pick_up_at(touch.at);
    // Only the key being asked for counts; a tap on another key dials nothing.
    if (next_key && next_key->contains(touch.at)) Tool5_Action();
    return true;
  }

 private:
  // The first thing that a tool still has to work on, or null.
  const Sprite* next_target(int index) const {
    // The spray looks for drops that are not there yet, the towel and the cloth for dirt that
    // still is. The stain is a single sprite and is returned untested, so the brush gets a target
    // even after the stain is gone.
    switch (index) {
      case spray: return first_of(drops, is_hidden);
      case towel: return first_of(smudges, is_dirty);
      case brush: return stain;
      default: return first_of(cloth_spots, is_dirty);
    }
  }

  void show_hand_hint(int index) override {
    if (const Sprite* target = next_target(index)) hand->OneWayMove(tool(index).slot, target->position());
  }

  void show_arrow_hint() override { point_arrow_at(next_target(Current_Tool)); }

  // The towel has no case here: its dust is started by wipe, once it touches a dirty smudge.
  void tool_picked(Tool& picked) override {
    step_bar->Enter_Progress_Bar();
    if (picked.number == spray) sprayanimation();
    if (picked.number == brush) brushanimation();
    if (picked.number == cloth) show_afresh(cloth_drip);
  }

  void tool_moved(Tool& moved) override {
    switch (moved.number) {
      case spray: return Tool1_Action();
      case towel: return Tool2_Action();
      case brush: return Tool3_Action();
      case cloth: return Tool4_Action();
    }
  }

  void tool_released(Tool& released) override {
    released.in_hand->stop_actions();
    put_out(towel_dust);
    put_out(cloth_drip);
  }

  // Ends the step of the first three tools. The callback copies `index`, so it may run after this
  // method has returned. The cloth comes last and has its own ending in Tool4_Action.
  void end_step(int index) {
    tool(index).in_hand->stop_actions();
    complete_rubbing(tool(index), 0.5, [=, this] { hand_over(index, 0.5, 1.5); });
  }

  // The spray leaves a drop wherever it passes.

  void sprayanimation() {
    tool(spray).in_hand->run(forever(animate({"PC_Use_Tool_1.png", "PC_Use_Tool_1_1.png"}, 0.3)));
    tool_sound.loop("PC_Spray.mp3");
  }

  void Tool1_Action() {
    // One move brings up one drop at most. Where no hidden drop lies under the dot nothing is
    // counted, so passing over the same place again adds no progress.
    Sprite* drop = spot_under_dot(drops, is_hidden);
    if (!drop) return;
    drop->set_visible(true);
    // The 15 drop_points at 6.67 each come to 100.05, so this amount depends on the length of that
    // table.
    make_progress(6.67);
    // The drop is already visible here, so next_target passes over it and the arrow goes on to one
    // that is still hidden.
    show_arrow_hint();
    if (first_of(drops, is_hidden)) return;
    hand->Particle({357.6, 517.41});
    end_step(spray);
  }

  // The towel wipes off the drops and the smudges, as many at once as it touches.

  void Tool2_Action() {
    towel_dust->set_position(tool(towel).in_hand->position());
    for (Sprite* drop : drops) {
      // Hiding a hidden drop again changes nothing, so drops need no test. Smudges do, or a clean
      // one would go on counting strokes.
      if (Contact_Dot->meets(drop)) drop->set_visible(false);
    }
    for (Sprite* smudge : smudges) {
      if (Contact_Dot->meets(smudge) && is_dirty(smudge)) wipe(smudge);
    }
    check_tool2();
  }

  void wipe(Sprite* smudge) {
    count_stroke(0.34);
    if (tool_sound.rub("HS_towel_rub.mp3", 0.79)) show_afresh(towel_dust);
    wear_away(smudge, 5, 6, 0);
  }

  // Drops and smudges must both be gone. The hints lead to smudges only, so a drop that lies away
  // from them can be what keeps the step open.
  void check_tool2() {
    if (first_of(drops, &Sprite::visible) || first_of(smudges, is_dirty)) return;
    put_out(towel_dust);
    end_step(towel);
  }

  // The brush scrubs the stain away.

  void brushanimation() {
    tool(brush).in_hand->run(forever(animate({"PC_Thumb_Tool_3.png", "PC_Thumb_Tool_3_1.png"}, 0.3)));
  }

  void Tool3_Action() {
    // The whole area counts, not just the stain. Each move inside it adds 0.78 and rubs the stain
    // once, but the step ends when rub_off returns true, not at a certain amount of progress.
    if (!Contact_Dot->meets(scrub_area)) return;
    make_progress(0.78);
    log_line("counter %d", ++scrub_count);
    tool_sound.rub("PC_Cleaning_Brush.mp3", 4.12);
    if (!rub_off(stain, 2, 2)) return;
    hand->Particle(stain_point);
    end_step(brush);
  }

  // The cloth polishes the last three spots.

  void Tool4_Action() {
    Sprite* spot = spot_under_dot(cloth_spots, is_dirty);
    if (!spot) return;
    count_stroke(0.26);
    tool_sound.rub("PC_rub.mp3", 0.63);
    if (!wear_away(spot, 2, 3, 0.1)) return;
    // Reached only when wear_away returns true for this spot; the other spots may still be dirty.
    if (first_of(cloth_spots, is_dirty)) return;
    put_out(cloth_drip);
    // No tool follows the cloth, so instead of a hand_over the callback takes it away and brings
    // in the keys.
    complete_rubbing(tool(cloth), 1, [this] {
      Exit_Tool(cloth, 0);
      for (Sprite* key : keys) key->set_visible(true);
      ask_for_key();
    });
  }

  // The number is dialled key by key.

  void ask_for_key() {
    // `dialled` counts the finished keys and is also the index of the next one, so it must be
    // below keys.size() here.
    next_key = keys[dialled];
    hand->Blink(next_key->position());
  }

  void Tool5_Action() {
    accept_tap();
    hand->Particle(next_key->position(), 0.1);
    // The old value of `dialled` picks the digit. The first tap shows digits[0], the "9", and
    // leaves 1, so keys[1] is asked for next. The third tap leaves 3, the size of `keys`, and
    // dialling ends.
    digits[dialled++]->set_visible(true);
    log_line("counter %zu", dialled + 1);
    if (dialled < keys.size()) return ask_for_key();
    log_line("View Done");
    // Without this, another tap on the last key would get in again and read digits[3], past the
    // end.
    next_key = nullptr;
    change_scene(2);
  }

  Particles* towel_dust = nullptr;
  Particles* cloth_drip = nullptr;
  Sprite* stain = nullptr;
  Spots drops, smudges, cloth_spots, keys;
  std::vector<Label*> digits;
  Sprite* next_key = nullptr;  // null until the phone is clean, and after the last key
  std::size_t dialled = 0;
  int scrub_count = 0;  // only logged
};

}  // namespace

ScenePtr create_Phone_Clean() { return std::make_unique<Phone_Clean>(); }

}  // namespace newborn
