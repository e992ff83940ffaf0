// The teeth of level 9: paste on the brush, brushing, a cup of water to gargle with, and a mouth spray.
#include "newborn/frame/washroom_scene.h"

namespace newborn {
namespace {

// Each step ends by arming or bringing in the next: the tube arms the brush, the foam leads to the
// cup, the cup to the tap, the tap to the full cup, and the drink to the spray, after which the
// scene returns to the hub. Tube, brush and spray are judged by the contact dot, the cups by their
// own picture covering a point. Rub_Count is shared by the rubbing steps, so it must be 0 when one
// begins.
enum { tube = 1, toothbrush, empty_cup, tap, full_cup, spray };

constexpr Point under_tap{134.4, 134.31};
constexpr Point at_lips{399, 356};
constexpr Point teeth{397, 430};

constexpr Point above_finger{0, 110};
constexpr Tool_Plan tool_plans[] = {
    {tube, "TV_Thumb_1.png", "TV_Use_1.png", {626.4, 61.3}, above_finger, {-95, -80}},
    {toothbrush, "TV_Thumb_2.png", "TV_Use_2.png", {412.8, 237.07}, above_finger, {150, 20}},
    {empty_cup, "TV_Thumb_3.png", "TV_Thumb_3.png", {628.8, 100.96}, above_finger},
    {tap, "TV_Thumb_4.png", nullptr, {63.6, 179.38}},
    {full_cup, "TV_Thumb_5.png", "TV_Thumb_5.png", under_tap, above_finger},
    {spray, "TV_Thumb_6.png", "TV_Thumb_6.png", {634.8, 156.85}, above_finger, {-50, 110}},
};

constexpr Point tray_in{632, 55};
constexpr Point tray_out{1200, 55};
constexpr Point bucket_point{384, 127};
constexpr Rect bristles{532, 227, 60, 30};
constexpr Rect mouth{367, 387, 80, 60};
constexpr Point Bubble_Spot[] = {{360, 436.28}, {397.2, 440.79}, {433.2, 438.08},
                                 {384, 411.04}, {421.2, 413.75}, {364.8, 412.85}};
constexpr int puffs_needed = 100;

// A bubble starts at opacity 0 and counts as unfilled until it is fully opaque. The same test
// picks the bubble to work on and tells when the foam is complete.
bool is_unfilled(const Sprite* bubble) { return bubble->opacity() < 255; }

class Toilet_Brush_View final : public Washroom_Scene {
 public:
  Toilet_Brush_View()
      : Washroom_Scene("Toilet_Brush_View",
                       {.background = "TV_Brush_Bg.png", .icon_spot = 1, .exit_x = 1500, .thumb_z = 4}) {
    add_character({393.6, 432.68});
    add<Sprite>("TV_Bucket_Back.png", bucket_point, {.z = 1});
    Fountain_Fx = add_stopped(*this, "HW_fountain.plist", {121.2, 201.92}, {.z = 2, .scale = {0.6, 1}});
    Spit_Water = add<Sprite>("TV_Tool_Dirt_5_1.png", {411.6, 143.32}, {.z = 2, .opacity = 0});
    add<Sprite>("TV_Bucket_Front.png", bucket_point, {.z = 3});
    Tray = add<Sprite>("TV_Tray.png", tray_out, {.z = 3});

    add_tools(tool_plans);
    Contact_Dot->set_scale(2.5);  // the tips are far from the finger; a smaller dot misses along the hints
    install(tap);
    // Both are kept out of play until their moment: offer_toothbrush arms the brush once it has
    // paste, and Tool4_Action arms the cup once it is full.
    for (const int index : {toothbrush, full_cup}) tool(index).thumb->set_tag(waiting);
    paste_hint = tool(toothbrush).thumb->add<Sprite>("TV_Tool_Dirt_2_1.png", {350.3, 45.81}, {.z = 5, .opacity = 0});
    paste = tool(toothbrush).thumb->add<Sprite>("TV_Tool_Dirt_2_2.png", {350.3, 46.71}, {.z = 5, .opacity = 0});
    // The brush in hand shows its paste from the start, since it cannot be taken before the paste
    // is on. On the resting brush the paste is unseen at first and is rubbed in.
    tool(toothbrush).in_hand->add<Sprite>("TV_Tool_Dirt_2_2.png", {328.8, 68.86}, {.z = 5, .scale = 0.8});
    Spray_Fx = add_stopped(*tool(spray).in_hand, "BV_Dettol_drop_part.plist", {20.4, 240.61}, {.z = 2});
    Foam_Bubble = add_spots(*this, "TV_Brush_Bubble.png", Bubble_Spot, {.z = 4, .opacity = 0});

    Enter_Tool(tube, 1);
    Enter_Tool(toothbrush, 2);
    paste_hint->run(flashing(0.2, 0.3));
  }

 private:
  void Enter_Tool(int index, Seconds delay) override {
    Tray->run(wait(delay), slide(tray_in));
    Tool_Scene::Enter_Tool(index, delay);
  }

  void Exit_Tool(int index, Seconds delay) override {
    Tray->run(wait(delay), slide(tray_out));
    // The tool leaves with the same delay as the tray and to the same x, but at its own height, so
    // both go off to the right together.
    tool(index).thumb->run(wait(delay), slide({tray_out.x, tool(index).slot.y}));
  }

  void show_hand_hint(int index) override {
    // The toothbrush gets no lead here, as it comes in before it can be used; offer_toothbrush
    // shows the way itself.
    const auto lead_to = [&](Point target) { hand->OneWayMove(tool(index).slot, target, 0, 1); };
    if (index == tube) lead_to({562.8, 253.38});
    if (index == empty_cup) lead_to(under_tap);
    if (index == full_cup || index == spray) lead_to(teeth);
  }

  void show_arrow_hint() override {
    switch (Current_Tool) {
      case tube: return hand->Arrow1Indi({562.8, 243.38});
      case toothbrush: return hand->Arrow1Indi({397.2, 411.94});
      case empty_cup: return hand->Arrow1Indi(under_tap);
      case full_cup:
      case spray: return hand->Arrow1Indi({394.8, 412.85});
    }
  }

  void tool_picked(Tool& picked) override {
    const int index = picked.number;
    if (index == tube || index == toothbrush || index == spray) step_bar->Enter_Progress_Bar();
    if (index == spray) show_afresh(Spray_Fx);
    // The tap has no picture to carry, so being picked is its whole action.
    if (index == tap) Tool4_Action();
  }

  void tool_moved(Tool& moved) override {
    switch (moved.number) {
      case tube: return Tool1_Action();
      case toothbrush: return Tool2_Action();
      case empty_cup: return Tool3_Action();
      case full_cup: return Tool5_Action();
      case spray: return Tool6_Action();
    }
  }

  void tool_released(Tool& released) override {
    if (released.number == tube) released.in_hand->set_picture("TV_Use_1.png");
    if (released.number == spray) put_out(Spray_Fx);
  }

  // The tube is squeezed over the bristles.

  void Tool1_Action() {
    if (!Contact_Dot->meets(bristles)) return;
    // The squeezed picture stays until tool_released puts the resting one back.
    tool(tube).in_hand->set_picture("TV_Use_1_1.png");
    make_progress(2);
    log_line("counter %d", ++Rub_Count);
    tool_sound.rub("RC_WaterClean.mp3", 3.37);
    if (!rub_on(paste, 5, 250)) return;

    Rub_Count = 0;
    paste_hint->stop_actions();
    paste_hint->set_visible(false);
    hand->Particle({567.6, 242.48});
    complete_rubbing(tool(tube), 0.5, [this] {
      // The tray goes out with the tube, while the toothbrush keeps its place and is armed as they
      // leave.
      Exit_Tool(tube, 0.5);
      run(wait(0.5), [this] { offer_toothbrush(); });
    });
  }

  // The brush works up six bubbles of foam, one at a time.

  void offer_toothbrush() {
    tool(toothbrush).thumb->set_tag(armed);
    hand->OneWayMove(tool(toothbrush).slot, teeth);
  }

  void Tool2_Action() {
    Sprite* bubble = spot_under_dot(Foam_Bubble, is_unfilled);
    if (!bubble) return;
    count_stroke(0.33);
    tool_sound.rub("TV_Tooth_Brush.mp3", 1.28);
    if (!rub_on(bubble, 5, 245)) return;
    log_line("Teeth_Bubble_cnt %d", ++Rub_Count);
    if (first_of(Foam_Bubble, is_unfilled)) return;

    // Without this the six bubbles would be carried into the spray step, which would then end
    // after 94 puffs instead of 100.
    Rub_Count = 0;
    hand->Particle({397.2, 419.15});
    put_away(tool(toothbrush), [this] {
      for (Sprite* foam : Foam_Bubble) foam->run(fade_out(0.5), hide());
      run(wait(0.5), [this] { hand_over(toothbrush, 0.5, 1.5); });
    });
  }

  // The cup is set under the tap and filled.

  void Tool3_Action() {
    Sprite* cup = tool(empty_cup).in_hand;
    if (!cup->contains(under_tap)) return;
    put_down(tool(empty_cup), under_tap);
    cup->set_z(2);
    hand->Particle(under_tap, 0.5);
    // This sends off the tray and the resting picture. The cup that was put down is the picture in
    // hand, and it stays under the tap until Tool4_Action hides it.
    Exit_Tool(empty_cup, 0.1);
    ask_for_tap(tap, tool(tap).slot, 1);
  }

  void Tool4_Action() {
    turn_on(tool(tap), Fountain_Fx);
    hand->Particle(under_tap, 3);
    // The empty cup is hidden and the full one put in the same spot in one sequence, so the change
    // looks like filling. The full cup is placed and armed here because it does not come in
    // through Enter_Tool.
    tool(empty_cup).in_hand->run(wait(3.2), hide(), [this] {
      Sprite* cup = tool(full_cup).thumb;
      cup->set_position(under_tap);
      cup->set_z(2);
      cup->set_tag(armed);
      show_hand_hint(full_cup);
    });
  }

  // The baby gargles and spits.

  void Tool5_Action() {
    Sprite* cup = tool(full_cup).in_hand;
    if (!cup->contains(at_lips)) return;
    complete(tool(full_cup));
    play_effect("TV_gargeling.mp3");
    cup->set_position(at_lips);
    cup->run(wait(1.1), hide());
    // The three sequences are timed to meet: at 1.1 seconds the cup goes, the water shows and the
    // spitting sound starts. The water is gone at 2.6, and the spray comes at 4.
    Spit_Water->run(wait(1.1), fade_in(0), wait(1.5), fade_out(0));
    Character->Face->run(wait(0.1), swap_picture(Sitting_Baby::closed_mouth), wait(1), sound("TV_water_throw.mp3"),
                         wait(0.2), swap_picture(Sitting_Baby::happy_mouth));
    hand->Particle(at_lips, 3.5);
    Enter_Tool(spray, 4);
  }

  // The spray freshens the mouth.

  void Tool6_Action() {
    if (!Contact_Dot->meets(mouth)) return;
    tool_sound.rub("TV_Mouth_Spray.mp3", 7.54);
    make_progress(1);
    // The count is raised inside the log call and decides when the step ends, so that line has to
    // stay. A hundred puffs at 1 each also make 100 of progress.
    log_line("counter %d", ++Rub_Count);
    if (Rub_Count < puffs_needed) return;

    hand->Particle(at_lips, 0.1);
    // The running blink is stopped first, so that it does not disturb the one long second of
    // closed eyes.
    Character->Eye_Blink->stop_actions();
    Character->Eye_Blink->run(show(), wait(1), hide());
    Character->Face->run(swap_picture(Sitting_Baby::closed_mouth), wait(1), swap_picture(Sitting_Baby::happy_mouth));
    put_away(tool(spray), [this] { Exit_Tool(spray, 1); });
    return_to_hub(3, 3);
  }

  Sprite* Tray = nullptr;
  Sprite* paste_hint = nullptr;
  Sprite* paste = nullptr;
  Sprite* Spit_Water = nullptr;
  Spots Foam_Bubble;
  Particles* Fountain_Fx = nullptr;
  Particles* Spray_Fx = nullptr;
  int Rub_Count = 0;  // within the step
};

}  // namespace

ScenePtr create_Toilet_Brush_View() { return std::make_unique<Toilet_Brush_View>(); }

}  // namespace newborn
