// Level 8: the baby has a cold. It is washed, nursed back to health and weighed.
#include "newborn/frame/characters.h"
#include "newborn/frame/ward_scene.h"

namespace newborn {
namespace {

// The numbers follow the order of treatment, from the cotton that the constructor brings in to the
// scales that end the level.
enum { cotton = 1, towel, thermometer, cream, steamer, eye_drops, probe, injection, plaster, spoon, scales };

constexpr const char* folded_towel = "CV_Thumb_Tool_2.png";
constexpr const char* open_towel = "CV_Use_Tool_2.png";
// Named because Tool4_Action and tool_returned have to put this same picture back.
constexpr const char* idle_cream = "CV_Use_Tool_4.png";
constexpr Point above_finger{0, 110};
// The spoon and the scales have no picture for the hand, and their methods work on the thumb. The
// other tools that are handled below are moved through in_hand.
constexpr Tool_Plan tool_plans[] = {
    {cotton, "CV_Thumb_Tool_1.png", "CV_Use_Tool_1.png", {96, 109.07}, above_finger},
    {towel, folded_towel, open_towel, {44.4, 73.01}, above_finger, {0, -10}},
    {thermometer, "CV_Thumb_Tool_3.png", "CV_Use_Tool_3.png", {75.6, 69.41}, above_finger, {-65, 30}},
    {cream, "CV_Thumb_Tool_4.png", idle_cream, {106.8, 89.24}, above_finger, {-100, -80}},
    {steamer, "CV_Thumb_Tool_5.png", "CV_Use_Tool_5.png", {100, 90}, above_finger},
    {eye_drops, "CV_Thumb_Tool_6.png", "CV_Thumb_Tool_6.png", {94.8, 166.76}, above_finger, {0, 100}},
    probe_plan(probe, {153.6, 90.14}),
    injection_plan(injection, {94.8, 137}),
    {plaster, "CV_Thumb_Tool_11.png", "CV_Use_Tool_9.png", {72, 127.1}, {0, 50}},
    {spoon, "CV_Use_Tool_12.png", nullptr, {121.2, 69.41}, {0, 130}, {40, -15}},
    {scales, "CV_Thumb_Tool_13.png", nullptr, {100.8, 78.42}, {0, 130}},
};

// What the base class needs for the steps it shares with this level: dipping the towel, laying the
// probe and giving the injection. target also reads the hint points from it.
constexpr Ward ward{
    .tray_x = 80,
    .dipping = {towel, folded_towel, open_towel, {55.2, 140, 40, 10}, {105.6, 148.73}, {100, 250}, {100, 150}},
    .probe = probe,
    .ring = {464.4, 308.28},
    .injection = injection,
    .injection_home = {117.6, 72.11},
};

constexpr double exit_x = -500;
constexpr Point Tool_Dirt_1_Pos{398.4, 482.25};
// Like the other lists of spots, these are both the places where the sprites are put and, through
// target, the goals of the hints.
constexpr Point Tool_Dirt_2_Pos[] = {{498, 303.77}, {254.4, 396.62}, {402, 269.52}};
constexpr Point Tool_Dirt_4_Pos[] = {{373.2, 360.56}, {488.4, 420.06}, {568.8, 507.49},
                                     {576, 583.21},   {422.4, 530.03}, {489.6, 304.68}};
constexpr Point Tool_Dirt_5_Pos{411.6, 647.14};
constexpr Point Tool_Dirt_6_Pos[] = {{327.2, 571.01}, {494, 580.02}};
// One stand per eye, in the order of Tool_Dirt_6. For the first eye the bottle stands 327.2 -
// 216.8 = 110.4 to the left of the sore.
constexpr Point eye_drops_stands[] = {{216.8, 647.63}, {389.6, 651.23}};
constexpr Point Tool_Dirt_8_Pos{262.8, 321.8};
constexpr Point mouth{416.4, 443.49};
constexpr Point monitor_point{81.6, 164.06};
// Shares its height with monitor_point, so the monitor travels straight sideways.
constexpr Point monitor_away{exit_x, monitor_point.y};
constexpr Point plaster_point{266.4, 316.39};
constexpr Point syrup_point{315.6, 94.65};
constexpr Point scales_point{450, 164.96};

// The tools come one at a time, and each method passes on with hand_over when its work is
// complete. Rubbing tools work a little on every move until a spot is gone; the others need one
// hit and then play an animation. Dirt is tracked on the sprites themselves, by opacity where it
// is rubbed and by tag for the eyes, so no separate counters have to be kept in step.
class Care_View : public Ward_Scene {
 public:
  // Nothing here reads its shuffle, but making it moves on the shuffles of the levels after.
  Care_View()
      : Ward_Scene("Care_View", {.icon_spot = 2, .shuffled = 9}, {.exit_x = exit_x, .thumb_z = 3, .in_hand_z = 13},
                   ward) {
    add<Sprite>("CV_View.png", canvas_centre);
    auto* baby = add<Sitting_Baby>({}, {411.6, 449}, {.z = 2});
    baby->add<Sprite>("CV_Use_Tool_8.png", {284, 124.81});

    Dust_Fx = add_stopped(*this, "HS_Dust_Particle.plist", {45, 60}, {.z = 2});
    Tool_Dirt_1 = add<Sprite>("CV_Tool_Dirt_1_1.png", Tool_Dirt_1_Pos, {.z = 2});
    Tool_Dirt_8 = add<Sprite>("CV_Tool_Dirt_8_1.png", Tool_Dirt_8_Pos, {.z = 2});
    Tool_Dirt_2 = add_spots(*this, "CV_Tool_Dirt_2_%d.png", Tool_Dirt_2_Pos, {.z = 2});
    Tool_Dirt_4 = add_spots(*this, "CV_Tool_Dirt_4_1.png", Tool_Dirt_4_Pos, {.z = 2});
    Tool_Dirt_6 = add_spots(*this, "CV_Tool_Dirt_6_%d.png", Tool_Dirt_6_Pos, {.z = 2});
    Tool_Dirt_5 = add<Sprite>("CV_Tool_Dirt_5_1.png", Tool_Dirt_5_Pos, {.z = 2});

    // Has to come before the particles and the spoon below, which hang on sprites of these tools.
    add_tray(tool_plans);
    add_monitor(monitor_away, {.z = 2, .flipped = true}, {115, 148});
    add_bowl("CV_Bowl_Down.png", "CV_Bowl_Up.png", {142.8, 103.66}, {.visible = false});
    // The towel has two sets of drops because it is two sprites, one in the hand and one as the
    // thumb.
    Drops_Use_Fx = add_stopped(*tool(towel).in_hand, "CV_WaterDrops.plist", {55.5, 109.66}, {.z = 2});
    Drops_Thumb_Fx = add_stopped(*tool(towel).thumb, "CV_WaterDrops.plist", {55.5, 109.66}, {.z = 2});
    Steam_Fx = add_stopped(*tool(steamer).in_hand, "DT_Steam.plist", {76, 117}, {.z = -1});
    Drop_Fx = add_stopped(*tool(eye_drops).in_hand, "DT_Dettol_drop_part.plist", {56.99, 259.36}, {.z = 1});
    Drop_Fx->set_rotation(-120);  // straight down from the tilted bottle

    Sprite* empty_spoon = tool(spoon).thumb;
    empty_spoon->set_flipped(true);
    // The empty spoon is not to be taken; bottle_fill_spoon arms it once the syrup is in.
    empty_spoon->set_tag(used);
    // Anchored at the bottom edge, so that the syrup rises from there when it is scaled up.
    Syrup_Fill = empty_spoon->add<Sprite>("CV_Use_Tool_12_1.png", {136.9, 16.68},
                                          {.scale = 0, .anchor = Point{0.5, 0}, .flipped = true});
    // Kept at the parking place until the spoon arrives, so it cannot be tapped sooner.
    syrup = add<Sprite>("CV_Thumb_Tool_12.png", parked, {.z = 13});

    EyeBlink(baby->Eye_Blink);
    Enter_Tool(cotton, 1);
  }

  bool touch_began(const Touch& touch) override {
    pick_up_at(touch.at);
    if (syrup->tag() == armed && syrup->contains(touch.at)) bottle_fill_spoon();
    return true;
  }

 private:
  void EyeBlink(Sprite* eyelids) {
    // Builds the two callbacks for blinking. They run long after this method has returned, so
    // eyelids and closed are captured by value.
    const auto set_closed = [this, eyelids](bool closed) {
      return [=, this] {
        eyelids->set_visible(closed);
        // The sores are sprites of the scene and not of the eyes, so they have to be hidden by
        // hand while the lids are shut.
        for (Sprite* sore : Tool_Dirt_6) sore->set_visible(!closed);
      };
    };
    eyelids->run(blinking(set_closed(true), set_closed(false)));
  }

  void tool_arrived(int index) override {
    if (index == towel) Enter_bowl();
    if (index == probe) Monitor->run(move_to(0.3, monitor_point));
    if (index == spoon) syrup->set_position(syrup_point);
  }

  void Enter_bowl() {
    // The front does not take part in the scaling, so it appears when the back has reached full
    // size.
    Bowl_Back->run(scale_to(0.3, 1), [this] { Bowl_Front->set_visible(true); });
  }

  void Exit_Tool(int index, Seconds delay) override {
    Ward_Scene::Exit_Tool(index, delay);
    // The monitor leaves together with the probe, after the same delay.
    if (index == probe) Monitor->run(wait(delay), move_to(0.5, monitor_away));
  }

  // Where a tool is to go next; none when it has nothing left to do.
  std::optional<Point> target(int index) const {
    // Gives the place of the first spot that passes the test, or nothing when all are done. The
    // hints then move on from spot to spot without a count.
    const auto first = [](const Spots& spots, const Spot_Test& test) -> std::optional<Point> {
      if (const Sprite* spot = first_of(spots, test)) return spot->position();
      return {};
    };
    switch (index) {
      case cotton: return Tool_Dirt_1_Pos;
      // A dry towel is sent to the bowl first, and a wet one to the first smudge that is left.
      case towel: return Is_Dipped ? first(Tool_Dirt_2, is_dirty) : ward.dipping.hint_end;
      case cream: return first(Tool_Dirt_4, is_dirty);
      case steamer: return Tool_Dirt_5_Pos;
      case eye_drops: return first(Tool_Dirt_6, is_untagged);
      case probe: return ward.ring;
      case injection: return Tool_Dirt_8_Pos;
      case plaster: return plaster_point;
      case scales: return scales_point;
      // Left for the thermometer and the spoon, which both go to the mouth.
      default: return mouth;
    }
  }

  void show_hand_hint(int index) override {
    // The spoon cannot be moved until it is filled, so the hint points to the bottle that has to
    // be tapped.
    if (index == spoon) return hand->Blink(syrup_point);
    // Once dipped, the towel no longer rests in its slot, so the hint starts from another point.
    const Point from = index == towel && Is_Dipped ? Point{91.2, 235.27} : tool(index).slot;
    if (const auto to = target(index)) hand->OneWayMove(from, *to);
  }

  void show_arrow_hint() override {
    if (const auto at = target(Current_Tool)) hand->Arrow1Indi(*at);
  }

  void tool_picked(Tool& picked) override {
    Ward_Scene::tool_picked(picked);
    const int index = picked.number;
    // Set at every pick-up, so that the large dot of the cotton or the towel does not stay on for
    // the next tool.
    Contact_Dot->set_scale(index == cotton ? Scale{3, 5} : index == towel ? 2 : 1);
    if (index == cotton || index == plaster) picked.thumb->set_visible(true);  // one is taken from a box of them
    if (index == cotton || index == cream) step_bar->Enter_Progress_Bar();
    if (index == towel && Is_Dipped) show_afresh(Drops_Use_Fx);
    if (index == steamer) show_afresh(Steam_Fx);
  }

  void tool_moved(Tool& moved) override {
    switch (moved.number) {
      case cotton: return Tool1_Action();
      // The same movement has two meanings: it wets the towel until Is_Dipped is set, and washes
      // the baby from then on.
      case towel: return Is_Dipped ? Tool2_Action() : dip();
      case thermometer: return Tool3_Action();
      case cream: return Tool4_Action();
      case steamer: return Tool5_Action();
      case eye_drops: return Tool6_Action();
      case probe: return lay_probe({526.8, 61.38}, 3.2);
      case injection: return inject(Tool_Dirt_8, {405.6, 403.83});
      case plaster: return Tool9_Action();
      case spoon: return Tool10_Action();
      case scales: return Tool11_Action();
    }
  }

  void tool_released(Tool& released) override {
    Ward_Scene::tool_released(released);
    // Done for whichever tool is released; the dust and the drops belong to the towel.
    stop_dripping();
  }

  void tool_returned(Tool& returned) override {
    Ward_Scene::tool_returned(returned);
    if (returned.number == cream) returned.in_hand->set_picture(idle_cream);
    if (returned.number == steamer) put_out(Steam_Fx);
    if (returned.number == probe) hide_ring();
  }

  // One stroke on one of several patches.
  void rub_patch(Sprite* patch, int step) {
    count_stroke(0.26);
    // Logged before the wear, so the step is taken off here: at an opacity of 100 and a step of 5
    // it prints 95.
    log_line("Tool2_Dirt=%d", patch->opacity() - step);
    wear_away(patch, step, 5, 0.1);
  }

  // The cotton wipes the runny nose.

  void Tool1_Action() {
    if (!Contact_Dot->meets(Tool_Dirt_1)) return;
    Tool& pad = tool(cotton);
    count_stroke(0.39);
    tool_sound.rub("DT_cotton_rub.mp3", 0.63);
    // The result tells whether the nose is clean. Until then each move ends at the return below,
    // and the closing steps run once.
    const bool clean = rub_off(Tool_Dirt_1, 1, 2);
    if (Tool_Dirt_1->opacity() == 50) pad.in_hand->set_picture("CV_Use_Tool_1_1.png");
    if (!clean) return;
    hand->Particle(Tool_Dirt_1_Pos, 0.5);
    step_bar->Exit_Progress_Bar();
    complete_rubbing(pad, 0.1, [this] { hand_over(cotton, 1, 2); });
  }

  // The wet towel washes off three smudges.

  void tool_dipped() override { show_afresh(Drops_Thumb_Fx); }

  void Tool2_Action() {
    // Moved along on every move, even between smudges, so that the dust starts at the right place
    // when it is shown.
    Dust_Fx->set_position(Touch_Pos + Point{0, 100});
    Sprite* smudge = spot_under_dot(Tool_Dirt_2, is_dirty);
    if (!smudge) return;
    rub_patch(smudge, 2);
    // The dust is restarted when rub reports true, and not on every move, which would cut it off
    // again and again.
    if (tool_sound.rub("HS_towel_rub.mp3", 0.79)) show_afresh(Dust_Fx);
    if (first_of(Tool_Dirt_2, is_dirty)) return;
    stop_dripping();
    dry_off();
    end_rubbing(tool(towel));
    // Mirrors Enter_bowl: the front goes at once, at the moment the back begins to shrink.
    Bowl_Front->run(wait(0.2), hide());
    Bowl_Back->run(wait(0.2), scale_to(0.3, 0));
  }

  void stop_dripping() {
    for (Particles* particles : {Dust_Fx, Drops_Thumb_Fx, Drops_Use_Fx}) put_out(particles);
  }

  // The thermometer beeps three times.

  void Tool3_Action() {
    // A small area at the lips counts, and so does a finger that has reached the mouth.
    if (!Contact_Dot->meets(Rect{400, 410, 40, 20}) && !finger_reached(mouth)) return;
    Tool& held = tool(thermometer);
    complete(held);
    run(repeat(3, SoundAction::create("DT_wrong_item.mp3", 0.41)));
    held.in_hand->run(place({476, 408}), repeat(3, bounce(1.05)), wait(2), glide_home(held), [this] {
      hand_over(thermometer, 1, 2);
      hand->Particle({418.8, 410.14});
    });
  }

  // The cream soothes six spots.

  void Tool4_Action() {
    Sprite* spot = spot_under_dot(Tool_Dirt_4, is_dirty);
    if (!spot) return;
    rub_patch(spot, 5);
    tool_sound.rub("BB_Cream.mp3", 0.79);
    // Tested again after the stroke: the cream shows as long as this spot needs more, and the idle
    // picture returns when it is done.
    tool(cream).in_hand->set_picture(is_dirty(spot) ? "CV_Use_Tool_4_1.png" : idle_cream);
    if (!first_of(Tool_Dirt_4, is_dirty)) end_rubbing(tool(cream));
  }

  // The steam clears the hot forehead.

  void Tool5_Action() {
    if (!Contact_Dot->meets(Tool_Dirt_5)) return;
    Tool& held = tool(steamer);
    put_down(held);
    Tool_Dirt_5->run(fade_out(1));
    hand->Particle(Tool_Dirt_5_Pos, 2);
    const Action steam = together(move_to(0.2, {412, 656}), SoundAction::create("DT_steam machine.mp3", 1.97));
    held.in_hand->run(wait(0.1), steam, wait(2), glide_home(held), [this] {
      // The steam is shut off when the steamer is home again, before the next tool is called.
      put_out(Steam_Fx);
      hand_over(steamer, 1, 2);
    });
  }

  // Each eye gets five drops; the bottle goes home in between.

  void Tool6_Action() {
    // A hit counts for an eye that has had no drops yet, so the search passes over the treated
    // one.
    Sprite* eye = first_of(Tool_Dirt_6, [this](const Sprite* sore) {
      return is_untagged(sore) && (Contact_Dot->meets(sore) || finger_reached(sore->position()));
    });
    if (!eye) return;
    Tool& bottle = tool(eye_drops);
    put_down(bottle);
    // Tagged before the fade, which takes a second, so the same eye cannot be chosen again
    // meanwhile.
    eye->set_tag(used);
    eye->run(fade_out(1));
    hand->Particle(eye->position(), 3);

    const auto drip = [this] {
      show_afresh(Drop_Fx);
      Drop_Fx->run(repeat(5, SoundAction::create("PC_Drop.mp3", 0.36)));
    };
    // Cancels out with the rotation of Drop_Fx: 120 - 120 = 0, so the drops fall straight.
    bottle.in_hand->set_rotation(120);
    bottle.in_hand->set_position(eye_drops_stands[eye == Tool_Dirt_6.front() ? 0 : 1]);
    bottle.in_hand->run(wait(0.2), pulse(), drip, wait(3), rotate_to(0.2, 0), glide_home(bottle), [this] {
      // With one eye left, the bottle is armed again and target leads the hint to that eye. When
      // none is left, the next tool comes.
      if (!first_of(Tool_Dirt_6, is_untagged)) return hand_over(eye_drops, 1, 2);
      tool(eye_drops).thumb->set_tag(armed);
      show_hand_hint(eye_drops);
    });
  }

  // After the monitor and the injection, a plaster goes on the arm and stays there.

  void Tool9_Action() {
    if (!Contact_Dot->meets(Tool_Dirt_8)) return;
    complete(tool(plaster));
    play_effect("DT_Put_Sound.mp3");
    hand->Particle(plaster_point, 1);
    // There is no glide_home here, so the sprite for the hand is left on the arm.
    tool(plaster).in_hand->run(place(plaster_point), rotate_by(0.5, 360), [this] { hand_over(plaster, 0.5, 1); });
  }

  // A tap on the syrup fills the spoon, and the baby drinks it.

  void bottle_fill_spoon() {
    accept_tap();
    // A second tap during the filling finds this tag and is ignored.
    syrup->set_tag(used);
    const auto fill = [this] { Syrup_Fill->run(wait(0.8), scale_to(2.6, 1)); };
    // fill starts a run on another sprite and returns at once, so the spoon fills while the bottle
    // goes on with its pictures. The spoon is armed when the bottle is hidden.
    syrup->run(move_to(0.3, {87.6, 98.25}), fill, sound("FS_warer_fill.mp3"),
               animate(numbered("FS_Syrup_Bottle_%d.png", 1, 3), 0.8), hide(), [this] {
                 hand->Particle(tool(spoon).slot, 0.1);
                 hand->OneWayMove(tool(spoon).slot, {422.4, 441}, 0, 1);
                 tool(spoon).thumb->set_tag(armed);
               });
  }

  void Tool10_Action() {
    if (!Contact_Dot->meets(Rect{388, 400, 70, 50})) return;
    complete(tool(spoon));
    play_effect("FS_drink_syrup.mp3");
    tool(spoon).thumb->set_position({340, 441});
    hand->Particle({423.6, 408.34}, 1.1);
    // The spoon stays at the mouth until the syrup has shrunk away, 1.5 seconds in all, and then
    // goes home.
    Syrup_Fill->run(scale_to(1, 0), wait(0.5), [this] {
      tool(spoon).thumb->run(glide_home(tool(spoon)));
      hand_over(spoon, 1, 2);
    });
  }

  // The scales go under the baby.

  void Tool11_Action() {
    if (!tool(scales).thumb->contains(scales_point)) return;
    complete(tool(scales));
    tool(scales).thumb->set_visible(false);
    Exit_Tool(scales, 0);
    play_effect("DT_Put_Sound.mp3");
    // A new sprite stands in for the hidden thumb. At 1 it lies under the baby, which is at 2, and
    // it leaves after 1 + 2 seconds.
    add<Sprite>("CV_Use_Tool_13.png", scales_point, {.z = 1})
        ->run(wait(1), swap_picture("CV_Use_Tool_13_1.png"), wait(2), move_by(0.5, {-800, 0}));
    hand->Particle(scales_point, 3);
    end_level(8, 5);
  }

  // The number in the name is that of the tool which treats the spot: 1 the cotton, 2 the towel, 4
  // the cream, 5 the steamer, 6 the eye drops and 8 the injection.
  Sprite* Tool_Dirt_1 = nullptr;
  Sprite* Tool_Dirt_5 = nullptr;
  Sprite* Tool_Dirt_8 = nullptr;
  Spots Tool_Dirt_2, Tool_Dirt_4, Tool_Dirt_6;
  Particles* Dust_Fx = nullptr;
  Particles* Drops_Use_Fx = nullptr;
  Particles* Drops_Thumb_Fx = nullptr;
  Particles* Steam_Fx = nullptr;
  Particles* Drop_Fx = nullptr;
  Sprite* syrup = nullptr;
  Sprite* Syrup_Fill = nullptr;
};

}  // namespace

ScenePtr create_Care_View() { return std::make_unique<Care_View>(); }

}  // namespace newborn
