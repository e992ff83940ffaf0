// The paws of level 9: soap them, rinse them, towel them, and hold them under the dryer.
#include <algorithm>

#include "newborn/frame/washroom_scene.h"

namespace newborn {
namespace {

enum { soap = 1, tap, towel, dryer_button };

// The soap and the towel are carried and do their work in tool_moved. The tap and the dryer
// button, which have no second picture, act at once in tool_picked.
constexpr Tool_Plan tool_plans[] = {
    {soap, "HW_Thumb_1.png", "HW_Thumb_1.png", {139.2, 704.9}, {0, 110}, {0, 50}},
    {tap, "HW_Thumb_2.png", nullptr, {374.4, 739.15}},
    {towel, "HW_Thumb_3.png", "HW_Thumb_3.png", {136.8, 717.52}, {0, 110}, {0, 50}},
    {dryer_button, "HW_Thumb_4.png", nullptr, {396, 496.68}},
};

// The first ten spots lie on the left paw and the other twelve on the right. Foam and drops are
// both made from this table, so a spot's index also finds its bubble and its drop.
constexpr Point Spot_Pos[] = {{141.6, 495.77}, {176.4, 538.14}, {235.2, 569.69}, {306, 553.46},   {200.4, 465.13},
                              {247.2, 492.17}, {300, 490.37},   {292.8, 428.17}, {237.6, 412.85}, {183.6, 417.35},
                              {406.8, 516.51}, {457.2, 548.06}, {506.4, 567.89}, {572.4, 539.04}, {428.4, 447.1},
                              {471.6, 474.14}, {512.4, 496.68}, {567.6, 494.87}, {488.4, 421.86}, {538.8, 430.87},
                              {446.4, 410.14}, {584.4, 460.62}};
constexpr Point left_palm = Spot_Pos[5];
// The 22 spots add up to 22 times 4.54, or 99.88, so Tool1_Action sets the bar to 100 itself after
// the last one.
constexpr double percent_a_spot = 4.54;
constexpr double soap_reach = 40;  // right and up from a spot

class Toilet_Hand_Wash_View : public Washroom_Scene {
 public:
  Toilet_Hand_Wash_View()
      : Washroom_Scene("Toilet_Hand_Wash_View",
                       {.background = "HW_Bg.png", .icon_spot = 1, .exit_x = -500, .thumb_z = 0}) {
    Dryer_Shadow = add<Sprite>("TV_hand_dryer_shadow.png", {-500, 588.62});
    Right_Hand = add<Sprite>("HW_Right_Hand.png", {602.4, -300});
    Left_Hand = add<Sprite>("HW_Left_Hand.png", {132, -300});
    Fountain_Fx = add_stopped(*this, "HW_fountain.plist", {388.8, 627.38});
    Dryer_Fx = add_stopped(*this, "TV_Dryer_Machine.plist", {377, 349});
    Dryer_Machine = add<Sprite>("TV_hand_dryer_machine.png", {-500, 658.93});
    add_tools(tool_plans);
    install(tap);
    Contact_Dot->set_scale({2, 4});  // down to the paw from a finger that follows the hint
    // The foam is switched on at once by its visibility, while the drops start clear because
    // Tool2_Action fades them in.
    Soap_Bubble = add_spots(*this, "TV_Soap_Bubble.png", Spot_Pos, {.z = 4, .visible = false});
    Water_Drop = add_spots(*this, "water_drop.png", Spot_Pos, {.z = 5, .opacity = 0});

    Enter_Hand();
    Enter_Tool(soap, 1);
  }

 private:
  void Enter_Hand() {
    Right_Hand->run(move_to(1, {602.4, 310.08}));
    Left_Hand->run(move_to(1, {132, 308.28}));
  }

  void show_hand_hint(int index) override { hand->OneWayMove(tool(index).slot, left_palm); }

  // Points at the first spot in table order that the current tool has not ticked off. The tap and
  // the dryer button have no spots, so the arrow is left alone for them, as it is once all spots
  // are tagged.
  void show_arrow_hint() override {
    if (Current_Tool != soap && Current_Tool != towel) return;
    const Spots& spots = Current_Tool == soap ? Soap_Bubble : Water_Drop;
    const auto next = std::ranges::find_if(spots, is_untagged);
    if (next != spots.end()) hand->Arrow1Indi(Spot_Pos[next - spots.begin()]);  // not the drop itself, which runs
  }

  void tool_picked(Tool& picked) override {
    switch (picked.number) {
      case tap: return Tool2_Action();
      case dryer_button: return Tool4_Action();
      default: return step_bar->Enter_Progress_Bar();
    }
  }

  void tool_moved(Tool& moved) override { moved.number == soap ? Tool1_Action() : Tool3_Action(); }

  void tick_off(Sprite* spot) {
    // Tagged first, since show_arrow_hint looks for an untagged spot and would otherwise point at
    // this one again. The tag also keeps a spot from counting twice.
    spot->set_tag(used);
    make_progress(percent_a_spot);
    show_arrow_hint();
  }

  // The soap leaves foam wherever it passes.

  void Tool1_Action() {
    Sprite* bubble = first_of(Soap_Bubble, [this](const Sprite* spot) {
      // The first spot, at {141.6, 495.77}, is soaped when the dot meets the square from there to
      // {181.6, 535.77}. One move foams one spot at most, the earliest in the table where squares
      // overlap.
      return is_untagged(spot) && Contact_Dot->meets({spot->position().x, spot->position().y, soap_reach, soap_reach});
    });
    if (!bubble) return;
    tool_sound.rub("snd_Soap_Rub.mp3", 1.28);
    log_line("counter %d", ++Rub_Count);
    bubble->set_visible(true);
    bubble->run(forever(pulse(1, 1.05, 2)));
    tick_off(bubble);
    if (first_of(Soap_Bubble, is_untagged)) return;

    step_bar->set_percent(100);
    hand->Particle({366, 535.44}, 0.5);
    put_away(tool(soap), [this] {
      Exit_Tool(soap, 0);
      ask_for_tap(tap, tool(tap).slot, 0);
    });
  }

  // The water rinses the foam away and leaves drops.

  void Tool2_Action() {
    turn_on(tool(tap), Fountain_Fx);
    for (Sprite* bubble : Soap_Bubble) bubble->run(fade_out(2.5));
    // The wait of 1 second and the fade of 1.5 end together with the foam's fade of 2.5, so the
    // paws are wet just as the foam is gone.
    for (Sprite* drop : Water_Drop) drop->run(wait(1), fade_in(1.5), dripping(drop->position()));
    Enter_Tool(towel, 3);
  }

  // The towel takes a drop even while it has faded.

  void Tool3_Action() {
    Sprite* drop = spot_under_dot(Water_Drop, is_untagged);
    if (!drop) return;
    tool_sound.rub("HS_towel_rub.mp3", 0.79);
    // Ends the fade and the dripping that Tool2_Action started, so that they do not go on in a
    // drop that is wiped off.
    drop->stop_actions();
    drop->set_visible(false);
    tick_off(drop);
    if (first_of(Water_Drop, is_untagged)) return;

    hand->Particle({459.6, 532}, 0.1);
    put_away(tool(towel), [this] {
      Exit_Tool(towel, 0);
      run(wait(1), [this] { Hide_Bg(); });
    });
  }

  // The dryer takes the basin's place.

  void Hide_Bg() {
    Bg->set_picture("TV_Hand_Dryer_Bg.png");
    tool(tap).thumb->set_visible(false);
    Right_Hand->set_visible(false);
    // One sprite now stands for both paws, which is why the right one is hidden. It is put below
    // the frame first, so that it rises into view.
    Left_Hand->set_picture("TV_dryer_hand.png");
    Left_Hand->set_position({384, -500});
    Left_Hand->run(move_to(0.5, {384, 214.54}));
    Dryer_Shadow->set_position({378, 588.62});
    Dryer_Machine->run(move_to(0.5, {393.6, 658.93}));
    tool(dryer_button).thumb->run(move_to(0.5, tool(dryer_button).slot));
    // The 0.6 is a little more than the 0.5 seconds that the button takes to slide in.
    ask_for_tap(dryer_button, tool(dryer_button).slot, 0.6);
  }

  void Tool4_Action() {
    complete(tool(dryer_button));
    Dryer_Fx->restart();
    play_effect("CF_Hair_dryer.mp3");
    tool(dryer_button).thumb->run(swap_picture("HW_Thumb_4_1.png"), wait(4), swap_picture("HW_Thumb_4.png"));
    return_to_hub(4, 4);
  }

  Sprite* Right_Hand = nullptr;
  Sprite* Left_Hand = nullptr;  // shows both paws under the dryer
  Sprite* Dryer_Machine = nullptr;
  Sprite* Dryer_Shadow = nullptr;
  Spots Soap_Bubble, Water_Drop;
  Particles* Fountain_Fx = nullptr;
  Particles* Dryer_Fx = nullptr;
  int Rub_Count = 0;  // only logged
};

}  // namespace

ScenePtr create_Toilet_Hand_Wash_View() { return std::make_unique<Toilet_Hand_Wash_View>(); }

}  // namespace newborn
