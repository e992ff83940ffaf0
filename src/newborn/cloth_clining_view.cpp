// Level 13 begins at the washing machine: first the white clothes go through it, then the coloured ones.
#include "newborn/frame/laundry_scene.h"

namespace newborn {
namespace {

// Clothes are numbered from first_cloth upwards, 3 to 6 for the white ones and 7 to 11 for the
// coloured, so one comparison tells a cloth from a detergent.
enum { powder = 1, liquid, first_cloth };

constexpr Point above_finger{0, 120};
constexpr Tool_Plan tool_plans[] = {
    {powder, "CC_Thumb_Tool_1.png", "CC_Thumb_Tool_1.png", {292.8, 961.8}, above_finger},
    {liquid, "CC_Thumb_Tool_2.png", "CC_Thumb_Tool_2.png", {63.6, 334.42}, above_finger},
};

constexpr const char* door_closed = "CC_Washing_Machine_Door_Close.png";
constexpr const char* door_open = "CC_Washing_Machine_Door_Open.png";
constexpr const char* drawer_closed = "CC_washing_machine_box_close.png";
constexpr Point porthole{496.8, 499.38};
constexpr Rect drum_area{425, 462, 100, 50};
constexpr Rect drawer_area{583, 666, 80, 30};
constexpr Point drum_hint{489.6, 502.08};
constexpr int drum_z = 4;  // of a cloth that lies there

// A cloth's name says where it has to go: into the drum, back into its basket, or nowhere just now.
constexpr const char* dirty = "Dirty";
constexpr const char* clean = "Clean";
// Equals neither of the other two names, so waits() is false and the cloth can be neither picked
// nor hinted at until end_wash() renames it.
constexpr const char* placed = "ABCD";

struct Cloth_Plan {
  Point in_basket;
  Point in_drum;
};
constexpr Cloth_Plan white_clothes[] = {{{246, 145.13}, {488.4, 483.15}},
                                        {{132, 126.2}, {487.2, 512}},
                                        {{214.8, 115.38}, {487.2, 518.31}},
                                        {{154.8, 157.75}, {520.8, 496.68}}};
constexpr Cloth_Plan color_clothes[] = {{{542.4, 117.18}, {517.6, 517.41}},
                                        {{661.2, 117.18}, {457.6, 505.69}},
                                        {{529.2, 163.16}, {515, 498.48}},
                                        {{596.4, 125.3}, {474, 470.54}},
                                        {{634.8, 163.16}, {495.6, 509.3}}};

// One basketful.
struct Load_Plan {
  int number;
  const char* kind;  // in the names of its clothes' pictures
  std::span<const Cloth_Plan> clothes;
  Point basket_slot;
  // The white load starts at x = 266.4 - 500 = -233.6 and the coloured one at 591.6 + 500 =
  // 1091.6, so they come in from opposite sides.
  Point off_screen;  // where it waits, counted from there
  Rect basket_area;
  Point basket_arrow;
  const char* bottle;
  const char* bottle_pouring;
};
constexpr Load_Plan load_plans[] = {
    {1,
     "White",
     white_clothes,
     {266.4, 111.77},
     {-500, 0},
     {105, 176, 100, 50},
     {188.4, 187.49},
     "CC_Thumb_Tool_2.png",
     "CC_Thumb_Use_2.png"},
    {2,
     "Color",
     color_clothes,
     {591.6, 111.77},
     {500, 0},
     {490, 176, 130, 50},
     {560.4, 188.39},
     "CC_Thumb_Tool_3.png",
     "CC_Thumb_Use_3.png"},
};

// A cloth's state is kept in its sprite's name and not in a field, which is why code that holds a
// const Cloth can still change it.
struct Cloth : Cloth_Plan {
  // Counts from 1 within the load and chooses the picture; the handle's tool number is a different
  // one.
  int number;
  Sprite* sprite;
  Tool* handle;

  bool is(const char* state) const { return sprite->name() == state; }
  bool waits() const { return is(dirty) || is(clean); }
};

struct Load : Load_Plan {
  Sprite* Basket;
  Sprite* Basket_Up;  // its front, which hides the lower half of the clothes
  std::vector<Cloth> washing{};
};

// Runs as a chain in which each step sets up the next: ask_for_tap() stores the part to tap and
// the step that follows, and run() starts others after a pause. Plug and door come first, then the
// clothes are dragged into the drum, the door is shut, powder and liquid go into the drawer, the
// knob starts the wash and the clothes are dragged back. Wash_Cycle selects the load that all
// these steps work on, and the second load repeats the chain from Enter_Basket().
class Cloth_Clining_View : public Laundry_Scene {
 public:
  Cloth_Clining_View() : Laundry_Scene("Cloth_Clining_View", 1) {
    add<Sprite>("CC_Bg.png", canvas_centre, {.z = 1});
    Machine_Plug = add<Sprite>("CC_machine_plug_2.png", {242.4, 474.14}, {.z = 1});
    Machine = add<Sprite>("CC_Washing_Machine.png", {465.6, 546.25}, {.z = 2});
    Red_Light = add<Sprite>("CC_washing_machine_red_light.png", {488.4, 669.75}, {.z = 2});
    Machine_Box = add<Sprite>(drawer_closed, {626.4, 658.93}, {.z = 3});
    Machine_Button = add<Sprite>("CC_washing_machine_button.png", {346.8, 675.15}, {.z = 3});
    Machine_Door = add<Sprite>(door_closed, {430, 511.1}, {.z = 5});
    for (const Load_Plan& plan : load_plans) add_load(plan);

    add_tools(tool_plans);
    install(powder);  // on its shelf from the start, but of no use until the drawer is open
    Powder_Particle = add_stopped(*this, "CC_Powder.plist", {646.8, 726.54}, {.z = 3});
    Liquid_Particle = add_stopped(*this, "CC_Liquid.plist", {584.4, 731.04}, {.z = 3});
    add_onward_button({542.4, 948.28}, create_cloth_dry_view);

    ask_for_tap(Machine_Plug, Machine_Plug->position(), 1, &Cloth_Clining_View::plug_in);
  }

  bool touch_began(const Touch& touch) override {
    if (to_tap && to_tap->contains(touch.at)) {
      // Cleared before the step runs, because a step such as door_shut() asks for the next tap
      // itself; clearing it afterwards would wipe out that new request.
      to_tap = nullptr;
      hand->HideHand();
      (this->*on_tap)();
    }
    tap_onward_button(touch.at);
    pick_cloth_at(touch.at);
    for (const int detergent : {powder, liquid}) try_pick(tool(detergent), touch.at);
    return true;
  }

  // The wash sound loops, so leaving during the ten seconds between spin() and end_wash() needs
  // its own stop here.
  void scene_left() override {
    Tool_Scene::scene_left();
    stop_effect(Machine_Sound_Id);
  }

 private:
  using Step = void (Cloth_Clining_View::*)();

  void add_load(const Load_Plan& plan) {
    const Point start = plan.basket_slot + plan.off_screen;
    Load added{plan, add<Sprite>(formatted("CC_Basket_%d.png", plan.number), start, {.z = 2}),
               add<Sprite>(formatted("CC_Basket_Up_%d.png", plan.number), start, {.z = 4})};
    // Starts again for each load, as the picture numbers do, whereas next_tool runs on so that no
    // two clothes share a tool number.
    int number = 0;
    for (const Cloth_Plan& cloth : plan.clothes) {
      const std::string picture = formatted("CC_%s_cloth_dirt_%d.png", plan.kind, ++number);
      auto* sprite = add<Sprite>(picture, cloth.in_basket + plan.off_screen, {.z = basket_z});
      added.washing.push_back({cloth, number, sprite, &add_loose_tool(next_tool++, sprite, hanging)});
    }
    loads.push_back(std::move(added));
  }

  // Wash_Cycle counts from 1, so cycle 2 is loads[1]; a value of 0 would index outside the vector.
  Load& load() { return loads[Wash_Cycle - 1]; }

  void tool_moved(Tool& moved) override {
    if (moved.number >= first_cloth) return drag_cloth();
    if (moved.in_hand->meets(drawer_area)) moved.number == powder ? Tool1_Action() : Tool2_Action();
  }

  // The machine answers one tap at a time.

  void ask_for_tap(Sprite* part, Point hint, Seconds hint_delay, Step then) {
    to_tap = part;
    on_tap = then;
    hand->Blink(hint, 0, hint_delay);
  }

  void plug_in() {
    play_effect("tapbutton.mp3");
    // Moved before the sparkle is placed, so that position() already gives the new spot.
    Machine_Plug->set_position({234, 537.24});
    hand->Particle(Machine_Plug->position(), 0.5);
    run(wait(1), [this] { show_door_open_hint(); });
  }

  void show_door_open_hint() { ask_for_tap(Machine_Door, porthole, 1, &Cloth_Clining_View::door_opened); }

  void door_opened() {
    open_door();
    hand->Particle(porthole, 0.5);
    run(wait(1), [this] { Enter_Basket(1); });
  }

  void open_door() {
    play_effect("CM_door_open.mp3");
    Machine_Door->set_picture(door_open);
  }

  void close_door() {
    play_effect("CM_door_close.mp3");
    Machine_Door->set_picture(door_closed);
  }

  // The clothes are carried to the drum, and after the wash back to their basket.

  void Enter_Basket(int cycle) {
    Wash_Cycle = cycle;
    load().Basket->run(slide(load().basket_slot));
    load().Basket_Up->run(move_to(0.5, load().basket_slot, back_in));
    for (const Cloth& cloth : load().washing) {
      cloth.sprite->run(move_to(0.5, cloth.in_basket, back_in));
      cloth.sprite->set_name(dirty);
    }
    show_cloth_hint();
  }

  // False when no cloth is left to carry.
  bool show_cloth_hint() {
    // Only the first waiting cloth gets a hint. With cloth 1 placed and cloth 2 still dirty, the
    // hand moves from cloth 2's basket place to the drum.
    for (const Cloth& cloth : load().washing) {
      if (cloth.is(dirty)) hand->OneWayMove(cloth.in_basket, drum_hint, 0, 0.5);
      if (cloth.is(clean)) hand->OneWayMove(cloth.in_drum, cloth.in_basket, 0, 0.5);
      if (cloth.waits()) return true;
    }
    return false;
  }

  // The state is tested before grab(), so a placed cloth is never taken, and the return limits a
  // touch to one cloth where several overlap.
  void pick_cloth_at(Point at) {
    for (const Cloth& cloth : load().washing) {
      if (!cloth.waits() || !grab(*cloth.handle, at)) continue;
      picked = &cloth;
      cloth.sprite->set_z(held_z);
      hand->Arrow1Indi(cloth.is(dirty) ? Point{495.6, 501.18} : load().basket_arrow);
      return;
    }
  }

  // The name decides which target counts: the drum for a dirty cloth, the basket for a clean one.
  // Either the picture or the finger may reach it. Once put_cloth() has renamed the cloth, neither
  // branch applies.
  void drag_cloth() {
    if (Wash_Cycle == 2) log_line("Name %d,%s", picked->number, picked->sprite->name().c_str());
    const Rect contact = contact_of(picked->sprite);
    if (picked->is(dirty) && (contact.meets(drum_area) || finger_reached(drum_hint))) {
      put_cloth(picked->in_drum, drum_z, &Cloth_Clining_View::show_door_close_hint);
    } else if (picked->is(clean) && (contact.meets(load().basket_area) || finger_reached(picked->in_basket))) {
      put_cloth(picked->in_basket, basket_z, &Cloth_Clining_View::load_done);
    }
  }

  // A cloth dropped short of its target returns to where it came from. Detergents must leave
  // first, because picked is null until a cloth has been taken.
  void tool_released(Tool& released) override {
    if (released.number < first_cloth) return;
    picked->is(dirty) ? lay_cloth(picked->in_basket, basket_z) : lay_cloth(picked->in_drum, drum_z);
  }

  void lay_cloth(Point at, int z) {
    picked->handle->home = at;
    picked->sprite->set_position(at);
    picked->sprite->set_z(z);
  }

  // The cloth is renamed before show_cloth_hint() looks for the next one; otherwise it would find
  // this cloth again and after_the_last would not run. For the fourth white cloth no other is
  // waiting, so the next step starts.
  void put_cloth(Point at, int z, Step after_the_last) {
    put_down(*picked->handle);
    picked->sprite->set_name(placed);
    lay_cloth(at, z);
    hand->Particle(at, 0.5);
    if (!show_cloth_hint()) (this->*after_the_last)();
  }

  void show_door_close_hint() { ask_for_tap(Machine_Door, {361.2, 519.21}, 1, &Cloth_Clining_View::door_shut); }

  void door_shut() {
    close_door();
    hand->Particle(porthole, 0.5);
    ask_for_tap(Machine_Box, Machine_Box->position(), 0.5, &Cloth_Clining_View::open_drawer);
  }

  // Powder and liquid go into the drawer.

  void open_drawer() {
    play_effect("CM_door_open.mp3");
    Machine_Box->set_picture("CC_washing_machine_box_open.png");
    hand->Particle(Machine_Box->position(), 0.5);
    arm(tool(powder), "CC_Thumb_Tool_1.png");
    show_hand_hint(powder);
  }

  // Undoes what pour() left behind, namely the pouring picture, so the same two tools serve both
  // loads.
  static void arm(Tool& detergent, const char* picture) {
    detergent.thumb->set_picture(picture);
    detergent.in_hand->set_picture(picture);
    detergent.thumb->set_tag(armed);
  }

  void show_hand_hint(int index) override { hand->OneWayMove(tool(index).slot, {624, 675.15}, 0, 0.5); }

  // The actions run in order: the detergent stands tilted for 3 seconds, glides home, the stream
  // is put out, and only then does the next step begin.
  void pour(Tool& detergent, const char* picture, Point at, Particles* stream, Action then) {
    complete(detergent);
    show_afresh(stream);
    detergent.in_hand->set_picture(picture);
    detergent.in_hand->run(
        place(at), wait(3), glide_home(detergent), [stream] { put_out(stream); }, std::move(then));
    hand->Particle({625.2, 676.06}, 2.5);
  }

  void Tool1_Action() {
    play_effect("CC_add_powder.mp3");
    pour(tool(powder), "CC_Thumb_Use_1.png", {682.8, 767.1}, Powder_Particle, [this] {
      // The bottle belongs to the load, so the liquid gets its picture only now, after the powder
      // is done: tool picture 2 for white, 3 for coloured.
      arm(tool(liquid), load().bottle);
      Enter_Tool(liquid, 0);
    });
  }

  void Tool2_Action() {
    play_effect("RC_pour_liquid.mp3");
    pour(tool(liquid), load().bottle_pouring, {493.2, 708.51}, Liquid_Particle, [this] {
      tool(liquid).thumb->run(wait(0.3), move_by(0.5, {-500, 0}));
      Machine_Box->set_picture(drawer_closed);
      ask_for_tap(Machine_Button, Machine_Button->position(), 0.5, &Cloth_Clining_View::start_wash);
    });
  }

  // The wash.

  void start_wash() {
    close_door();
    // One turn there and back takes 4 x 0.2 = 0.8 seconds, so 13 of them last 10.4. Each ends at
    // the angle and size it began with.
    Machine_Button->run(
        repeat(13, sequence(rotate_by(0.2, 50), scale_to(0.2, 1.05), rotate_by(0.2, -50), scale_to(0.2, 1))));
    Machine_Action();
    // The wash ends after 0.73 + 10 = 10.73 seconds; the lengths in Machine_Action() and spin()
    // are matched to this and have to change with it.
    run(
        wait(0.73), [this] { spin(); }, wait(10), [this] { end_wash(); });
  }

  void Machine_Action() {
    for (Sprite* part : {Machine, Red_Light, Machine_Box, Machine_Button, Machine_Door}) {
      // 27 x 0.4 = 10.8 seconds, just past the end of the wash, finishing at normal size.
      part->run(repeat(27, sequence(scale_to(0.2, {1, 1.02}), scale_to(0.2, 1))));
    }
  }

  void spin() {
    // Five turns of 2 seconds fill the 10 seconds before end_wash(), and whole turns leave each
    // cloth at its starting angle.
    for (const Cloth& cloth : load().washing) cloth.sprite->run(repeat(5, rotate_by(2, 360)));
    hand->Particle({493.2, 500.28}, 10);
    Machine_Sound_Id = loop_effect("CC_machine.mp3");
  }

  // Renaming the clothes turns the game round: the same hints, picking and dragging now lead from
  // the drum to the basket.
  void end_wash() {
    stop_effect(Machine_Sound_Id);
    for (const Cloth& cloth : load().washing) {
      cloth.sprite->set_picture(formatted("CC_%s_cloth_clean_%d.png", load().kind, cloth.number));
      cloth.sprite->set_name(clean);
    }
    open_door();
    show_cloth_hint();
  }

  void load_done() {
    // The door is still open from end_wash(), so the second load goes straight to its basket.
    if (Wash_Cycle == 1) return Enter_Basket(2);
    close_door();
    applaud(0.1, 0.1);
    run(wait(3.55), [this] { View_Enter_Next_Btn(); });  // once the cheer is over
  }

  Sprite* Machine_Plug = nullptr;
  Sprite* Machine = nullptr;
  Sprite* Red_Light = nullptr;
  Sprite* Machine_Box = nullptr;     // the detergent drawer
  Sprite* Machine_Button = nullptr;  // the knob
  Sprite* Machine_Door = nullptr;
  Particles* Powder_Particle = nullptr;
  Particles* Liquid_Particle = nullptr;
  std::vector<Load> loads;
  int next_tool = first_cloth;
  // Already 1 before the first basket arrives, because every touch passes through pick_cloth_at()
  // and so through load().
  int Wash_Cycle = 1;
  Sprite* to_tap = nullptr;  // null while the machine waits for no tap
  Step on_tap = nullptr;
  // Points into a load's vector; those are filled in the constructor only, so no later growth can
  // leave it dangling.
  const Cloth* picked = nullptr;  // the last one taken
  SoundId Machine_Sound_Id = 0;
};

}  // namespace

ScenePtr create_Cloth_Clining_View() { return std::make_unique<Cloth_Clining_View>(); }

}  // namespace newborn
