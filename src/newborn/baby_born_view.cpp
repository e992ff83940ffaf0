// Level 7: the mother is looked after in her hospital bed, the curtain is drawn, and then the baby is there.
#include "newborn/frame/clock_overlay.h"
#include "newborn/frame/ward_scene.h"

namespace newborn {
namespace {

// The numbers match those in the picture names. 12 is left out because that picture belongs to the
// drip, which is no tool. The foods must stay consecutive from apple to melon, since food_count
// and the hints treat them as a range.
enum { probe = 1, cotton, injection, pump, cream, scanner, apple, strawberry, carrot, melon, juice, mask = 13 };

constexpr const char* dry_cotton = "BB_Thumb_Tool_2.png";
constexpr Point to_mouth{0, 120};
constexpr Tool_Plan tool_plans[] = {
    probe_plan(probe, {163.2, 91.94}),
    {cotton, dry_cotton, dry_cotton, {211.2, 114.48}, {0, 110}, {0, -35}},
    injection_plan(injection, {138, 120.79}),
    {pump, "BB_Thumb_Tool_4.png", "BB_Thumb_Tool_4.png", {163.2, 106.37}, {0, 50}},
    {cream, "BB_Thumb_Tool_5.png", "BB_Use_Tool_5.png", {150, 79.32}, {0, 50}, {-135, -111}},
    {scanner, "BB_Thumb_Tool_6.png", "BB_Use_Tool_6.png", {160.8, 81.13}, {30, -120}, {-40, 304}},
    {apple, "BB_Thumb_Tool_7.png", "BB_Thumb_Tool_7.png", {228, 93.75}, to_mouth},
    {strawberry, "BB_Thumb_Tool_8.png", "BB_Thumb_Tool_8.png", {147.6, 80.23}, to_mouth},
    {carrot, "BB_Thumb_Tool_9.png", "BB_Thumb_Tool_9.png", {68.4, 58.59}, to_mouth},
    {melon, "BB_Thumb_Tool_10.png", "BB_Thumb_Tool_10.png", {81.6, 103.66}, to_mouth},
    {juice, "BB_Thumb_Tool_11.png", "BB_Use_Tool_11_1.png", {152.4, 117.18}, to_mouth, {0, 50}},
    {mask, "BB_Thumb_Tool_13.png", "BB_Use_Tool_13.png", {151.2, 82.93}, {-80, 30}, {80, 50}},
};
constexpr int food_count = melon - apple + 1;

constexpr Ward ward{
    .tray_x = 155,
    .dipping = {cotton, dry_cotton, "BB_Thumb_Tool_2_1.png", {24, 140, 80, 50}, {88.8, 174.87}, {90, 230}, {90, 100}},
    .probe = probe,
    .ring = {289.2, 402.93},
    .injection = injection,
    .injection_home = {177.6, 63.1},
};

constexpr double exit_x = -200;
constexpr Point Tool_Dirt_2_Pos{225.6, 180};
constexpr Point pump_point{312, 125.3};
constexpr Point tummy{469.2, 320};
constexpr Point Scanner_Pos{446.4, 867.15};
constexpr Point scanner_away = Scanner_Pos + Point{0, 1000};
constexpr Point mouth_burst{196.8, 487.66};
constexpr Point drip_point{535.2, 533.63};
constexpr Point drip_away{exit_x, drip_point.y};
constexpr int pump_counts = 10;

// Each tool is a step. The overrides react as a tool enters, is picked up, moved, released or
// returned, and tool_moved passes a move to the action of that tool. An action gives up at once
// unless the tool touches its target. Counter is shared by the pump, the rubbing and the eating,
// so a step that uses it must set it back to 0 before the next.
class Baby_Born_View : public Ward_Scene {
 public:
  Baby_Born_View()
      : Ward_Scene("Baby_Born_View", {.icon_spot = 1, .hint_z = 195, .icon_frame_z = 190}, {.exit_x = exit_x}, ward) {
    add<Sprite>("BB_Bg.png", canvas_centre);
    add<Sprite>("BB_Mom.png", {309.6, 474.14});
    Mouth = add<Sprite>("BB_Mouth.png", {175, 474}, {.visible = false});
    add<Sprite>("BB_Charecter_hand_1.png", {216, 220.85});
    Baby = add<Sprite>("BB_Baby.png", {210, 245.18}, {.visible = false});
    Blanket = add<Sprite>("BB_Mom_Blanket_1.png", {520.8, 173.97});

    add_monitor({700.8, 691.38}, {.z = 1}, {90.6, 149.26});
    Tool_Dirt_2 = add<Sprite>("BB_Tool_Dirt_2_1.png", Tool_Dirt_2_Pos, {.z = 1, .opacity = 0});
    Tool_Dirt_5 = add<Sprite>("BB_Tool_Dirt_5_1.png", tummy, {.z = 1, .opacity = 0});
    Tool_Dirt_6 = add<Sprite>("BB_Tool_Dirt_6_1.png", tummy, {.z = 1, .opacity = 0});
    Scanner = add<Sprite>("BB_scaner_1.png", scanner_away, {.z = 1});
    Scanner_Image = Scanner->add<Sprite>("BB_scaner_2.png", {137, 94.7}, {.opacity = 0});

    add_tray(tool_plans);
    add_bowl("BB_Bottle_Back.png", "BB_Bottle_Front.png", {90, 112.68}, {.scale = 0});
    Counter_Label = tool(pump).in_hand->add<Label>({"0", "ARLRDBD.TTF", 30, {255, 0, 0}}, {321.8, 118.4},
                                                   {.rotation = -10, .visible = false});
    // The dot marks the bulb alone, so a tap elsewhere on the pump is no squeeze.
    Bulb_Dot = add<Sprite>("dummy_dot.png", {141.6, 94.65}, {.z = -1, .scale = 2});
    drip = add<Sprite>("BB_Thumb_Tool_12.png", drip_away, {.z = 2});
    Drip_Timer = drip->add<ProgressBar>({"BB_Use_Tool_12.png", upward}, {45.5, 277.74});
    Drip_Timer->set_percent(100);
    add_watch_layer();

    // This comes last because the first step needs the tray and its tools in place.
    Enter_Tool(probe, 1);
  }

  bool touch_began(const Touch& touch) override {
    pick_up_at(touch.at);
    // The bulb is worked by taps, so it is handled here and not in tool_moved. pump_ready holds
    // from the placing of the cuff to the tenth count, and the guard keeps squeezes from
    // overlapping.
    if (pump_ready && bulb_guard.idle() && Bulb_Dot->contains(touch.at)) squeeze_bulb();
    return true;
  }

 private:
  // At z 150 the curtain covers the ward's pieces, which are given 1 or 2 here, but stays below
  // the hints at 195.
  void add_watch_layer() {
    Watch_Layer = add<Clock_Overlay>({}, {}, {.z = 150, .scale = 0});
    Watch_Layer->backdrop->add<Sprite>("CM_Curtain_line.png", {canvas_centre.x, 996.96});
    Watch_Layer->backdrop->add<Sprite>("CM_Certain.png", canvas_centre);
  }

  void Enter_Tool(int index, Seconds delay) override {
    Ward_Scene::Enter_Tool(index, delay);
    // The other three foods come in with the apple, so that all four can be chosen from at once.
    if (index != apple) return;
    for (const int food : {strawberry, carrot, melon})
      tool(food).thumb->run(wait(delay), move_to(0.5, tool(food).slot));
  }

  void tool_arrived(int index) override {
    if (index != cotton) return;
    for (Sprite* half : {Bowl_Back, Bowl_Front}) half->run(scale_to(0.5, 1));
  }

  void Exit_Tool(int index, Seconds delay) override {
    Ward_Scene::Exit_Tool(index, delay);
    if (index == scanner) Scaner_Exit();
    if (index != cotton) return;
    for (Sprite* half : {Bowl_Back, Bowl_Front}) half->set_visible(false);
  }

  // Where the hints lead. The cotton has two goals, first the dip and then the arm; the default
  // covers the four foods and the juice, which go to the mouth.
  Point target(int index) const {
    switch (index) {
      case probe: return ward.ring;
      case cotton: return Is_Dipped ? Tool_Dirt_2_Pos : ward.dipping.hint_end;
      case injection: return Tool_Dirt_2_Pos;
      case pump: return {217.2, 169.46};
      case cream:
      case scanner: return tummy;
      case mask: return {194.4, 489.46};
      default: return {180, 460};
    }
  }

  void show_hand_hint(int index) override {
    if (index == apple) return hint_at_food();
    hand->OneWayMove(index == cotton && Is_Dipped ? ward.dipping.above : tool(index).home, target(index));
  }

  void show_arrow_hint() override {
    // The apple keeps its arrow; the three foods after it get none.
    const bool later_food = Current_Tool > apple && Current_Tool <= melon;
    if (!later_food) hand->Arrow1Indi(target(Current_Tool));
  }

  void tool_picked(Tool& picked) override {
    Ward_Scene::tool_picked(picked);
    if (picked.number == cream) step_bar->Enter_Progress_Bar();
    if (picked.number != scanner) return;
    // Placed at once, so the scanner is at the finger before the first move.
    picked.in_hand->set_position(Touch_Pos + picked.finger_offset);
    Scaner_Enter();
  }

  void tool_moved(Tool& moved) override {
    switch (moved.number) {
      case probe: return lay_probe({355.2, 159.55}, 2.4);
      case cotton: return Is_Dipped ? Tool2_Action() : dip();
      case injection: return inject(Tool_Dirt_2, {373.2, 251.49});
      case pump: return Tool4_Action();
      case cream: return Tool5_Action();
      case scanner: return Tool6_Action();
      case juice: return Tool11_Action();
      case mask: return Tool13_Action();
      default: return Tool7_Action(moved);
    }
  }

  void tool_released(Tool& released) override {
    Ward_Scene::tool_released(released);
    if (released.number == probe) hide_ring();
  }

  void tool_returned(Tool& returned) override {
    Ward_Scene::tool_returned(returned);
    if (returned.number == cotton) returned.in_hand->set_picture(dry_cotton);
  }

  // The wet cotton cleans a patch of the arm for the injection.

  void Tool2_Action() {
    if (!Contact_Dot->meets(Tool_Dirt_2)) return;
    // Fifty strokes of 5 take the patch from 0 to 250, and fifty steps of 2 make 100, so the two
    // numbers have to be changed together.
    make_progress(2);
    tool_sound.rub("DT_cotton_rub.mp3", 0.63);
    if (!rub_on(Tool_Dirt_2, 5, 250)) return;
    hand->Particle(Tool_Dirt_2_Pos, 0.1);
    dry_off();
    end_rubbing(tool(cotton));
  }

  // The cuff goes on the arm, and each squeeze of its bulb counts two.

  void Tool4_Action() {
    Sprite* placed = tool(pump).in_hand;
    if (!placed->contains(pump_point)) return;
    put_down(tool(pump), pump_point);
    placed->set_picture("BB_Use_Tool_4.png");
    Counter_Label->set_visible(true);
    pump_ready = true;
    bulb_guard.hold(1);
    hand->Particle({151.2, 197.41}, 0.1);
    hand->Blink(Bulb_Dot->position(), 0, 1);
    Exit_Tool(pump, 0);
  }

  void squeeze_bulb() {
    hand->HideHand();
    bulb_guard.hold(1);
    play_effect("DT_Air_Blow.mp3");
    const Action squeeze = animate({"BB_Use_Tool_4.png", "BB_Use_Tool_4_1.png"}, 0.1);
    tool(pump).in_hand->run(repeat(2, sequence(squeeze, [this] { change_text(); })));
  }

  // This runs twice in a squeeze, so the tenth count is the second run of the fifth squeeze and
  // none is left over after the reset. With three runs, ten would come on the first run of the
  // fourth squeeze, and the other two would count on from 0.
  void change_text() {
    count();
    Counter_Label->set_text(formatted("%d", Counter));
    play_effect("snd_ClockTick.mp3");
    if (Counter < pump_counts) return;
    pump_ready = false;
    Counter = 0;
    hand->Particle(Bulb_Dot->position());
    // This ends at (-388, 200.3), well beyond exit_x.
    tool(pump).in_hand->run(wait(0.5), slide(pump_point + Point{-700, 75}));
    Enter_Tool(cream, 2);
  }

  void count() { log_line("counter %d", ++Counter); }

  // Cream is spread on the tummy, and the scanner shows who is inside.

  void Tool5_Action() {
    if (!Contact_Dot->meets(Tool_Dirt_5)) return;
    // The patch gains 1 a stroke, so it takes 250 strokes, which add 97.5 to the bar.
    step_bar->add_percent(0.39);
    rub_tummy(tool(cream), Tool_Dirt_5);
  }

  void Tool6_Action() {
    if (!Contact_Dot->meets(Tool_Dirt_6)) return;
    rub_tummy(tool(scanner), Tool_Dirt_6);
    // Read after the stroke, so the scanner's picture comes up just as strongly as the patch
    // beneath it.
    Scanner_Image->set_opacity(Tool_Dirt_6->opacity());
  }

  // The strokes are counted for the log alone, yet the reset matters: with 250 left in Counter,
  // the first food would make it 251, and swallow would take all four as eaten.
  void rub_tummy(Tool& rubbing, Sprite* patch) {
    count();
    hand->HideArrow1();
    tool_sound.rub("BB_Cream.mp3", 1.06);
    if (!rub_on(patch, 1, 250)) return;
    hand->Particle(tummy, 0.1);
    Counter = 0;
    end_rubbing(rubbing);
  }

  void Scaner_Enter() {
    // Each pick-up of the scanner calls this, but the screen must slide in just once.
    if (scanner_in) return;
    scanner_in = true;
    Scanner->run(slide(Scanner_Pos));
  }

  void Scaner_Exit() {
    Scanner->run(slide(scanner_away, linear));
    // The cream stays on the tummy while the scanner is used, and both patches fade together here.
    for (Sprite* patch : {Tool_Dirt_5, Tool_Dirt_6}) patch->run(fade_out(0.3));
  }

  // Four things to eat, in any order.

  void hint_at_food() { hint_first_armed(apple, melon, target(apple)); }

  void Tool7_Action(Tool& food) {
    // The mouth spans x 142 to 222 and y 450 to 500, which takes in the hint's goal at (180, 460).
    if (!Contact_Dot->meets(Rect{142, 450, 80, 50})) return;
    complete(food);
    // Counted as it reaches the mouth; swallow looks at the count 1.5 s later, when the food has
    // shrunk away.
    count();
    Mouth->set_visible(true);
    play_effect("DT_Eat.mp3");
    hand->Particle(mouth_burst, 1.1);
    food.in_hand->run(place({180, 453}), scale_to(1, 0), wait(0.5), [this] { swallow(); });
  }

  void swallow() {
    Mouth->set_visible(false);
    if (Counter < food_count) return hint_at_food();
    Counter = 0;
    Exit_Tool(Current_Tool, 1);
    Enter_Tool(juice, 2);
  }

  // She drinks her juice, and the drip runs by itself.

  void Tool11_Action() {
    if (!Contact_Dot->meets(Rect{162, 462, 80, 50})) return;
    Tool& cup = tool(juice);
    complete(cup);
    Mouth->set_visible(true);
    hand->Particle(mouth_burst, 2.5);
    // This is the last picture of the drinking animation, so the cup on the tray matches the one
    // that glides home.
    cup.thumb->set_picture("BB_Use_Tool_11_4.png");
    // Four pictures of 0.5 s take 2 s and the sound 2.18 s; the cup goes home when both are over.
    const Action drink =
        together(animate(numbered("BB_Use_Tool_11_%d.png", 1, 4), 0.5), SoundAction::create("BP_Girl_Drink.mp3", 2.18));
    cup.in_hand->run(
        place({190, 404}), drink, wait(0.1), glide_home(cup), [this] { Mouth->set_visible(false); }, wait(0.1),
        [this] {
          Exit_Tool(juice, 1);
          drip->run(wait(1), move_to(0.5, drip_point), [this] { run_drip(); });
        });
  }

  // The drip empties in 10 s, and 26 sounds of 0.37 s last 9.62 s, so they stop just before it
  // does. The mask is called in at the start, so its step can be played while the drip still runs.
  void run_drip() {
    Drip_Timer->run(fill_to(10, 0), wait(0.1), [this] { drip->run(wait(1), move_to(0.5, drip_away)); });
    Drip_Timer->run(repeat(26, SoundAction::create("SFX_Bottle.mp3", 0.37)));
    Enter_Tool(mask, 2);
  }

  // With the mask on, an hour goes by behind the curtain.

  void Tool13_Action() {
    if (!Contact_Dot->meets(Rect{140, 450, 60, 50})) return;
    put_down(tool(mask));
    play_effect("BP_heart_beat.mp3");
    hand->Particle({194.4, 512}, 1);
    tool(mask).in_hand->run(place({103.2, 408.34}), wait(1), [this] {
      // Both calls in the callback happen at the same moment, but the curtain stays for another
      // 4.2 s: four times 0.8 s of hopping and 1 s of waiting. The baby and the new blanket are
      // thus in place before it goes.
      Watch_Layer->open_watch_layer([this] {
        close_watch_layer();
        show_baby();
      });
      Exit_Tool(mask, 1);
    });
  }

  void show_baby() {
    tool(mask).in_hand->run(wait(0.2), hide());
    Baby->set_visible(true);
    Blanket->set_picture("BB_Mom_Blanket_2.png");
    Blanket->set_position({435.6, 220.85});
  }

  void close_watch_layer() {
    const auto hop = [](double height) {
      // The move outlasts its sound, so a hop takes 0.4 s. One up and one down by 20 bring the
      // clock back to its height.
      return together(move_by(0.4, {0, height}), SoundAction::create("Entry_SFX.mp3", 0.26));
    };
    const auto reveal = [this] {
      Watch_Layer->shrink();
      hand->Particle({513.6, 286.65}, 0.3);
    };
    // The cry is an action of the baby's own, so the clock's sequence doesn't wait for its 3 times
    // 3.35 s and ends the level 1 s after it begins.
    const auto cry = [this] { Baby->run(repeat(3, SoundAction::create("NB_Baby_Cry.mp3", 3.35))); };
    Watch_Layer->Clock->run(repeat(4, sequence(hop(20), hop(-20))), wait(1), reveal, wait(0.2), cry, wait(1),
                            [this] { end_level(0, 0); });
  }

  Sprite* Mouth = nullptr;
  Sprite* Baby = nullptr;
  Sprite* Blanket = nullptr;
  Sprite* Tool_Dirt_2 = nullptr;
  Sprite* Tool_Dirt_5 = nullptr;
  Sprite* Tool_Dirt_6 = nullptr;
  Label* Counter_Label = nullptr;
  Sprite* Bulb_Dot = nullptr;
  Guard bulb_guard{*this};
  Sprite* Scanner = nullptr;
  Sprite* Scanner_Image = nullptr;
  Sprite* drip = nullptr;
  ProgressBar* Drip_Timer = nullptr;
  Clock_Overlay* Watch_Layer = nullptr;
  int Counter = 0;  // of the step at hand: the pump's counts, strokes, or things eaten
  bool pump_ready = false;
  bool scanner_in = false;
};

}  // namespace

ScenePtr create_Baby_Born_View() { return std::make_unique<Baby_Born_View>(); }

}  // namespace newborn
