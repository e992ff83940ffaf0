// Level 2: the baby's room is tidied, cleaned from ceiling to floor, and then decorated for the party.
#include <algorithm>

#include "newborn/frame/tool_scene.h"

namespace newborn {
namespace {

// Runs a long chain of chores in which each finished step brings in the next, mostly through
// hand_over with the number of the tool that is done. Touches reach tool_picked, tool_moved and
// tool_released, which sort them by number range into trash, misplaced objects, decorations, table
// things, the bottle and the rubbing tools. The rubbing tools share one routine, rub, fed by a
// plan, spots and an effect for each tool in rubbings. Tags on the sprites hold the progress: what
// is armed can be taken, and a step ends when nothing armed, dirty or visible is left. The order
// of the numbers is therefore part of the logic.
enum {
  bin = 1,
  web_towel,
  brush,
  dust_towel,
  mop,
  bottle,
  sponge,
  dryer,
  lights,
  banner,
  moon,
  star,
  balloons,
  jug,
  cupcakes,
  gifts,
  // The loose things, which are carried like tools.
  first_trash = 100,
  portrait = 200,
  lamp,
  vase,
  toy
};

constexpr Point above_finger{0, 100};
constexpr Point loose_above_finger{0, 110};
constexpr Tool_Plan tool_plans[] = {
    {bin, "RC_Thumb_Tool_1.png", "RC_Use_Tool_1.png", {98.4, 203.72}},
    {web_towel, "RC_Thumb_Tool_2.png", "RC_Thumb_Tool_2.png", {416.4, 269.52}, {-65, 60}, {-30, 80}},
    {brush, "RC_Thumb_Tool_3.png", "RC_Thumb_Tool_3.png", {540, 138.17}, {0, 130}, {0, 60}},
    {dust_towel, "RC_Thumb_Tool_4.png", "RC_Thumb_Tool_4.png", {500, 138.17}, {0, 130}, {-40, 50}},
    {mop, "RC_Thumb_Tool_5.png", "RC_Thumb_Tool_5.png", {182.4, 466.03}, {0, 0}, {0, -110}},
    {bottle, "RC_Thumb_Tool_6.png", "RC_Thumb_Tool_6.png", {676.8, 398.42}, {0, 0}, {0, 100}},
    {sponge, "RC_Thumb_Tool_7.png", "RC_Thumb_Tool_7.png", {510.19, 164.27}, {0, 120}},
    {dryer, "RC_Thumb_Tool_8.png", "RC_Thumb_Tool_8.png", {112.8, 229.86}, {70, 0}, {100, -40}},
    {lights, "RC_Thumb_Tool_9.png", "RC_Thumb_Tool_9.png", {146.4, 227.16}, above_finger},
    {banner, "RC_Thumb_Tool_10.png", "RC_Thumb_Tool_10.png", {144, 219.94}, above_finger},
    {moon, "RC_Thumb_Tool_11.png", "RC_Use_Tool_11.png", {196.8, 228.96}, above_finger},
    {star, "RC_Thumb_Tool_12.png", "RC_Use_Tool_12.png", {109.2, 238.87}, above_finger},
    {balloons, "RC_Thumb_Tool_13.png", nullptr, {140, 238.87}},
    {jug, "RC_Thumb_Tool_14.png", "RC_Thumb_Tool_14.png", {140, 240}, above_finger},
    {cupcakes, "RC_Thumb_Tool_15.png", "RC_Thumb_Tool_15.png", {140, 260}, above_finger},
    {gifts, "RC_Thumb_Tool_16.png", "RC_Thumb_Tool_16.png", {140, 238.87}, above_finger},
};
constexpr double exit_x = -500;
constexpr Point tray_point{146.4, 220.85};
constexpr const char* used_towel = "RC_Thumb_Tool_4_1.png";

constexpr Point Trash_Home[] = {{711.6, 586.82}, {687.6, 438.08}, {436.8, 435.38}, {721.2, 374.99}, {559.2, 443.49},
                                {703.2, 247.89}, {175.2, 446.2},  {304.8, 283.94}, {603.6, 587.72}, {175.2, 364.17},
                                {292.8, 207.32}, {403.2, 54.08},  {325.2, 126.2},  {523.2, 64.9},   {336, 593.13},
                                {307.2, 672.45}, {600, 317.3}};
// The seventeen places give the numbers 100 to 116, which must stay below portrait at 200 for
// is_trash and is_object to keep apart.
constexpr int last_trash = first_trash + std::ssize(Trash_Home) - 1;
// A piece lies at 1, is carried at 10 above the room, and falls at 3.
constexpr int trash_z = 1, inside_bin_z = 3, lifted_z = 10;
constexpr Point Bin_Pos{98.4, 207.32};
constexpr Point bin_mouth{93.6, 276.73};
constexpr Rect bin_opening{12, 238, 160, 50};

struct Misplaced {
  Point home;
  double rotation;
  Point target;
};
// Indexed by number minus portrait, so the order must follow the enum. The portrait's home equals
// its target: it hangs in the right place and just has to be turned from 20 degrees to 0.
constexpr Misplaced misplaced_objects[] = {
    {{36, 807.66}, 20, {36, 807.66}},
    {{48, 597.63}, -90, {100.8, 638.2}},
    {{62.4, 362.37}, -90, {32.4, 571.49}},
    {{319.2, 446.2}, 0, {668.4, 607.55}},
};

constexpr Point cobweb_points[] = {{48, 983.44}, {675, 973.52}};
constexpr Point scribble_points[] = {{433.2, 833.8}};
constexpr Point dust_points[] = {{530.4, 969.92}, {708, 749.97}, {205.2, 806.76}};
constexpr Point mud_points[] = {{116.4, 203.72}, {572.4, 377.69}};
constexpr Point stain_points[] = {{366, 338.03}, {404.4, 251.49}, {82.8, 282.14}};
constexpr Point puddle_points[] = {{579.6, 379.49}, {504, 255.1}, {454.8, 166.76}, {260.4, 374.08}};
constexpr Point Pour_Pos[] = {{470.4, 387.61}, {507.6, 310.99}, {180, 345.24}};

// One row tells rub everything about a tool. A tool without a sound here, such as the dryer, makes
// none through rub; the dryer loops its own from start_rubbing.
struct Rub_Plan {
  int tool;
  const char* spot_picture;
  std::span<const Point> spot_points;
  double percent_a_stroke;
  const char* sound = nullptr;
  Seconds sound_length = 0;
  Point arrow_offset{};  // keeps the arrow on the screen at the highest spots
};
// From back to front: the mud hides a puddle.
constexpr Rub_Plan rub_plans[] = {
    {dryer, "RC_Tool_Dirt_8_%d.png", puddle_points, 0.19},
    {dust_towel, "RC_Tool_Dirt_4_%d.png", dust_points, 0.26, "HS_towel_rub.mp3", 0.79, {-10, -20}},
    {sponge, "RC_Tool_Dirt_6_%d.png", stain_points, 0.26, "RC_Cleaning Sponge.mp3", 0.7},
    {web_towel, "RC_Tool_Dirt_2_%d.png", cobweb_points, 0.39, "HS_towel_rub.mp3", 0.79, {0, -90}},
    {mop, "RC_Tool_Dirt_5_1.png", mud_points, 0.39, "RC_WaterClean.mp3", 3.37},
    {brush, "RC_Tool_Dirt_3_1.png", scribble_points, 0.78, "SC_color_paint.mp3", 0.65},
};

// The thing is caught in one place and hung in another: the moon has to meet an area that starts
// at a height of 718.42, and is then put at 792.34. The arrow points at the hanging point plus the
// offset.
struct Decoration {
  const char* hung_picture;
  Point point;
  Rect catch_area;
  Point arrow_offset{};
};
constexpr Decoration decorations[] = {
    {"RC_Use_Tool_9_1.png", {387.6, 1005.07}, {9.6, 992, 400, 20}, {0, -50}},
    {"RC_Use_Tool_10_1.png", {351.6, 932.96}, {351.6, 932.96, 100, 40}},
    {"RC_Use_Tool_11.png", {282, 792.34}, {249.6, 718.42, 50, 50}},
    {"RC_Use_Tool_12.png", {465, 792.34}, {428.4, 718.42, 50, 50}},
};
constexpr Point balloon_points[] = {{159.6, 786.93}, {553.2, 811.27}};
constexpr Point table_point{478.8, 308.28};
constexpr Point Table_Spot[] = {{357, 448}, {500, 469.63}, {652, 449.8}};

// These tests read ranges of the enum, so a new tool must be put inside the right group. The
// lookups below subtract the first number of their group and check nothing: cupcakes, 15, less
// jug, 14, gives table spot 1. Call them after the matching test.
bool is_trash(int index) { return index >= first_trash && index <= last_trash; }
bool is_object(int index) { return index >= portrait; }
bool is_decoration(int index) { return index >= lights && index <= star; }
bool is_for_table(int index) { return index >= jug && index <= gifts; }
bool is_towel(int index) { return index == web_towel || index == dust_towel; }
bool comes_on_tray(int index) { return index >= lights; }

const Misplaced& misplaced(int index) { return misplaced_objects[index - portrait]; }
const Decoration& decoration(int index) { return decorations[index - lights]; }
Point table_spot(int index) { return Table_Spot[index - jug]; }

class Room_Cleaning : public Tool_Scene {
 public:
  Room_Cleaning() : Tool_Scene("Room_Cleaning", {.icon_spot = 3, .buttons = Buttons::bottom}, {.exit_x = exit_x}) {
    add<Sprite>("RC_Bg.png", canvas_centre);
    Tray = add<Sprite>("RC_Tray.png", {-300, tray_point.y});
    add_tools(tool_plans);
    tool(bin).thumb->set_tag(used);  // it only takes the trash

    for (const Rub_Plan& plan : rub_plans) {
      // Each plan is entered before the add_effect calls below, which look the tool up with at and
      // would throw if it were not there. The pointer stays good because the plans are constants
      // of the file.
      rubbings[plan.tool] = {&plan, add_spots(*this, plan.spot_picture, plan.spot_points, {.z = 1})};
    }
    add_objects();
    add_trash();
    Balloon_Pic = add_spots(*this, "RC_Use_Tool_13_%d.png", balloon_points, {.z = 1, .visible = false});

    add_effect(web_towel, *this, "SC_Spider_Dirt.plist", {-30, 80});
    add_effect(brush, *this, "SC_brush_color.plist", {0, 70})->set_grouped(true);
    add_effect(dust_towel, *this, "HS_Dust_Particle.plist", {0, 70});
    add_effect(sponge, *this, "RC_bubblesSoap.plist", {0, 0});
    // This effect is a child of the dryer in hand and moves with it, so its offset is in the
    // dryer's own coordinates. The other effects belong to the scene and are moved by move_effect.
    add_effect(dryer, *tool(dryer).in_hand, "RC_dryer.plist", {200.7, 21.42});

    Table = add<Sprite>("RC_Table.png", {1500, table_point.y}, {.z = 1});
    add_step_bar(1);

    Enter_Tool(bin, 1);
  }

  bool touch_began(const Touch& touch) override {
    // The portrait, the lamp and the balloons are settled by the touch itself, so they are dealt
    // with before pick_up_at looks for something to carry. The balloons have no picture for the
    // hand at all.
    for (const int index : {portrait, lamp}) {
      if (can_pick(tool(index), touch.at)) tap_object(tool(index));
    }
    if (can_pick(tool(balloons), touch.at)) tap_balloons();
    pick_up_at(touch.at);
    return true;
  }

 private:
  struct Rubbing {
    const Rub_Plan* plan = nullptr;
    Spots spots;
    // Null for the mop, so whoever uses it has to test it first.
    Particles* effect = nullptr;
    Point effect_offset{};  // from the tool, or on it for an effect that is its child
  };

  void add_objects() {
    for (int index = portrait; index <= toy; ++index) {
      const Misplaced& object = misplaced(index);
      const std::string picture = formatted("RC_Set_Tool_%d.png", index - portrait + 1);
      // The objects are tagged used, which keeps them out of play while the trash and the cobwebs
      // are dealt with; arm_objects releases them later.
      auto* sprite = add<Sprite>(picture, object.home, {.z = 1, .rotation = object.rotation, .tag = used});
      add_loose_tool(index, sprite, loose_above_finger);
    }
  }

  void add_trash() {
    Trash = add_spots(*this, "RC_Tool_Dirt_1_%d.png", Trash_Home, {.z = trash_z});
    add_loose_tools(first_trash, Trash, loose_above_finger);
    for (Sprite* piece : Trash) lay_down(piece, trash_z);
  }

  Particles* add_effect(int index, Node& parent, const char* file, Point offset) {
    Rubbing& rubbing = rubbings.at(index);
    rubbing.effect = add_stopped(parent, file, offset, {.z = 2});
    rubbing.effect_offset = offset;
    return rubbing.effect;
  }

  void Enter_Tool(int index, Seconds delay) override {
    if (comes_on_tray(index)) Tray->run(wait(delay), move_to(0.5, tray_point));
    // The moon and the star share one turn. The call at the end brings in just the moon, so the
    // star is sent to its slot here with the same delay.
    if (index == moon) tool(star).thumb->run(wait(delay), move_to(0.5, tool(star).slot, back_in));
    if (index == bin) tool(bin).in_hand->run(wait(delay + 0.5), place(Bin_Pos));  // its front: trash falls behind it
    Tool_Scene::Enter_Tool(index, delay);
  }

  void Exit_Tool(int index, Seconds delay) override {
    if (comes_on_tray(index)) Tray->run(wait(delay), move_to(0.5, {exit_x, tray_point.y}));
    Tool_Scene::Exit_Tool(index, delay);
  }

  // Where a tool has to go next; nowhere once its work is done.
  std::optional<Point> next_target(int index) const {
    if (is_decoration(index)) return decoration(index).point;
    if (is_for_table(index)) return table_spot(index);
    // The bottle works on the sponge's stains and looks for those without a tag; the other tools
    // look for dirt. A number without a rub plan would make at throw, so show_hand_hint turns the
    // bin and the balloons away before asking.
    const Sprite* spot =
        index == bottle ? first_of(stains(), is_untagged) : first_of(rubbings.at(index).spots, is_dirty);
    if (!spot) return std::nullopt;
    return spot->position();
  }

  void show_hand_hint(int index) override {
    if (index == bin) return show_trash_hint();
    if (index == balloons) return hand->Blink(tool(balloons).slot);
    if (const auto target = next_target(index)) hand->OneWayMove(tool(index).slot, *target);
  }

  void show_arrow_hint() override {
    const int index = Current_Tool;
    if (is_object(index)) return;
    if (is_trash(index)) return hand->Arrow1Indi(bin_mouth);
    Point offset;
    if (is_decoration(index)) offset = decoration(index).arrow_offset;
    // For a cobweb at {48, 983.44} the offset {0, -90} puts the arrow at {48, 893.44}.
    if (rubbings.contains(index)) offset = rubbings.at(index).plan->arrow_offset;
    if (const auto target = next_target(index)) hand->Arrow1Indi(*target + offset);
  }

  void tool_picked(Tool& picked) override {
    if (picked.number >= first_trash) input_guard.lift();  // a loose thing may be taken again at once
    if (is_trash(picked.number)) lift(picked.thumb, lifted_z);
    if (rubbings.contains(picked.number)) start_rubbing(picked);
  }

  void tool_moved(Tool& moved) override {
    if (is_trash(moved.number)) return Tool1_Action(moved);
    if (is_object(moved.number)) return Move_Object_Action(moved);
    if (is_decoration(moved.number)) return hang(moved);
    if (is_for_table(moved.number)) return set_on_table(moved);
    if (moved.number == bottle) return Tool6_Action();
    // What gets this far must have a rub plan, as rub looks it up with at. A new kind of tool
    // needs its own branch above.
    rub(moved);
  }

  void tool_released(Tool& released) override {
    put_out_effect(released);
    // The towel may have been soiled while in hand, so its resting picture is made to match;
    // before that both are the same picture.
    if (released.number == dust_towel) released.thumb->set_picture(released.in_hand->picture());
  }

  void tool_returned(Tool& returned) override {
    if (is_trash(returned.number)) lay_down(returned.thumb, trash_z);
  }

  // The trash goes into the bin.

  void show_trash_hint() { hint_first_armed(first_trash, last_trash, bin_mouth); }

  void Tool1_Action(Tool& piece) {
    // A carried piece rides 110 above the finger. With the finger right on the bin's mouth at
    // 276.73 the piece is near 386.73, above the opening, so the finger is accepted as well.
    if (!piece.thumb->meets(bin_opening) && !finger_reached(bin_mouth)) return;
    drop_in(piece, {96, 286.65}, inside_bin_z, [this] { trash_landed(); });
    hand->Particle({96, 170}, 1);
  }

  void trash_landed() {
    show_trash_hint();
    // A second piece can be taken while the first still falls, so what counts is whether a piece
    // is visible, not whether one is armed. The bin stays until the last has landed.
    if (first_of(Trash, &Sprite::visible)) return;
    tool(bin).in_hand->set_visible(false);
    hand_over(bin, 0, 1);
  }

  // The towels, the brush, the mop, the sponge and the dryer each rub their own spots away.

  void start_rubbing(Tool& picked) {
    step_bar->Enter_Progress_Bar();
    if (picked.number == dust_towel) Contact_Dot->set_scale(3);  // and so it stays, for all later tools
    // The sponge is placed before move_effect runs, since the effect takes its position from the
    // picture in hand.
    if (picked.number == sponge) picked.in_hand->set_position(Touch_Pos + picked.finger_offset);
    if (picked.number == dryer) tool_sound.loop("CF_Hair_dryer.mp3");
    move_effect(picked);
    Particles* effect = rubbings.at(picked.number).effect;
    if (effect && !is_towel(picked.number)) show_afresh(effect);  // a towel raises dust only while it wipes
  }

  void move_effect(const Tool& moved) {
    const Rubbing& rubbing = rubbings.at(moved.number);
    if (!rubbing.effect || rubbing.effect->parent() != this) return;
    rubbing.effect->set_position(moved.in_hand->position() + rubbing.effect_offset);
  }

  void put_out_effect(const Tool& laid_down) {
    // This is called for whatever is let go, trash and decorations too, so a missing entry is
    // normal and find is used instead of at.
    const auto rubbing = rubbings.find(laid_down.number);
    if (rubbing != rubbings.end() && rubbing->second.effect) put_out(rubbing->second.effect);
  }

  // Runs on each move of a rubbing tool. The effect follows even between spots; the rest needs a
  // dirty spot under the dot. The step ends when wear_away reports a spot done and no other is
  // dirty.
  void rub(Tool& moved) {
    const Rubbing& rubbing = rubbings.at(moved.number);
    const Rub_Plan& plan = *rubbing.plan;
    move_effect(moved);
    Sprite* spot = spot_under_dot(rubbing.spots, is_dirty);
    if (!spot) return;
    count_stroke(plan.percent_a_stroke);
    const bool sounded = plan.sound && tool_sound.rub(plan.sound, plan.sound_length);
    if (sounded && is_towel(moved.number)) show_afresh(rubbing.effect);
    if (!wear_away(spot, 2, 3, 0.5)) return;
    if (moved.number == dust_towel) moved.in_hand->set_picture(used_towel);
    if (first_of(rubbing.spots, is_dirty)) return;
    put_out_effect(moved);
    // The number is copied into the callback because it runs later. The web towel does not hand
    // over: the misplaced objects come between it and the brush, and put_right brings the brush
    // in.
    complete_rubbing(moved, 1, [this, index = moved.number] {
      if (index == web_towel) return arm_objects();
      hand_over(index, 0, 1);
    });
  }

  // After the cobwebs, four things are put back in their places: two by a tap, two by carrying.

  void arm_objects() {
    for (int index = portrait; index <= toy; ++index) tool(index).thumb->set_tag(armed);
    show_move_obj_hint();
    Exit_Tool(web_towel, 0);
  }

  void show_move_obj_hint() {
    const Tool* next = first_armed(portrait, toy);
    if (!next) return;
    const Point target = misplaced(next->number).target;
    // Portrait and lamp, 200 and 201, are tapped and get an arrow; vase and toy are carried and
    // get a moving hand.
    next->number <= lamp ? hand->Arrow1Indi(target) : hand->OneWayMove(next->home, target);
  }

  void tap_object(Tool& object) {
    play_effect("tapbutton.mp3");
    hand->HideArrow1();
    put_right(object);
  }

  void Move_Object_Action(Tool& object) {
    if (!object.thumb->contains(misplaced(object.number).target)) return;
    // The toy is tipped to -10 first, so that the turn to 0 in put_right shows as a small swing.
    if (object.number == toy) object.thumb->set_rotation(-10);
    put_right(object);
  }

  void put_right(Tool& object) {
    const Point target = misplaced(object.number).target;
    // complete has to come before the hint and the test below, or this object would still be found
    // as the next one to put right.
    complete(object);
    object.thumb->run(together(rotate_to(0.2, 0), slide(target, linear, 0.2)));
    hand->Particle(target, 0.5);
    show_move_obj_hint();
    if (!first_armed(portrait, toy)) Enter_Tool(brush, 1);
  }

  // The bottle pours on each stain before the sponge comes for them, and goes home after each.

  const Spots& stains() const { return rubbings.at(sponge).spots; }

  void Tool6_Action() {
    Sprite* stain = spot_under_dot(stains(), is_untagged);
    if (!stain) return;
    Tool& poured = tool(bottle);
    // The bottle is out of play while it pours; pour_ended arms it again if a stain is left. The
    // used tag on the stain marks it as poured, and the sponge goes by dirt instead, so it still
    // finds it.
    complete(poured);
    stain->set_tag(used);
    tool_sound.rub("RC_pour_liquid.mp3", 2.6);
    hand->Particle(stain->position(), 1.3);
    // The stain's place in the list picks the pouring point, so Pour_Pos must keep the order of
    // stain_points: the stain at {404.4, 251.49} is second and gets {507.6, 310.99}. The search
    // cannot miss, as the stain came from this list.
    poured.in_hand->set_position(Pour_Pos[std::ranges::find(stains(), stain) - stains().begin()]);
    poured.in_hand->run(repeat(4, animate(numbered("RC_Use_Tool_6_%d.png", 1, 2), 0.3)), glide_home(poured),
                        [this] { pour_ended(); });
  }

  void pour_ended() {
    tool_sound.stop();
    if (!next_target(bottle)) return hand_over(bottle, 0, 1);
    show_hand_hint(bottle);
    tool(bottle).thumb->set_tag(armed);
    // The pouring frames were shown on the picture in hand, so the upright bottle is put back for
    // the next stain.
    tool(bottle).in_hand->set_picture("RC_Thumb_Tool_6.png");
  }

  // The decorations are hung; the moon and the star come together.

  void settle(Tool& thing, Point at) {
    put_down(thing, at);
    hand->Particle(at, 0.5);
  }

  void hang(Tool& thing) {
    const Decoration& hung = decoration(thing.number);
    if (!thing.in_hand->meets(hung.catch_area)) return;
    settle(thing, hung.point);
    thing.in_hand->set_picture(hung.hung_picture);
    if (thing.number == lights) thing.in_hand->run(forever(animate(numbered("RC_Use_Tool_9_%d.png", 1, 4), 0.2)));
    // Lights and banner hand over one by one. Moon and star can be hung in either order: the first
    // returns at the next test because the other is still armed, and the second sends the tray off
    // and calls the balloons by name.
    if (thing.number < moon) return hand_over(thing.number, 0.5, 1.5);
    if (first_armed(moon, star)) return;
    Exit_Tool(moon, 0.5);
    Enter_Tool(balloons, 1.5);
  }

  // The balloons are blown up in a scene of their own. The room's time stands still until that is over.

  void tap_balloons() {
    accept_tap(0.5);
    complete(tool(balloons));
    push_scene(create_Room_Ballon_Glow());
    hand_over(balloons, 0.5, 1.5);
    // This wait counts in the room's own time, so the bunches appear 0.1 seconds after play comes
    // back here. The table starts 0.5 later, at 0.6, ahead of the next tool at 1.5.
    run(wait(0.1), [this] { show_balloons(); });
  }

  void show_balloons() {
    for (Sprite* bunch : Balloon_Pic) bunch->set_visible(true);
    hand->Particle(balloon_points[0], 0.2);
    hand->Particle1(balloon_points[1], 0.2);
    Enter_Table();
  }

  // The table is laid.

  void Enter_Table() { Table->run(wait(0.5), slide(table_point, linear)); }

  void set_on_table(Tool& thing) {
    const Point spot = table_spot(thing.number);
    if (!thing.in_hand->contains(spot)) return;
    settle(thing, spot);
    // The gifts are the last tool in the row, so they close the level instead of handing over.
    if (thing.number != gifts) return hand_over(thing.number, 0.5, 1.5);
    Exit_Tool(gifts, 0.5);
    end_level(0);
  }

  Sprite* Tray = nullptr;
  Sprite* Table = nullptr;
  Spots Trash, Balloon_Pic;
  std::map<int, Rubbing> rubbings;  // by tool
};

}  // namespace

ScenePtr create_Room_Cleaning() { return std::make_unique<Room_Cleaning>(); }

}  // namespace newborn
