// Level 6: tidy the doctor's room, then find the things for his kit, some of them behind doors and in drawers.
#include <algorithm>

#include "newborn/frame/packing_scene.h"

namespace newborn {
namespace {

// Numbers 1 to 6 are the cleaning tools and the kit; rubbish starts at 11, which leaves a gap so
// that is_trash() can tell its pieces apart by range.
enum { spray = 1, bin, mop, towel, duster, kit, first_trash = 11 };

constexpr Point above_finger{0, 110};
constexpr Tool_Plan tool_plans[] = {
    {spray, "DK_Thumb_Tool_1.png", "DK_Thumb_Tool_1.png", {393.6, 104.56}, above_finger, {60, 50}},
    {bin, "RC_Thumb_Tool_1.png", "RC_Use_Tool_1.png", {367.2, 109.97}},  // the second picture is its front
    {mop, "RC_Thumb_Tool_5.png", "RC_Thumb_Tool_5.png", {362.4, 393.92}, {0, 0}, {0, -110}},
    {towel, "PC_Thumb_Tool_2.png", "PC_Thumb_Tool_2.png", {680.4, 252.39}, {0, 130}},
    {duster, "RC_Thumb_Tool_2.png", "RC_Thumb_Tool_2.png", {433.2, 158.65}, {-65, 60}, {-30, 80}},
    {kit, "BP_Thumb_Tool_7.png", nullptr, {443, 246.08}},
};

// Each position table runs parallel to the sprites made from it. Hints and bursts for the bees
// read this table, since the sprites drift about and their current position is a moving target.
constexpr Point Bee_Pos[] = {{496.8, 522.82}, {438, 431.77}, {638.4, 430.87}, {606, 328.11}};
constexpr Point Trash_Pos[] = {{519.6, 325.41}, {451.2, 317.3},  {704.4, 360.56}, {372, 274.93}, {336, 359.66},
                               {710.4, 244.28}, {535.2, 234.37}, {601.2, 287.55}, {174, 383.1}};
constexpr Point Dirt_Spot_Pos[] = {{321.6, 130.7}, {535.2, 152.34}, {451.2, 58.59}};
constexpr Point Dust_Patch_Pos{517.2, 708.51};
constexpr Point Cobweb_Pos{81, 917.63};
constexpr Point Clutter_Pos[] = {{619.2, 549.86}, {333.6, 587.72}, {219.6, 917.63}, {76.8, 583.21}, {160.8, 205}};

constexpr Point Bin_Front_Pos{367.2, 111.77};
constexpr Point bin_mouth{364, 178};
constexpr Point bin_hint_end{364.8, 183.89};
constexpr Rect bin_zone{300, 81, 160, 100};
constexpr int trash_z = 11;
// Lies between thumb_z (20) and in_hand_z (30), so a dropped piece passes behind the front of the
// bin, which is the bin's in-hand picture.
constexpr int inside_bin_z = 25;
constexpr int lifted_z = 100;

// The furniture, in the order in which it is offered a touch.
enum Piece { lamp, left_door, right_door, low_drawer, middle_drawer, top_drawer, piece_count, nothing };
// The lamp and the top drawer have no hint point, because item_covers names neither and so no hint
// is asked of them.
struct Piece_Plan {
  const char* picture;
  Point home;
  int z;
  Point hint{};  // where the hand blinks when it hides the wanted item
  Point pulled_out{};
  // Where Drawer_Inside goes while this drawer is out.
  Point inside{};
};
// The rows follow the order of Piece, as both this table and the Furniture sprites are indexed by
// it.
constexpr Piece_Plan furniture_plans[piece_count] = {
    {"DK_Bg_Obj_1.png", {429.6, 928.45}, 5},
    {"DK_Bg_Obj_2.png", {273.6, 630.99}, 6, {282, 629.18}},
    {"DK_Bg_Obj_3.png", {368.4, 630.08}, 7, {363.6, 626.48}},
    {"DK_Bg_Obj_4.png", {666, 429.07}, 6, {668.4, 415.55}, {667.2, 402.93}, {667.2, 402.93}},
    {"DK_Bg_Obj_4.png", {666, 497.58}, 6, {669.6, 486.76}, {666, 473.24}, {667.2, 472.34}},
    {"DK_Bg_Obj_4.png", {666, 560.68}, 6, {}, {664.8, 536.34}, {666, 536.34}},
};
constexpr Seconds door_time = 0.3;

// Kit_Item_Pos, Kit_Slot_Pos and item_covers have eight entries each and belong together by index:
// wanted item n uses entry n - 1. A new item needs a row in all three.
constexpr Point Kit_Item_Pos[] = {{633.6, 494.87}, {660, 423.66},   {358.8, 515.61}, {366, 735.55},
                                  {80.4, 685.07},  {199.2, 232.56}, {114, 341.63},   {268.8, 633.69}};
constexpr Point Kit_Slot_Pos[] = {{403.2, 189.3},  {484.8, 241.58}, {451.2, 174.87}, {531.6, 216.34},
                                  {499.2, 202.82}, {441.6, 220.85}, {546, 216.34},   {475.2, 183.89}};
// Item 1 lies in the middle drawer, item 8 behind the left door; items 5, 6 and 7 lie in the open.
constexpr Piece item_covers[] = {middle_drawer, low_drawer, right_door, right_door,
                                 nothing,       nothing,    nothing,    left_door};
// An item_z of 5 puts the items under the doors and drawers (6 and 7) but over the drawer's inside
// (4), which is what hides them until the furniture is moved.
constexpr Packing_Plan packing{.picture = "DK_Tool_Dirt_7_%d.png",
                               .homes = Kit_Item_Pos,
                               .item_z = 5,
                               .carried_z = lifted_z,
                               .finger_offset = above_finger,
                               .bubble_tip = {423.6, 285.75},
                               .bubble_z = 99};
constexpr Point kit_mouth{466.8, 197.41};
constexpr Rect kit_zone{325.6, 98.31, 280, 200};

// With nine positions this is 11 + 9 - 1 = 19, so a new entry in Trash_Pos widens the range by
// itself.
constexpr int last_trash = first_trash + std::ssize(Trash_Pos) - 1;
bool is_trash(int number) { return number >= first_trash && number <= last_trash; }

class DoctorKit_View : public Packing_Scene {
 public:
  DoctorKit_View()
      : Packing_Scene("DoctorKit_View", {.icon_spot = 3, .buttons = Buttons::bottom, .hint_z = 1000},
                      {.exit_x = -500, .thumb_z = 20, .in_hand_z = 30}, packing) {
    Bg_Back = add<Sprite>("DK_Bg_Back.png", canvas_centre);
    add<Sprite>("DK_Bg.png", canvas_centre);

    add_tools(tool_plans);
    // A child of the spray in the hand, so it travels along. The two dust effects belong to the
    // scene and are moved to the contact dot by their actions.
    Spray_Particle = add_stopped(*tool(spray).in_hand, "DK_CleaningSpray.plist", {79.8, 132.77}, {.z = 2});
    Dust_Particle = add_stopped(*this, "HS_Dust_Particle.plist", {45, 60}, {.z = 2});
    Cobweb_Particle = add_stopped(*this, "SC_Spider_Dirt.plist", {45, 60}, {.z = 2});

    Dust_Patch = add<Sprite>("DK_Tool_Dirt_4_1.png", Dust_Patch_Pos, {.z = 1});
    Cobweb = add<Sprite>("DK_Tool_Dirt_5_1.png", Cobweb_Pos, {.z = 1});
    Dirt_Spot = add_spots(*this, "DK_Tool_Dirt_3_%d.png", Dirt_Spot_Pos, {.z = 1});
    add_items_and_bubble();
    add_furniture();
    // Tagged used so that taps pass it by until the cobweb is gone; Tool5_Action() arms it.
    Clutter = add_spots(*this, "DK_Tool_Dirt_6_%d.png", Clutter_Pos, {.z = 10, .tag = used});
    add_trash();
    add_bees();
    add_step_bar(20);

    Enter_Tool(spray, 1);
  }

  bool touch_began(const Touch& touch) override {
    // While something is carried, a further touch changes nothing.
    if (carried()) return true;
    if (take_tap(tool(kit), touch.at)) {
      // Opening comes before the search because it puts out the first request, and the search
      // below asks for the wanted item.
      open_kit();
      search_at(touch.at, kit);  // the same touch may open the drawer or take the item that comes after the kit
    } else if (kit_is_open()) {
      search_at(touch.at);
    } else {
      tidy_at(touch.at);
    }
    return true;
  }

 private:
  void add_furniture() {
    // One picture serves all three drawers, which works because pull_out() shuts the open drawer
    // before it opens another.
    Drawer_Inside = add<Sprite>("DK_Bg_Obj_4_2.png", parked, {.z = 4});
    for (const Piece_Plan& plan : furniture_plans)
      Furniture.push_back(add<Sprite>(plan.picture, plan.home, {.z = plan.z}));
    // The first tap lights it, and nothing here puts it out again.
    Furniture[lamp]->set_visible(false);
  }

  void add_trash() {
    // The pieces start as used and become pickable when the last bee has gone.
    Trash = add_spots(*this, "DK_Tool_Dirt_2_%d.png", Trash_Pos, {.z = trash_z, .tag = used});
    add_loose_tools(first_trash, Trash, above_finger);
    for (Sprite* piece : Trash) lay_down(piece, trash_z);
  }

  void add_bees() {
    Bee = add_spots(*this, "DK_Tool_Dirt_1_1.png", Bee_Pos, {.z = 12});
    // Bees 0 and 2 set off upwards, 1 and 3 to the right, so neighbours don't move in step.
    for (std::size_t i = 0; i < Bee.size(); ++i) Bee_Animation(Bee[i], i % 2 == 0 ? Drift::up : Drift::right);
    // The id is kept because ending the loop takes two steps: the action is stopped so that it
    // starts no further round, and the sound itself is stopped through Buzz_Id.
    Bg_Back->run(forever(SoundAction::create("HS_Fly_Bee.mp3", 6.61, &Buzz_Id)));
  }

  static void Bee_Animation(Sprite* bee, Drift first) {
    // A random frame time for each bee keeps their wings from beating together.
    bee->run(forever(animate(numbered("DK_Tool_Dirt_1_%d.png", 1, 2), random_real(0.2, 0.3))));
    bee->run(drifting(first, bee->position()));
  }

  // Touches and hints.

  void tidy_at(Point at) {
    for (int number = first_trash; is_trash(number); ++number) {
      if (try_pick(tool(number), at, 0)) return;
    }
    for (const int number : {spray, mop, towel, duster}) {
      if (try_pick(tool(number), at)) return;
    }
    // Tapping clutter has to wait for the guard that clear_away() sets, so a quick second tap
    // doesn't sweep off two pieces.
    if (!input_guard.idle()) return;
    for (Sprite* piece : Clutter) {
      if (is_untagged(piece) && piece->contains(at)) return clear_away(piece);
    }
  }

  // For the bin this does more than hint: it also sets the bin's front in place, in front of which
  // the rubbish would otherwise be seen to fall.
  void show_hand_hint(int index) override {
    if (index == bin) {
      tool(bin).in_hand->set_position(Bin_Front_Pos);
      hint_trash();
    } else if (index == kit) {
      hand->Blink(tool(kit).slot);
    } else {
      // Needs a target. For the spray and the mop there is one just as long as a bee or spot is
      // still dirty.
      hand->OneWayMove(tool(index).slot, *next_target(index));
    }
  }

  void show_arrow_hint() override {
    // Tool1_Action() calls this after the last bee too; then there is no target and no new arrow.
    if (const auto target = next_target(Current_Tool)) hand->Arrow1Indi(*target);
  }

  // The rubbish is tested by range first, as its numbers have no case below. Whatever is left
  // over, such as a kit item, is led to the kit.
  std::optional<Point> next_target(int number) const {
    if (is_trash(number)) return bin_mouth;
    switch (number) {
      case spray: return home_of_first_dirty(Bee, Bee_Pos);
      case mop: return home_of_first_dirty(Dirt_Spot, Dirt_Spot_Pos);
      case towel: return Dust_Patch_Pos;
      case duster: return Cobweb_Pos;
      default: return kit_mouth;
    }
  }

  // Gives the home, not the present position. With bee 0 gone and bee 1 left, the result is
  // homes[1], (438, 431.77).
  static std::optional<Point> home_of_first_dirty(const Spots& spots, std::span<const Point> homes) {
    for (std::size_t i = 0; i < spots.size(); ++i) {
      if (is_dirty(spots[i])) return homes[i];
    }
    return std::nullopt;
  }

  void tool_picked(Tool& picked) override {
    if (is_item(picked.number)) return Packing_Scene::tool_picked(picked);
    if (is_trash(picked.number)) return lift(picked.thumb, lifted_z);
    step_bar->Enter_Progress_Bar();
    if (picked.number == spray) start_spraying();
  }

  void tool_moved(Tool& moved) override {
    if (is_trash(moved.number)) return Tool2_Action(moved);
    switch (moved.number) {
      case spray: return Tool1_Action();
      case mop: return Tool3_Action();
      case towel: return Tool4_Action();
      case duster: return Tool5_Action();
      default: return Tool7_Action(moved);
    }
  }

  void tool_released(Tool&) override {
    put_out(Spray_Particle);
    put_out(Dust_Particle);
  }

  // Undoes the lift of tool_picked(), so a piece that missed the bin lies at its old depth again.
  void tool_returned(Tool& returned) override {
    if (!is_trash(returned.number)) return Packing_Scene::tool_returned(returned);
    lay_down(returned.thumb, trash_z);
  }

  // The spray shoos the bees away.

  void start_spraying() {
    // Three times as wide, to match the spread of the spray. The dot is shared by the tools, so
    // Tool1_Action() sets it back to 1 before the next one is used.
    Contact_Dot->set_scale({3, 1});
    show_afresh(Spray_Particle);
    tool_sound.loop("PC_Spray.mp3");
  }

  // Runs on each move of the spray. One bee at a time is worn down, and the steps after the search
  // for a dirty bee run once, when none is left.
  void Tool1_Action() {
    Sprite* bee = spot_under_dot(Bee, is_dirty);
    if (!bee) return;
    count_stroke(0.5);
    if (!rub_off(bee, 5, 5)) return;
    // The index of the sprite in Bee finds its home, so the burst appears there even if the bee
    // has drifted.
    hand->Particle(Bee_Pos[std::ranges::find(Bee, bee) - Bee.begin()], 0.1);
    show_arrow_hint();
    if (first_of(Bee, is_dirty)) return;
    Bg_Back->stop_actions();
    stop_effect(Buzz_Id);  // stopping its action leaves the buzz playing
    Contact_Dot->set_scale(1);
    put_out(Spray_Particle);
    complete_rubbing(tool(spray), 0.1, [this] {
      hand_over(spray, 0, 1);
      // Armed in the callback, so no rubbish can be picked while the spray is still finishing.
      for (Sprite* piece : Trash) piece->set_tag(armed);
    });
  }

  // The rubbish goes into the bin.

  void hint_trash() { hint_first_armed(first_trash, last_trash, bin_hint_end); }

  void Tool2_Action(Tool& piece) {
    // The piece is held 110 above the finger. A finger that follows the hand to its end at y
    // 183.89 holds the piece near y 294, which may miss the zone, so reaching that end counts as
    // well.
    if (!piece.thumb->meets(bin_zone) && !finger_reached(bin_hint_end)) return;
    drop_in(piece, bin_mouth, inside_bin_z, [this] {
      hint_trash();
      // Pieces in the bin are no longer untagged, so the bin's front is hidden and the next tool
      // comes when the last one has landed.
      if (first_of(Trash, is_untagged)) return;
      tool(bin).in_hand->set_visible(false);
      hand_over(bin, 0, 1);
    });
    hand->Particle({373.2, 64.9}, 1);
  }

  // The mop washes the floor.

  void Tool3_Action() {
    Sprite* spot = spot_under_dot(Dirt_Spot, is_dirty);
    if (!spot) return;
    count_stroke(0.26);
    tool_sound.rub("RC_WaterClean.mp3", 3.37);
    if (!wear_away(spot, 2, 3, 0.5)) return;
    if (!first_of(Dirt_Spot, is_dirty)) complete_rubbing(tool(mop), 1);
  }

  // The towel wipes the window, and the duster takes down the cobweb.

  // True when the dirt is gone.
  bool wipe(Sprite* dirt, Particles* dust, Seconds burst_delay) {
    if (!Contact_Dot->meets(dirt)) return false;
    count_stroke(0.39);
    // The dust restarts when rub() reports true, not on every move, which would keep cutting it
    // off at its beginning.
    if (tool_sound.rub("HS_towel_rub.mp3", 0.79)) show_afresh(dust);
    if (!rub_off(dirt, 1, 3)) return false;
    put_out(dust);
    hand->Particle(dirt->position(), burst_delay);
    return true;
  }

  void Tool4_Action() {
    // Moved before the contact test, so that dust started by wipe() in the same call appears under
    // the towel, 30 above the dot.
    Dust_Particle->set_position(Contact_Dot->position() + Point{0, 30});
    if (!wipe(Dust_Patch, Dust_Particle, 0)) return;
    complete_rubbing(tool(towel), 1);
  }

  void Tool5_Action() {
    Cobweb_Particle->set_position(Contact_Dot->position());
    if (!wipe(Cobweb, Cobweb_Particle, 0.5)) return;
    // The clutter needs no tool, so the duster just leaves. The pieces must be armed before
    // hint_clutter(), which looks for an untagged one.
    complete_rubbing(tool(duster), 1, [this] {
      Exit_Tool(duster, 0);
      for (Sprite* piece : Clutter) piece->set_tag(armed);
      hint_clutter();
    });
  }

  // The clutter is tapped away.

  void hint_clutter() {
    if (const Sprite* piece = first_of(Clutter, is_untagged)) hand->Blink(piece->position());
  }

  void clear_away(Sprite* piece) {
    // The guard of 1.5 seconds outlasts the slide of 1.3, so the hint for the next piece is up
    // before another tap counts.
    accept_tap(1.5);
    hand->Particle(piece->position(), 0.1);
    // Marked at once, not when the slide ends: the moving piece can't be tapped or hinted at
    // again, and the test below sees it as gone.
    piece->set_tag(used);
    piece->set_z(lifted_z);
    piece->run(slide(piece->position() + Point{1000, 0}, back_out, 1.3), [this] { hint_clutter(); });
    if (!first_of(Clutter, is_untagged)) Enter_Tool(kit, 1);
  }

  // The kit is opened and packed.

  bool kit_is_open() { return tool(kit).thumb->tag() == used; }

  void open_kit() {
    tool(kit).thumb->set_picture("BP_Use_Tool_7.png");
    hand->HideHand();
    hand->Particle(tool(kit).slot, 0.1);
    next_request();
  }

  // Runs when the kit opens and again after each packed item, until nothing is left to ask for.
  void next_request() {
    if (all_packed()) {
      hand->HideHand();
      return end_level(0);
    }
    log_line("random_no counter %d %d", request(), wanted());
    Popup_Open();
  }

  // The test for all_packed() keeps the index valid once there is no wanted item.
  Piece wanted_cover() const { return all_packed() ? nothing : item_covers[wanted() - 1]; }

  bool Kit_Item_Ready() const {
    const Piece cover = wanted_cover();
    return cover == nothing || cover == open_door || cover == open_drawer;
  }

  void popup_opened() override {
    // The child may have taken the item before the bubble was up; a hint would then point at an
    // empty place.
    if (carried()) return;
    hand->HideHand();
    if (Kit_Item_Ready()) return hint_item(0);
    hand->Blink(furniture_plans[wanted_cover()].hint);
  }

  void hint_item(Seconds delay) { hand->OneWayMove(item(wanted()).home, kit_mouth, 0, delay); }

  // Items and furniture take turns by number, so an item comes before the door or drawer that it lies behind. A touch
  // that has had its turns up to `passed` goes on with that number's furniture.
  void search_at(Point at, int passed = 0) {
    if (!input_guard.idle()) return;
    // With passed 0 the search starts at the lamp. A tap on the kit passes 6, which skips to index
    // 5, the top drawer.
    const auto first_in_turn = Furniture.begin() + std::max(passed - 1, 0);
    const auto found =
        std::find_if(first_in_turn, Furniture.end(), [&](const Sprite* piece) { return piece->contains(at); });
    const Sprite* touched = found == Furniture.end() ? nullptr : *found;
    const auto piece = static_cast<Piece>(found - Furniture.begin());
    // Item 2 and the low drawer (index 3): 1 <= 3, so the item is tried first, and if the drawer
    // is shut the touch falls through and pulls it out. Item 8 and the left door (index 1): 7 > 1,
    // so the door takes the touch; once open it is parked and out of the way.
    const bool item_first = !all_packed() && wanted() > passed && (!touched || wanted() - 1 <= piece);
    if (item_first && Kit_Item_Ready() && try_pick(item(wanted()), at, 0)) return;
    if (touched) tap_furniture(piece);
  }

  void tap_furniture(Piece piece) {
    accept_tap(1);
    // A tap on the drawer that is already out uses up the touch but leaves it open.
    if (piece == open_drawer) return;
    if (piece == lamp) {
      Furniture[lamp]->set_visible(true);
    } else if (piece == left_door || piece == right_door) {
      slide_open(piece);
    } else {
      pull_out(piece);
    }
    // The hint waits for the door to finish sliding. A piece that hides something else gives no
    // hint.
    if (piece == wanted_cover()) hint_item(door_time);
  }

  // Opening one door shuts the other.
  void slide_open(Piece door) {
    // Set before the slide starts, so the item behind can be taken while the door is still moving.
    open_door = door;
    play_effect("CM_door_open.mp3");
    const Piece other = door == left_door ? right_door : left_door;
    // Hidden and parked at the end, so an open door no longer catches touches meant for the item
    // behind it.
    Furniture[door]->run(move_by(door_time, {door == left_door ? 80 : -90, 0}), hide(), place(parked));
    const Action shut = move_to(door_time, furniture_plans[other].home);
    // The right door is seen sliding back, while the left one appears when it has arrived. If the
    // other door was shut already, it is moved to where it stands and nothing shows.
    Furniture[other]->run(other == left_door ? sequence(shut, show()) : sequence(show(), shut));
  }

  void pull_out(Piece drawer) {
    play_effect("snd_drawer.mp3");
    // Must come before the new drawer is recorded and its inside placed, as it clears open_drawer
    // and parks the shared inside.
    shut_drawer();
    open_drawer = drawer;
    Furniture[drawer]->set_position(furniture_plans[drawer].pulled_out);
    Drawer_Inside->set_position(furniture_plans[drawer].inside);
  }

  void shut_drawer() {
    // Besides saving work this protects the lookups below: nothing is 7, past the end of the six
    // pieces.
    if (open_drawer == nothing) return;
    Furniture[open_drawer]->set_position(furniture_plans[open_drawer].home);
    Drawer_Inside->set_position(parked);
    open_drawer = nothing;
  }

  void Tool7_Action(Tool& packed) {
    if (!packed.thumb->meets(kit_zone)) return;
    // The cover and the slot are read while wanted() still names the packed item, so both stay
    // ahead of complete() and accept(). If the item had no cover and no drawer is out, both sides
    // are nothing and shut_drawer() returns at once.
    if (wanted_cover() == open_drawer) shut_drawer();
    const Point slot = Kit_Slot_Pos[wanted() - 1];
    complete(packed);
    accept();
    log_line("counter %d", request());
    input_guard.hold(1);
    // The next request waits until the item has reached its slot, 0.2 seconds later.
    packed.thumb->run(together(move_to(0.2, slot), catch_sound()), [this] { next_request(); });
    hand->Particle(slot, 0.2);
  }

  Sprite* Bg_Back = nullptr;  // runs the buzzing
  SoundId Buzz_Id = 0;
  Particles* Spray_Particle = nullptr;
  Particles* Dust_Particle = nullptr;
  Particles* Cobweb_Particle = nullptr;
  Sprite* Dust_Patch = nullptr;
  Sprite* Cobweb = nullptr;
  Sprite* Drawer_Inside = nullptr;  // behind whichever drawer is open
  Spots Bee, Trash, Dirt_Spot, Clutter, Furniture;
  Piece open_door = nothing;
  Piece open_drawer = nothing;
};

}  // namespace

ScenePtr create_DoctorKit_View() { return std::make_unique<DoctorKit_View>(); }

}  // namespace newborn
