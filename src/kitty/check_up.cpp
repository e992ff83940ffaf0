// Activity 1, the mother cat's check-up: twelve steps in a fixed order, each with its own little show.
#include <algorithm>
#include <utility>

#include "kitty/frame/kitty_scene.h"

namespace kitty {
namespace {

// The values of `Phase` in which the scene waits for a touch. While a tool is held it is one more.
enum Waiting_For {
  stethoscope = 0,
  thermometer = 2,
  cuff = 4,
  cream = 6,
  // Rubbing and scanning are taps with nothing held, so the next value may follow directly. A
  // carried tool needs the gap: cream waits at 6 and is held at 7.
  rubbing = 8,
  scanner = 9,
  tape_across = 10,
  tape_along = 12,
  kitten_stethoscope = 14,
  mask = 16,
  drip = 18,
  cloth = 20,
  // No step has this value, so touches find nothing to do. It must not go to wait_for, which looks
  // up the step of the phase it is given.
  nothing = 50,
};

// Where things rest on the panel.
constexpr Point steth_icon_rest{432, 140.62};
constexpr Point stethoscope_rest{486, 263.21};
constexpr Point thermo_icon_rest{432, 111.77};
// A tool may rest elsewhere than its icon, since its picture has another shape and anchor.
constexpr Point thermometer_rest{412, 111.77};
constexpr Point cuff_rest{417.6, 119.89};
constexpr Point cream_rest{411.6, 119.89};
constexpr Point tape_rest{406.8, 108.17};
// Where the tape returns when it is let go too early; after a measurement it goes to tape_rest.
constexpr Point tape_let_go{411.6, 119.89};
constexpr Point mask_rest{360.8, 617.46};
constexpr Point bottle_rest{694.8, 348.85};
constexpr Point cloth_rest{396, 117.18};
// Tools start at this x and at the height of their rest, so that they slide in level.
constexpr double waiting_x = 1500;

// Serves twice: as the target of the drag and as the place where the stethoscope then stays.
constexpr Point mother_heart{562.8, 546.25};
constexpr Point kitten_heart{404.4, 455.21};
constexpr Point blanket_spot{411.6, 376.79};
constexpr Color green{0, 255, 0};

constexpr Point pointer_home{220.8, 113.58};
constexpr Point beside_mask{274.8, 587.72};
constexpr Point beside_bottle{607.2, 340.73};
constexpr Pace hint_pace{.out = 1, .back = 0.5};

struct Hint {
  // `travels` sets out from where the pointer happens to be, `travels_from_home` first puts it at
  // pointer_home, and `blinks` stays on the goal.
  enum Shape { travels, travels_from_home, blinks };
  Point goal;
  Shape shape = travels;
  Point back_to = pointer_home;
  Point afterwards = pointer_home;
};
constexpr Hint Indicator_method{{493.2, 550.76}};
constexpr Hint Indicator_Thermometer{{488.4, 633.69}};
constexpr Hint Indicator_Pressure{{558, 527.32}};
constexpr Hint Indicator_Cream{{273.6, 419.15}};
constexpr Hint Indicator_Cream_Hand{{376.8, 424.56}, Hint::blinks};
constexpr Hint Indicator_Scaner{{193.2, 558.87}, Hint::blinks};
constexpr Hint Indicator_Puppy_Width{{409.2, 357.86}, Hint::travels_from_home};
constexpr Hint Indicator_Puppy_Length{{259.2, 686.87}, Hint::travels_from_home};
constexpr Hint Indicator_Puppy_Stethoscope{{345.6, 448.9}};
// The pointer loops back to the mask, but afterwards moves beside the bottle, where the next hint
// sets out.
constexpr Hint Indicator_Oxygen{{519.6, 635.49}, Hint::travels, beside_mask, beside_bottle};
constexpr Hint Indicator_Injection{{494.4, 336.23}, Hint::travels, beside_bottle};
constexpr Hint Indicator_Cloth{{316.8, 424.56}};

constexpr Cue Tool_Come{"Tool_Come", "pop_up_open.mp3"};
constexpr Cue Tool_Go{"Tool_Go", "panel_come.mp3"};
constexpr Cue Cat_Repeat_Sound{"Cat_Repeat_Sound", "5.cat.mp3"};
constexpr Cue Heartbeat_Sound{"Heartbeat_Sound", "timer_heart_beat_loop.mp3"};
constexpr Cue Pressure_Machine_Sound{"Pressure_Machine_Sound", "bp_2.mp3"};
constexpr Cue Scaner_Sound{"Scaner_Sound", "machine_button.mp3"};
constexpr Cue Popup_Open_Sound{"Popup_Open_Sound", "pop_up_open.mp3"};

constexpr Rhythm each_second(int times) { return {.interval = 1, .delay = 0.1, .count = times}; }

// A heartbeat on a screen: a base picture and a trace that grows by one picture a second.
struct Trace {
  Sprite* base = nullptr;
  // Lie on top of each other and start hidden; shown in order and left visible, they make the
  // trace grow.
  std::vector<Sprite*> beats;
};

// A chain of steps, driven by Phase. wait_for opens a step, touched finds its row in `steps`, and
// pick_up puts the tool in the hand, or finish follows at once for a tap. touch_moved calls finish
// when the tool meets its target, while touch_ended before that sends it back and opens the same
// step again. finish runs the step's own method, which starts its show with timed actions and
// opens the next step itself.
class Kitty_Treatment : public Kitty_Scene {
 public:
  Kitty_Treatment() : Kitty_Scene("Kitty_Treatment", {670, 930}) {
    preload_effects({"machine_button.mp3", "perfect.mp3", "wonderful.mp3", "awesome.mp3", "fantastic.mp3"});
    preload_effects({"magic_wand.mp3", "great.mp3", "amazing.mp3", "welldone.mp3", "pop_up_open.mp3"});
    preload_effects({"panel_come.mp3", "timer_heart_beat_loop.mp3", "bp_2.mp3", "5.cat.mp3", "button_touch.mp3"});
    preload_effects({"rubbing_cream.mp3", "thermometer_progress_scale_0.mp3", "scale_up.mp3", "scale_down.mp3"});
    preload_effects({"breathing.mp3", "general_tools_back_to_place.mp3"});
    add_room();
    add_popup();
    add_tools();
    // Comes after add_popup and add_tools, because the rows copy sprite pointers that are null
    // until then, and before the first wait_for, which searches the rows.
    list_steps();
    add_top_bar();
    add_next_button(2);
    Step_Particle = add<Particles>("Dressup_Back_5.plist", canvas_centre, {.z = 200, .visible = false});
    Flash_Overlay = add<Sprite>("exit_popup_tranperent_bg.png", canvas_centre, {.z = 230, .opacity = 0});

    Steth_Icon->run(move_to(1, steth_icon_rest, back_out));
    Stethoscope->run(move_to(1, stethoscope_rest, back_out));
    wait_for(stethoscope, 1);
    cue(Tool_Come, 0.1);
    cue(Cat_Repeat_Sound, {.interval = 8});
  }

  void touch_moved(const Touch& touch) override {
    if (!held) return;
    // Tool and hit box move together. The thermometer's offset is (210, 0), so a finger at (366,
    // 629.18) brings its hit box to the middle of the target at (576, 629.18).
    held->tool->set_position(touch.at);
    if (held->hit) held->hit->set_position(touch.at + held->hit_offset);
    // finish clears `held`, so the rest of the same drag no longer moves the tool out of its
    // place.
    if ((held->hit ? held->hit : held->tool)->meets(held->target)) finish(*held);
  }

  void touch_ended(const Touch&) override {
    if (!held) return;
    // Takes the step and empties the hand at once. A finished step has already emptied it, so
    // lifting the finger then does nothing.
    const Step& step = *std::exchange(held, nullptr);
    play_effect("general_tools_back_to_place.mp3");
    // Mask, bottle and cloth are carried as they are and must stay visible. Other tools hide on
    // arrival, just as their icon comes back after the same 0.5 seconds.
    if (step.tool == step.icon) {
      step.tool->run(move_to(0.5, step.rest));
    } else {
      step.tool->run(move_to(0.5, step.rest), hide());
      show_icon(step.icon, 0.5);
    }
    // Sets Phase back from its held value, such as 3 to 2, so that the tool can be taken again.
    wait_for(step.phase, 1);
  }

 private:
  struct Step {
    Waiting_For phase;
    Hint hint;
    // Called by finish. It must open the next step with wait_for or set Phase to `nothing`;
    // otherwise the activity stands still.
    void (Kitty_Treatment::*play)();
    Sprite* icon;            // what is touched
    Sprite* tool = nullptr;  // what is carried; none for a tap
    Point rest{};
    Sprite* target = nullptr;
    Sprite* hit = nullptr;  // tested in place of the tool
    Point hit_offset{};
  };

  // Setting up.

  void add_room() {
    add<Sprite>("bg.png", canvas_centre);
    add<Sprite>("sonography_monitor.png", {238.8, 684.17});
    // Transparent until scan fades it in.
    Monitor_Kitty = add<Sprite>("monitor_kitty.png", {264, 682.37}, {.opacity = 0});
    add<Sprite>("sonography_monitor_screen.png", {237.6, 685.07});
    Heart_Beat = add_trace("heart_beat.png", {255.6, 664.34}, "heart_beat_animation_%d.png", {256.8, 662.54});

    add<Sprite>("chair_hand_back.png", {448.8, 389.41});
    add<Sprite>("chair_main.png", {470.4, 387.61});
    Mom_Kitty = add<Skeleton>({"mom_kitty.json", "mom_kitty.atlas"}, {231.6, 0});
    Mom_Kitty->set_time_scale(0.3);
    Mom_Kitty->play("cat_normal_smile");
    add<Sprite>("chair_hand_front.png", {466.8, 386.7});
    Green_Cloth = add<Sprite>("green_cloth.png", blanket_spot, {.visible = false});
    add<Sprite>("hand1.png", {567.6, 424.56});

    Glucose_Bottle = add<Sprite>("glucose_bottle.png", {1000, bottle_rest.y}, {.anchor = Point{0.2, 0.25}});
    add<Sprite>("panel15.png", {384, 87.44});
    Cloth_Icon = add<Sprite>("tool_6.png", {waiting_x, cloth_rest.y});
    Monitor_Kitty_End = add<Sprite>("monitor_kitty.png", {422.4, 437.18}, {.opacity = 0});
    Scaner_Monitor = add<Sprite>("scaner_with_monitor.png", {254.4, 554.37}, {.anchor = Point{0.8, 0.5}});
    // Cylinder and mask wait off to the left, unlike the other tools, and come in together after
    // the kitten's heartbeat.
    Oxygen_Cylinder = add<Sprite>("occigen_ceylinder.png", {-1020.4, 412.85});
    Oxygen_Mask = add<Sprite>("occigen_mask.png", {-1360.8, mask_rest.y}, {.anchor = Point{0.95, 0.5}});
    Scaner_Use = add<Sprite>("scaner_use.png", {343.2, 404.73}, {.anchor = Point{0.85, 0.2}, .visible = false});
  }

  void add_popup() {
    for (const char* picture :
         {"popup_dark_frame.png", "popup_sonography_monitor_01.png", "popup_sonography_monitor_02.png"}) {
      // Scaled to nothing until scan opens them. The kitten inside is not in this list, as it
      // fades in after the frame has grown and fades out before it shrinks.
      popup.push_back(add<Sprite>(picture, canvas_centre, {.scale = 0}));
    }
    Popup_Kitty = add<Sprite>("popup_kitty.png", {321.6, 470.54}, {.opacity = 0});
    Popup_Blink = add<Sprite>("popup_blink.png", {270, 526.42}, {.opacity = 0});
    // Blinks from the start; the zero opacity keeps it out of sight until scan.
    Popup_Blink->run(forever(blink(0.5, 1), wait(2), blink(0.5, 1)));
    Popup_Heart_Beat =
        add_trace("popup_heart_beat.png", {535.2, 628.28}, "popup_heart_beat_animation_%d.png", {535.2, 627.38});
    // Stays hidden while the popup is open, until the stethoscope is picked up for the kitten.
    Popup_Heart_Beat.base->set_visible(false);
    // Both readings share one spot at scale 0; pull_tape lets one of them grow and shrink again.
    Width_Label = add<Label>({"10", "arial.ttf", 100, green}, {544.8, 655.32}, {.scale = 0});
    Length_Label = add<Label>({"17", "arial.ttf", 100, green}, {544.8, 655.32}, {.scale = 0});
  }

  Trace add_trace(const char* base, Point base_at, const char* beats, Point beats_at) {
    Trace trace{add<Sprite>(base, base_at), {}};
    for (const auto& beat : numbered(beats, 1, 5))
      trace.beats.push_back(add<Sprite>(beat, beats_at, {.visible = false}));
    return trace;
  }

  void add_tools() {
    const auto icon = [this](const char* picture, Point rest) { return add<Sprite>(picture, {waiting_x, rest.y}); };
    // The anchor decides which point of the picture lies under the finger, since touch_moved sets
    // the tool's position to the touch.
    const auto in_hand = [this](const char* picture, Point rest, Point anchor) {
      return add<Sprite>(picture, {waiting_x, rest.y}, {.anchor = anchor, .visible = false});
    };
    Tape_Icon = icon("tool_5.png", tape_rest);
    Tape = in_hand("use_tape_animation_3.png", tape_rest, {0.1, 0.1});
    Steth_Icon = icon("tool_1.png", steth_icon_rest);
    Stethoscope = in_hand("use_tethoscope.png", stethoscope_rest, {0.8, 0.85});
    Thermo_Icon = icon("tool_2.png", thermo_icon_rest);
    Thermometer = in_hand("thermometer.png", thermometer_rest, {0.2, 0.5});
    Pressure_Icon = icon("tool_3.png", cuff_rest);
    Pressure_Cuff = in_hand("Pressure_1.png", cuff_rest, {0.4, 0.4});
    Pressure_Anim = add<Sprite>("blood_pressure_tester_animation_1.png", {613.2, 394.82}, {.visible = false});
    // Starts at one end of the sweep that take_pressure runs, from 80 to -80.
    Pressure_Needle = add<Sprite>("blood_pressure_tester_metre_kanto.png", {592.8, 368.68},
                                  {.anchor = Point{0.8, 0.65}, .rotation = 80, .visible = false});
    // Also the target of the cream step, so it has to be in place while still transparent.
    Cream_Spot = add<Sprite>("use_cream_animation_1.png", {414, 423.66}, {.opacity = 0});
    Cream_Icon = icon("tool_4.png", cream_rest);
    Cream_Tube = in_hand("use_cream.png", cream_rest, {0.5, 0.5});
    Rub_Hand = add<Sprite>("hand_1.png", {463.2, 416.45}, {.flipped = true, .visible = false});
    Pointer = add<Sprite>("pointer.png", pointer_home, {.flipped = true, .visible = false});
  }

  // The order of the rows does not set the order of the steps: rows are looked up by phase, and
  // the sequence lies in the wait_for calls of the step methods. A phase needs exactly one row.
  void list_steps() {
    using Self = Kitty_Treatment;
    // Unseen sprites that merely mark an area for touch_moved to test.
    const auto target = [this](Point at) { return add<Sprite>("Icon-40.png", at, {.scale = 2, .visible = false}); };
    // One hit box can serve several rows, because no more than one tool is held at a time. Rows
    // without it test the tool itself.
    auto* hit = add<Sprite>("Icon-40.png", parked, {.visible = false});
    // clang-format off
    steps = {
        {stethoscope, Indicator_method, &Self::listen_to_mother,
         Steth_Icon, Stethoscope, stethoscope_rest, target(mother_heart), hit},
        {thermometer, Indicator_Thermometer, &Self::take_temperature,
         Thermo_Icon, Thermometer, thermometer_rest, target({576, 629.18}), hit, {210, 0}},
        {cuff, Indicator_Pressure, &Self::take_pressure,
         Pressure_Icon, Pressure_Cuff, cuff_rest, target({626.4, 522.82}), hit, {37, 140}},
        {cream, Indicator_Cream, &Self::squeeze_cream,
         Cream_Icon, Cream_Tube, cream_rest, Cream_Spot, hit, {70, 60}},
        {rubbing, Indicator_Cream_Hand, &Self::rub_cream_in, Rub_Hand},
        {scanner, Indicator_Scaner, &Self::scan, Scaner_Monitor},
        {tape_across, Indicator_Puppy_Width, &Self::measure_width, Tape_Icon, Tape, tape_let_go, Popup_Kitty},
        {tape_along, Indicator_Puppy_Length, &Self::measure_length, Tape_Icon, Tape, tape_let_go, Popup_Kitty},
        {kitten_stethoscope, Indicator_Puppy_Stethoscope, &Self::listen_to_kitten,
         Steth_Icon, Stethoscope, stethoscope_rest, target(kitten_heart), hit},
        {mask, Indicator_Oxygen, &Self::give_oxygen, Oxygen_Mask, Oxygen_Mask, mask_rest, target({576, 630.99})},
        {drip, Indicator_Injection, &Self::hang_drip,
         Glucose_Bottle, Glucose_Bottle, bottle_rest, target({541.2, 349.75})},
        {cloth, Indicator_Cloth, &Self::tuck_in, Cloth_Icon, Cloth_Icon, cloth_rest, target({412.8, 424.56})},
    };
    // clang-format on
  }

  // From step to step.

  void touched(Point at) override {
    for (const Step& step : steps) {
      if (Phase != step.phase || !step.icon->contains(at)) continue;
      play_effect("button_touch.mp3");
      end_hint(step.hint, 0.01);
      step.tool ? pick_up(step) : finish(step);
    }
  }

  void pick_up(const Step& step) {
    held = &step;
    // The values in between, such as 1 or 11, match no row, so no other icon answers while a tool
    // is held.
    Phase = step.phase + 1;
    // It may still be on its way back, at the end of which it would turn into its icon.
    step.tool->stop_actions();
    // Otherwise the icon left over from an early release would appear while its tool is in the
    // hand.
    unschedule("show_icon");
    // Hide first, then show: for the mask, bottle and cloth both pointers name the same sprite,
    // which would vanish in the other order.
    step.icon->set_visible(false);
    step.tool->set_visible(true);
    // The kitten's turn uses the same stethoscope as the mother's, tilted, and its trace appears
    // as soon as the tool is taken.
    if (step.phase == kitten_stethoscope) {
      Popup_Heart_Beat.base->set_visible(true);
      Stethoscope->set_rotation(-30);
    }
  }

  void finish(const Step& step) {
    held = nullptr;
    // Has to come before the step's method, because listen_to_kitten takes back the "hint_end"
    // that is scheduled here.
    end_hint(step.hint, 0.1);
    (this->*step.play)();
  }

  void show_icon(Sprite* icon, Seconds delay) {
    // A single key for all icons, which lets pick_up call off the return without knowing who asked
    // for it.
    schedule_once("show_icon", delay, [=] { icon->set_visible(true); });
  }

  void wait_for(Waiting_For phase, Seconds hint_delay) {
    // The step is open from now on; the delay holds back the hint alone, so a quick child need not
    // wait for it.
    Phase = phase;
    const Hint hint = std::ranges::find(steps, phase, &Step::phase)->hint;
    // The pointer may still be moving from the last hint, which would mix with the new one.
    Pointer->stop_actions();
    hint_after(hint_delay, [=, this] { start_hint(hint); });
  }

  void start_hint(const Hint& hint) {
    if (hint.shape == Hint::blinks) {
      Pointer->run(place(hint.goal), forever(show(), wait(1), hide(), wait(1)));
    } else {
      if (hint.shape == Hint::travels_from_home) Pointer->set_position(pointer_home);
      Pointer->run(pointer_loop(hint.back_to, hint.goal, hint_pace));
    }
  }

  void end_hint(const Hint& hint, Seconds delay) {
    // Covers a hint that has not begun yet; the next line stops one that is running.
    cancel_hint();
    Pointer->stop_actions();
    schedule_once("hint_end", delay, [this, to = hint.afterwards] {
      Pointer->set_visible(false);  // not as an action, which a quick release would stop before it had begun
      Pointer->run(move_to(0.5, to));
    });
  }

  // What several steps show.

  void worry_for(Seconds time) {
    // The sad animation plays on track 1, so the tracks are cleared before it and again before the
    // smile returns.
    Mom_Kitty->clear_tracks();
    Mom_Kitty->reset_bones();
    Mom_Kitty->play("cat_sad_animation", {.track = 1});
    Mom_Kitty->run(wait(time), [this] {
      Mom_Kitty->clear_tracks();
      Mom_Kitty->reset_pose();
      Mom_Kitty->play("cat_normal_smile");
    });
  }

  void play_heartbeat(const Trace& trace) {
    // At 6 seconds, one second after the last beat appears, the trace shrinks and is moved away.
    // It is not set up again, so a trace can be played once.
    const Action vanish = sequence(wait(6), scale_to(0.5, 0, back_in), move_to(0.1, parked));
    Seconds delay = 0;
    // The delay is raised before its use: the five pictures appear at 1, 2, 3, 4 and 5 seconds.
    for (Sprite* beat : trace.beats) beat->run(together(sequence(wait(++delay), show()), vanish));
    trace.base->run(vanish);
    cue(Heartbeat_Sound, each_second(5));
  }

  void burst(Seconds delay) {
    // One particle node serves all bursts, so it is restarted after it is shown and hidden a
    // second later.
    Step_Particle->run(
        wait(delay), show(), [this] { Step_Particle->restart(); }, sound("magic_wand.mp3"), wait(1), hide());
  }

  // The tool goes back to the panel and leaves to the right as its icon.
  static void tool_away(Sprite* icon, Sprite* tool, Point rest, Seconds delay, double distance) {
    const Action leave = move_by(1, {distance, 0}, back_in);
    // The hidden tool makes the same move as its icon, so that both are off to the right when
    // tools_in brings them back, as the stethoscope is for the kitten.
    tool->run(wait(delay), show(), move_to(0.5, rest), hide(), leave);
    icon->run(wait(delay + 0.5), show(), leave);
  }

  void tools_in(Sprite* icon, Point icon_rest, Sprite* tool, Point tool_rest, Seconds delay) {
    // The tool slides along unseen, ready at its rest when the icon is touched. For the oxygen,
    // the cylinder takes the icon's part and both are visible.
    slide(icon, delay, 1, icon_rest, back_out);
    slide(tool, delay, 1, tool_rest, back_out);
    cue(Tool_Come, delay);
  }

  void praise(const char* file, Seconds delay) { run(wait(delay), sound(file)); }

  // The steps.

  void listen_to_mother() {
    Stethoscope->set_position(mother_heart);
    play_heartbeat(Heart_Beat);
    worry_for(6);
    burst(6);
    praise("welldone.mp3", 6);
    tool_away(Steth_Icon, Stethoscope, stethoscope_rest, 6, 1000);
    cue(Tool_Go, 6.5);
    // The times build on each other: the show lasts 6 seconds, the tool needs 0.5 to its rest and
    // 1 to leave, so the next one comes at 7.5, arrives at 8.5, and then its hint starts. A change
    // to one of them has to be carried through the rest.
    tools_in(Thermo_Icon, thermo_icon_rest, Thermometer, thermometer_rest, 7.5);
    wait_for(thermometer, 8.5);
  }

  void take_temperature() {
    Thermometer->set_position({368.4, 635.49});
    worry_for(6);
    play_effect("thermometer_progress_scale_0.mp3");
    praise("great.mp3", 6);
    tool_away(Thermo_Icon, Thermometer, thermometer_rest, 6, 1000);
    cue(Tool_Go, 6.5);
    burst(6);

    Thermo_Label = add<Label>({"1", "arial.ttf", 100, green}, {260.4, 676.06});
    // Counts up by one each tenth of a second until it is stopped after 5 seconds, so the reading
    // ends near 50. The label then needs 2 seconds to go, and is away before the cuff comes at
    // 7.5.
    schedule("Thermometer_Count", {.interval = 0.1},
             [this] { Thermo_Label->set_text(formatted("%d", ++Thermo_Value)); });
    schedule_once("Unschedule_Thermometer_Count", 5, [this] {
      unschedule("Thermometer_Count");
      Thermo_Label->run(scale_to(0.5, 1.2), scale_to(0.5, 1), scale_to(1, 0, back_in), move_to(1, parked));
    });

    tools_in(Pressure_Icon, cuff_rest, Pressure_Cuff, cuff_rest, 7.5);
    wait_for(cuff, 8.5);
  }

  void take_pressure() {
    // The animated picture takes the cuff's place; tool_away shows the cuff again after 4 seconds.
    Pressure_Cuff->set_visible(false);
    worry_for(4);
    Pressure_Anim->run(show(), repeat(4, animate(numbered("blood_pressure_tester_animation_%d.png", 1, 2), 0.5)),
                       sound("amazing.mp3"), hide());
    cue(Pressure_Machine_Sound, each_second(4));
    // Four turns of 40 degrees, a second each, fill the 4 seconds of the show.
    Pressure_Needle->run(show(), rotate_to(1, 40, back_out), rotate_to(1, 0, back_out), rotate_to(1, -40, back_out),
                         rotate_to(1, -80, back_out), hide());
    tool_away(Pressure_Icon, Pressure_Cuff, cuff_rest, 4, 1500);
    cue(Tool_Go, 4.5);
    burst(4);
    tools_in(Cream_Icon, cream_rest, Cream_Tube, cream_rest, 5.5);
    wait_for(cream, 6.5);
  }

  void squeeze_cream() {
    Cream_Tube->set_position({337.2, 351.55});
    Cream_Spot->run(fade_in(1));
    tool_away(Cream_Icon, Cream_Tube, cream_rest, 1, 1500);
    cue(Tool_Go, 2.5);
    // Appears when the cream has fully faded in, as the hint for rubbing begins.
    Rub_Hand->run(wait(1), show());
    wait_for(rubbing, 1);
  }

  void rub_cream_in() {
    play_effect("rubbing_cream.mp3");
    // Three strokes to the left and back take 3 seconds, which is the delay of the scanner's hint
    // below.
    Rub_Hand->run(repeat(3, sequence(move_by(0.5, {-100, 0}), move_by(0.5, {100, 0}))), hide(),
                  move_by(0.5, {200000, 0}));
    Cream_Spot->run(animate(numbered("use_cream_animation_%d.png", 2, 3), 1), sound("perfect.mp3"), fade_out(1));
    wait_for(scanner, 3);
  }

  void scan() {
    Scaner_Monitor->set_visible(false);
    Scaner_Use->set_visible(true);
    // Gone after 3 seconds, while the popup opens over the screen from 2.5 to 3.5.
    Monitor_Kitty->run(fade_in(2), wait(1), hide());
    cue(Scaner_Sound, each_second(2));
    for (Sprite* part : popup) part->run(wait(2.5), scale_to(1, 1, back_out));
    cue(Popup_Open_Sound, 2.5);
    for (Sprite* part : {Popup_Kitty, Popup_Blink}) part->run(wait(3.5), fade_in(1));
    tools_in(Tape_Icon, tape_rest, Tape, tape_rest, 4.5);
    wait_for(tape_across, 5.5);
  }

  // The tape's pictures count down as it is pulled out.
  void pull_tape(Point from, int last_picture, const char* word, const char* read_out_sound, Label* read_out) {
    Tape->stop_actions();
    Tape->set_position(from);
    // The range runs backwards: 3, 2 for the width and 3, 2, 1 for the length. At 0.5 seconds a
    // picture, the tape is back after 2.5 or 3 seconds, and the callers time their next actions by
    // that.
    Tape->run(animate(numbered("use_tape_animation_%d.png", 3, last_picture), 0.5), sound(word), wait(1),
              move_to(0.5, tape_rest), hide());
    play_effect(read_out_sound);
    read_out->run(wait(1), scale_to(1, 1, back_out), wait(1), scale_to(1, 0, back_in));
  }

  void measure_width() {
    pull_tape({387.6, 278.54}, 2, "welldone.mp3", "scale_up.mp3", Width_Label);
    show_icon(Tape_Icon, 2.5);
    // Once the tape is back and hidden, it is turned upright for the length and its picture
    // returns to number 3.
    schedule_once("Measurement_Small_Method", 2.5, [this] {
      Tape->set_rotation(90);
      Tape->run(animate(numbered("use_tape_animation_%d.png", 2, 3), 0.01));
    });
    wait_for(tape_along, 2.5);
  }

  void measure_length() {
    pull_tape({325.2, 704.9}, 1, "awesome.mp3", "scale_down.mp3", Length_Label);
    Tape_Icon->run(wait(3), show(), move_to(1, {waiting_x, 0}, back_in));
    cue(Tool_Go, 3);
    tools_in(Steth_Icon, steth_icon_rest, Stethoscope, stethoscope_rest, 4);
    wait_for(kitten_stethoscope, 5);
  }

  void listen_to_kitten() {
    Stethoscope->set_position(kitten_heart);
    play_heartbeat(Popup_Heart_Beat);
    burst(6);
    praise("fantastic.mp3", 6);
    tool_away(Steth_Icon, Stethoscope, stethoscope_rest, 6, 1000);
    cue(Tool_Go, 6.5);
    Scaner_Use->run(wait(6), hide());
    // Closes the popup from the inside out: kitten from 6.5 to 7.5, then the frame, which is
    // parked before the oxygen comes at 8.5.
    for (Sprite* part : {Popup_Kitty, Popup_Blink}) part->run(wait(6.5), fade_out(1));
    for (Sprite* part : popup) part->run(wait(7.5), scale_to(1, 0, back_in), move_to(0.1, parked));
    tools_in(Oxygen_Cylinder, {20.4, 412.85}, Oxygen_Mask, mask_rest, 8.5);
    // Also has to come before wait_for, whose hint starts from the pointer's position.
    unschedule("hint_end");  // the next hint sets out from the mask, not from the panel
    Pointer->set_position(beside_mask);
    wait_for(mask, 9.5);
  }

  void give_oxygen() {
    Oxygen_Mask->set_position({582, 617.46});
    // Goes on through the remaining steps until tuck_in stops the effects.
    loop_effect("breathing.mp3");
    Glucose_Bottle->run(sound("wonderful.mp3"), move_to(1, bottle_rest, back_out));
    cue(Tool_Come, 0.1);
    wait_for(drip, 1);
  }

  void hang_drip() {
    Glucose_Bottle->set_position({580.8, 364.17});
    Cloth_Icon->run(sound("great.mp3"), move_to(1, cloth_rest, back_out));
    cue(Tool_Come, 0.1);
    wait_for(cloth, 1);
  }

  void tuck_in() {
    Phase = nothing;
    Cloth_Icon->run(jump_to(1, blanket_spot, 80), hide());
    Green_Cloth->run(wait(1), show(), sound("welldone.mp3"));
    burst(1);

    // Fifteen fades of 0.2 seconds after a wait of 3 end at 6 seconds. The last value is 0, so the
    // overlay does not stay over the scene.
    std::vector<Action> flicker{wait(3)};
    for (const int opacity : {255, 225, 255, 200, 255, 255, 225, 255, 200, 255, 255, 225, 255, 200, 0}) {
      flicker.push_back(fade_to(0.2, opacity));
    }
    Flash_Overlay->run(sequence(flicker));
    Monitor_Kitty_End->run(wait(6.5), together(move_to(1, {274.8, 438.08}), fade_in(1)), [this] {
      Top_Next_Btn->set_visible(true);
      // Stops the breathing loop, and has to come before the cheer, which it would silence too.
      stop_all_effects();
      play_effect("cheer.mp3");
    });
  }

  // Filled once by list_steps and not changed after that, since `held` points into it.
  std::vector<Step> steps;
  const Step* held = nullptr;  // the step whose tool is in the hand
  // An int, because the values for a held tool have no name in Waiting_For.
  int Phase = stethoscope;
  // Matches the label's first text; the count is raised before it is shown, so 2 comes next.
  int Thermo_Value = 1;

  Skeleton* Mom_Kitty{};
  Trace Heart_Beat, Popup_Heart_Beat;
  std::vector<Sprite*> popup;  // its frame and its monitor
  Sprite *Monitor_Kitty{}, *Monitor_Kitty_End{}, *Popup_Kitty{}, *Popup_Blink{};
  Label *Thermo_Label{}, *Width_Label{}, *Length_Label{};
  Sprite *Steth_Icon{}, *Stethoscope{}, *Thermo_Icon{}, *Thermometer{};
  Sprite *Pressure_Icon{}, *Pressure_Cuff{}, *Pressure_Anim{}, *Pressure_Needle{};
  Sprite *Cream_Icon{}, *Cream_Tube{}, *Cream_Spot{}, *Rub_Hand{};
  Sprite *Scaner_Monitor{}, *Scaner_Use{}, *Tape_Icon{}, *Tape{};
  Sprite *Oxygen_Cylinder{}, *Oxygen_Mask{}, *Glucose_Bottle{}, *Cloth_Icon{}, *Green_Cloth{};
  Sprite *Pointer{}, *Flash_Overlay{};
  Particles* Step_Particle{};
};

}  // namespace

ScenePtr create_Kitty_Treatment() { return std::make_unique<Kitty_Treatment>(); }

}  // namespace kitty
