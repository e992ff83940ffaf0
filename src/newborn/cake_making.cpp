// Level 3: mix a batter, add mashed strawberries, bake the cake and decorate it.
#include "newborn/frame/characters.h"
#include "newborn/frame/clock_overlay.h"
#include "newborn/frame/tool_scene.h"

namespace newborn {
namespace {

// All that is carried. The batter bowl has two numbers: it is first set aside, and later poured.
enum { bowl = 1, flour, sugar, milk, oil, egg, whisk, knife, mixer, tin };
// Loose pieces are numbered on from the start of their range: the six berries are 20 to 25, the
// four halves 30 to 33 and the four decorations 40 to 43. The code below compares these numbers
// and subtracts the range starts, so a new value must not upset the order or run into the next
// range.
enum { fruit_bowl = 15, full_bowl, first_berry = 20, first_half = 30, first_item = 40 };

// Marks the bowl as ready to be lifted under its second number. It is set through bring_to_pour
// once the mash has been poured in, and touch_began looks for it.
enum { pourable = 21 };                   // a further tag, of the batter bowl
// The state turns whole when the egg has settled on the rim, cracked at the first tap, and away
// again at the second.
enum class Egg { away, whole, cracked };  // away: not on the bowl's rim

constexpr int lifted_z = 100;
constexpr Point above_finger{0, 100};
constexpr Tool_Plan tool_plans[] = {
    {bowl, "CM_Tool_1.png", nullptr, {423.6, 281.24}, {0, 60}},
    {flour, "CM_Tool_2.png", nullptr, {138, 338.03}, {0, 60}, {0, 80}},
    {sugar, "CM_Tool_3.png", nullptr, {136.8, 331.72}, {0, 60}, {0, 80}},
    {milk, "CM_Tool_4.png", nullptr, {160.8, 291.16}, {0, 60}, {0, 80}},
    {oil, "CM_Tool_5.png", nullptr, {153.6, 306.48}, {0, 60}, {0, 80}},
    {egg, "CM_Tool_6.png", nullptr, {110.4, 245.18}, above_finger},
    {whisk, "CM_Tool_7.png", nullptr, {129.6, 245.18}, above_finger, {0, -50}},
    {knife, "CM_Tool_8.png", nullptr, {127.2, 381.3}, {40, 100}},
    {mixer, "CM_Tool_9.png", nullptr, {91.2, 342.54}, {40, 100}},
    {tin, "CM_Tool_10.png", nullptr, {270, 265.01}, {40, 100}},
};

// The batter.
constexpr Rect bowl_area{304, 240, 150, 150};
constexpr Point bowl_mouth{411.6, 323.61};
constexpr Point above_bowl{408, 408.34};
// One point each for flour, sugar, milk and oil, found by index - flour. Milk is 4 and takes entry
// 4 - 2 = 2.
constexpr Point pouring_points[] = {{548.4, 405.63}, {507.6, 396.62}, {512.4, 404.73}, {561.6, 370.48}};
constexpr Point egg_holder_spot{142.8, 228.06};
constexpr Point egg_holder_away{-500, 228.06};
constexpr Point egg_tap_point{415, 440};
constexpr Point set_aside_point{48, 589.52};

// The strawberries.
constexpr int berry_z = 7;  // of the first; each of the others lies one higher
// The berries do not slide in with their bowl: they lie here from the start at scale 0 and grow in
// place. The first two points also serve as starting points of the hand hints.
constexpr Point berry_homes[] = {{51.6, 291.16}, {90, 323.61},    {86.4, 296.56},
                                 {84, 269.52},   {134.4, 309.18}, {126, 280.34}};
constexpr Point berry_bowl_away{-500, 288.45};
constexpr Point board_away{1500, 265.01};
constexpr Point board_spot{430.8, 299.27};
constexpr Rect halves_area{583.2, 373.18, 200, 80};
// In the fruit bowl's own coordinates, one for each half in the order of arrival.
constexpr Point fruit_bowl_spots[] = {{243, 119}, {112.3, 115.61}, {204.7, 112}, {148.3, 138.15}};
constexpr Rect mash_area{320.4, 250, 180, 150};
constexpr Point mash_point{426, 332.62};
constexpr Point fruit_bowl_home{151, 298.37};
constexpr Rect fruit_pour_area{351, 240, 200, 120};
constexpr Point fruit_hint_end{460.8, 298.37};

// Baking and decorating.
constexpr Point full_bowl_home{600, 281.24};
constexpr Rect batter_pour_area{307.2, 249.69, 200, 120};
constexpr Point beside_oven{150, 265.01};
constexpr Rect oven_area{355.2, 222.65, 300, 100};
constexpr Point tin_hint_end{513.6, 288.45};
constexpr Point oven_window{513.6, 286.65};
// In the coordinates of the cake tray, while panel_spots are in those of the scene. Entry n here
// belongs to entry n there, so both lists must keep the same length and order.
constexpr Point mark_points[] = {{398.3, 430.7}, {250.7, 384.73}, {111.5, 419.89}, {223.1, 486.59}};
constexpr Point panel_spots[] = {{147.6, 87.44}, {342, 82.93}, {554.4, 92.85}, {645.6, 82.93}};

// How a bowl is tipped out.
struct Pour {
  Point at;
  // The sign gives the side. With 40 the mash stream starts right of the bowl, at x 322 against
  // 290; with -40 the batter stream starts left of it, at 462 against 500.
  double tilt;
  const char* stream;
  Point stream_source;
};
constexpr Pour mash_pour{{290, 340}, 40, "CM_mash_stream.plist", {322, 346}};
constexpr Pour batter_pour{{500, 340}, -40, "CM_batter_stream.plist", {462, 354}};

// Needs the plans in the order of the enum and without gaps: knife is 8 and finds entry 8 - 1 = 7.
// It works for bowl to tin; the numbers from 15 up have no plan.
Action own_picture(int index) { return swap_picture(tool_plans[index - bowl].thumb); }

// What an ingredient shows while it is poured.
Action pouring(int index) {
  if (index == milk) return animate(numbered("CM_Tool_4_%d.png", 1, 7), 0.3);
  if (index == oil) return repeat(5, animate(numbered("CM_Tool_5_%d.png", 1, 2), 0.2));
  // Flour and sugar get a single swap, which takes no time, so the caller has to keep the picture
  // up with a wait of its own.
  return swap_picture(formatted("CM_Tool_Use_%d.png", index));
}

// The level is a chain of steps without a central list. A Tool method tests for its target on
// every move, ends the carrying, starts an animation, and in the callback at its end arms or
// brings in what comes next. Tags hold back things that are in sight but not yet due. To change
// the order of play, change these callbacks and the tags together.
class cake_making : public Tool_Scene {
 public:
  cake_making() : Tool_Scene("cake_making", {.icon_spot = 2, .hint_z = 2000, .icon_frame_z = 190}, {.exit_x = -500}) {
    add<Sprite>("CM_Bg.png", canvas_centre);
    rabbit = add_rig(*this, {"rabbit.json", "rabbit.atlas"}, "normal_animation", {295.2, 996.06});
    add<Sprite>("CM_Table.png", {canvas_centre.x, 215.44});
    // Has to come before add_baking_things, which hangs sprites on the tin that add_tools creates
    // in here.
    add_batter_things();
    add_strawberry_things();
    add_baking_things();
    add_decorations();
    // A larger dot touches the target areas sooner, which makes the tests with Contact_Dot->meets
    // more forgiving.
    Contact_Dot->set_scale(2);

    // The bowl and the flour start the level. The other ingredients follow one by one through the
    // hand_over at the end of each pour.
    Enter_Tool(bowl, 1);
    Enter_Tool(flour, 2);
  }

  bool touch_began(const Touch& touch) override {
    // While something is carried or the guard is held, the touch is swallowed before a pick-up is
    // even tried. The taps below get their turn when pick_up_at finds nothing to take.
    if (carried() || !input_guard.idle() || pick_up_at(touch.at)) return true;
    if (thumb(egg)->contains(touch.at)) {
      tap_egg();
    } else if (thumb(bowl)->tag() == pourable && thumb(bowl)->contains(touch.at)) {
      // The sprite is the same as the bowl's, but taking it as full_bowl gives it another home and
      // sends its moves to Tool16_Action instead of Tool1_Action.
      pick_up(tool(full_bowl), touch.at);
    } else if (door->tag() == armed && door->contains(oven->from_screen(touch.on_screen))) {
      // The door is a child of the oven, which is why the test above first converts the touch to
      // the oven's coordinates.
      open_door();
    }
    return true;
  }

 private:
  Sprite* thumb(int index) { return tool(index).thumb; }

  // Setting up.

  void add_batter_things() {
    // The egg rests between the two parts: the back is at 1, the front at 3, and tool_returned
    // puts the egg at 2.
    egg_holder = {add<Sprite>("CM_Tool_6_1.png", egg_holder_away, {.z = 1}),
                  add<Sprite>("CM_Tool_6_2.png", egg_holder_away, {.z = 3})};
    add_tools(tool_plans);
    // These three come into view before they may be used. The bowl is armed after the stirring,
    // the knife when a berry lies on the board, and the tin when the oven door is open.
    for (const int index : {bowl, knife, tin}) thumb(index)->set_tag(waiting);
    flour_puff = add_stopped(*this, "flour.plist", {435.6, 413.75}, {.z = 200, .rotation = -40});

    Sprite* batter_bowl = thumb(bowl);
    batter_bowl->add<Sprite>("CM_Tool_1_1.png", batter_bowl->size().middle(), {.z = 2});
    // Each ingredient has a picture inside the bowl that starts at scale 0 and grows when it is
    // added. The loop relies on flour to egg being consecutive numbers.
    for (int index = flour; index <= egg; ++index) {
      const Point at = index == egg ? Point{139.2, 122.59} : Point{126.4, 106.4};
      contents[index] = batter_bowl->add<Sprite>(formatted("Use_Bowl_Img_%d.png", index), at, {.z = 1, .scale = 0});
    }
    bowl_mash = batter_bowl->add<Sprite>("CM_Strawberry_cut_ani_1.png", {139.2, 132.59}, {.z = 1, .scale = 0});
    // Registers the bowl's sprite a second time. Tag, position and children are shared by both
    // tools, while number and home are separate.
    add_loose_tool(full_bowl, batter_bowl, above_finger).home = full_bowl_home;
  }

  void add_strawberry_things() {
    board = add<Sprite>("CM_choping_board.png", board_away);
    board_berry = add<Sprite>("CM_Strawberry_cut_1.png", board_spot, {.visible = false});
    // Pairs must stay together in the list, entries 0 and 1 for the first berry and 2 and 3 for
    // the second, because show_halves takes two neighbours.
    for (int pair = 0; pair < 2; ++pair) {
      halves.push_back(add<Sprite>("CM_Strawberry_cut_3.png", {469.2, 295.66}, {.visible = false, .tag = waiting}));
      halves.push_back(add<Sprite>("CM_Strawberry_cut_2.png", {385.2, 295.66}, {.visible = false, .tag = waiting}));
    }
    add_loose_tools(first_half, halves, above_finger);

    // The berries, at 7 to 12, are drawn between this back at 1 and the front at 50, and so seem
    // to lie in the bowl.
    berry_bowl_back = add<Sprite>("CM_Back_Bowel.png", berry_bowl_away, {.z = 1, .scale = 0.65});
    int z = berry_z;
    for (const Point home : berry_homes) {
      berries.push_back(add<Sprite>("CM_Strawberry_bowel.png", home, {.z = z++, .scale = 0}));
    }
    add_loose_tools(first_berry, berries, above_finger);
    berry_bowl_front = add<Sprite>("CM_Front_Bowel.png", berry_bowl_away, {.z = 50, .scale = 0.65});

    // The back picture is the parent and the rest hangs on it, so the whole bowl moves as one.
    // Mash and halves go in at 1, behind the front at 3.
    auto* fruit = add<Sprite>("CM_Back_Bowel.png", {1200, 382.2}, {.z = 1, .scale = 0.65, .tag = waiting});
    fruit_mash = fruit->add<Sprite>("CM_Strawberry_cut_ani_1.png", {163.9, 112.9}, {.z = 1, .scale = 0});
    fruit->add<Sprite>("CM_Front_Bowel.png", fruit->size().middle(), {.z = 3});
    add_loose_tool(fruit_bowl, fruit, above_finger).home = fruit_bowl_home;
  }

  void add_baking_things() {
    const Point tin_middle = thumb(tin)->size().middle();
    tin_batter = thumb(tin)->add<Sprite>("CM_Tool_Use_10_1.png", tin_middle, {.z = 1, .scale = 0});
    thumb(tin)->add<Sprite>("CM_Tool_10_1.png", tin_middle, {.z = 2});

    oven = add<Sprite>("CM_Oven.png", {1500, 300.17}, {.z = 100});
    // At 2 the door covers the tin, which is later put into the oven at 1.
    door = oven->add<Sprite>("CM_Oven_Door_Close.png", {119.4, 157.97}, {.z = 2});
    // The four sprites that take_cake_out fades. The tin, by then also a child of the oven, is
    // left out because its own run hides it later.
    oven_parts = {oven, door, oven->add<Sprite>("CM_Oven_light.png", {405, 165.18}, {.z = 2}),
                  oven->add<Sprite>("CM_Oven_on_off_button.png", {413.4, 234.59}, {.z = 2})};

    watch_layer = add<Clock_Overlay>({}, {}, {.z = 150, .scale = 0});
  }

  void add_decorations() {
    panel = add<Sprite>("IC_Panal.png", {398.4, -300}, {.z = 200});
    cake_tray = add<Sprite>("CM_cake_tray.png", {387.6, -300}, {.z = 100});
    cake_tray->add<Sprite>("CM_Final_Cake.png", {259.1, 297.29});
    // The marks hang on the tray and move with it. The items belong to the scene, at 300 above the
    // panel at 200.
    marks = add_spots(*cake_tray, "CM_Decoration_Item_%d.png", mark_points, {.opacity = 0});
    items = add_spots(*this, "CM_Decoration_Item_%d.png", panel_spots, {.z = 300, .scale = 0});
    add_loose_tools(first_item, items, above_finger);
  }

  // The tray, the hints and the hand.

  void Enter_Tool(int index, Seconds delay) override {
    Tool_Scene::Enter_Tool(index, delay);
    // The holder is not a tool, so it is sent in here with the egg's delay to keep the two
    // together.
    if (index == egg) move_egg_holder(egg_holder_spot, delay);
  }

  void move_egg_holder(Point to, Seconds delay) {
    for (Sprite* part : egg_holder) part->run(wait(delay), move_to(0.5, to, back_in));
  }

  void show_hand_hint(int index) override {
    // The bowl, knife and tin get no hint here; theirs is given at the moment each of them is
    // armed.
    if (index >= flour && index <= whisk) hand->OneWayMove(tool(index).slot, bowl_mouth);
    if (index == mixer) hand->OneWayMove(tool(index).slot, mash_point);
  }

  void show_arrow_hint() override {
    switch (Current_Tool) {
      case bowl: return hand->Arrow1Indi(set_aside_point);
      case mixer: return hand->Arrow1Indi(mash_point);
      case tin: return hand->Arrow1Indi({511.2, 288.45});
      case fruit_bowl: return hand->Arrow1Indi({460.8, 314.59});
      case full_bowl: return hand->Arrow1Indi({259.2, 292.06});
    }
    // The bowl is 1 and would pass this test too, but the switch has already returned for it.
    if (Current_Tool <= whisk) hand->Arrow1Indi(bowl_mouth);
    if (is_berry(Current_Tool)) hand->Arrow1Indi(board_spot);
  }

  static bool is_berry(int number) { return number >= first_berry && number < first_half; }
  static bool is_half(int number) { return number >= first_half && number < first_item; }
  static bool is_item(int number) { return number >= first_item; }

  void tool_picked(Tool& picked) override {
    const int number = picked.number;
    // Lifts the egg clear of the holder's front at 3.
    if (number == egg) picked.thumb->set_z(10);
    if (number == whisk) picked.thumb->set_picture("CM_Tool_Use_7_1.png");
    if (number == knife) picked.thumb->set_picture("CM_Tool_Use_8.png");
    if (number == mixer) picked.thumb->set_picture("CM_Tool_9_1.png");
    if (is_item(number)) {
      // The mark shows faintly, at 150 of 255, where this item belongs. settle_mark ends this,
      // whether the item is placed or let go.
      mark_of(picked)->set_opacity(150);
      mark_of(picked)->run(throbbing());
    } else if (number == knife || number >= tin) {
      // Decorations are kept out of this branch because they already lie higher, at 300.
      picked.thumb->set_z(lifted_z);
    }
  }

  void tool_moved(Tool& moved) override {
    // The ranges are sorted out first because berries, halves and decorations have no case below.
    // The default is left for flour, sugar, milk and oil.
    if (is_item(moved.number)) return Cake_Sticker_Set(moved);
    if (is_half(moved.number)) return Strawberry_GoTo_Bowl(moved);
    if (is_berry(moved.number)) return Strawberry_Set(moved);
    switch (moved.number) {
      case bowl: return Tool1_Action();
      case egg: return Tool6_Action();
      case whisk: return Tool7_Action();
      case knife: return Tool8_Action();
      case mixer: return Tool9_Action();
      case tin: return Tool10_Action();
      case fruit_bowl: return Tool15_Action();
      case full_bowl: return Tool16_Action();
      default: return pour_ingredient(moved);
    }
  }

  void tool_released(Tool& released) override {
    // The bowls 15 and 16, the halves and the decorations are put back at once, so what they need
    // undone is undone here. The others have their picture or layer restored in tool_returned.
    const bool glides = released.number <= tin || is_berry(released.number);
    if (!glides) released.jump_home();
    if (is_half(released.number)) released.thumb->set_z(1);
    if (is_item(released.number)) settle_mark(released, 0);
  }

  void tool_returned(Tool& returned) override {
    const int number = returned.number;
    if (number == egg) returned.thumb->set_z(2);
    if (number >= whisk && number <= mixer) returned.thumb->set_picture(tool_plans[number - bowl].thumb);
    // Each berry gets its own layer back: number 22 returns to 7 + 22 - 20 = 9.
    if (is_berry(number)) returned.thumb->set_z(berry_z + number - first_berry);
  }

  void character_happy_animation() {
    rabbit->reset_pose();
    // Played without a loop, so that the queued normal animation can take over when it ends.
    rabbit->play("happy_animaton", {.loop = false});
    rabbit->queue("normal_animation");
  }

  // Flour, sugar, milk and oil are poured into the bowl.

  void pour_ingredient(Tool& ingredient) {
    // Either kind of hit is enough: the dot touching the bowl, or the finger reaching its mouth.
    if (!Contact_Dot->meets(bowl_area) && !finger_reached(bowl_mouth)) return;
    const int index = ingredient.number;
    const bool powder = index <= sugar;
    put_down(ingredient);
    hand->Particle({415.2, 312.79}, 2);
    if (powder) flour_puff->restart();
    play_effect(powder ? "add_powder.mp3" : "pour_water.mp3");
    contents[index]->run(scale_to(2, 1));
    // The wait sets the least length of the pouring, since a powder's picture swap alone would be
    // over at once. Its 2.2 seconds also cover the 2 seconds in which the content grows.
    ingredient.thumb->run(place(pouring_points[index - flour]), together(pouring(index), wait(2.2)), own_picture(index),
                          glide_home(ingredient), wait(0.2), [this, index] {
                            character_happy_animation();
                            hand_over(index, 0, 1);
                          });
  }

  // The egg is laid on the rim, and opened with two taps.

  void Tool6_Action() {
    if (!Contact_Dot->meets(bowl_area)) return;
    put_down(tool(egg));
    hand->Particle(above_bowl, 0.5);
    thumb(egg)->run(place({408, 395}), move_to(0.5, above_bowl), swap_picture("CM_Tool_Use_6_1.png"), wait(0.2),
                    [this] {
                      // Set after the egg has settled, so a tap during its move still finds away
                      // and does nothing.
                      egg_state = Egg::whole;
                      move_egg_holder(egg_holder_away, 0);
                      character_happy_animation();
                      hand->Blink(egg_tap_point);
                    });
  }

  void tap_egg() {
    if (egg_state == Egg::away) return;
    // Keeps a quick double tap from cracking and opening the egg in one go.
    input_guard.hold(1);
    hand->HideHand();
    if (egg_state == Egg::whole) {
      egg_state = Egg::cracked;
      play_effect("SFX_egg_pour.mp3");
      thumb(egg)->set_picture("CM_Tool_Use_6_2.png");
      hand->Blink(egg_tap_point, 0, 0.5);
      return;
    }
    // Reset at once, because the shell stays in view for 2 more seconds and a further tap must not
    // open it again.
    egg_state = Egg::away;
    play_effect("sfx_egg.mp3");
    hand->Particle({408, 300}, 2);
    thumb(egg)->run(swap_picture("CM_Tool_Use_6_3.png"), wait(2), hide(), place(parked));
    contents[egg]->run(scale_to(2, 1));
    // By then the shell is gone and the egg has grown in the bowl, both of which take 2 seconds.
    Enter_Tool(whisk, 3);
  }

  // The whisk stirs, and the bowl is set aside.

  Action stir(int index, Point at, const char* picture) {
    // Ends where it began, so the repeats do not drift. Three rounds of 0.6 seconds make 1.8
    // seconds of stirring.
    const Action to_and_fro = sequence(move_by(0.3, {30, 0}), move_by(0.3, {-30, 0}));
    // The tool is home before it gets its plain picture back and leaves. Callers append the next
    // step to this sequence in the same run.
    return sequence(place(at), swap_picture(picture), repeat(3, to_and_fro), glide_home(tool(index)),
                    own_picture(index), wait(0.5), [this, index] {
                      Exit_Tool(index, 0);
                      character_happy_animation();
                    });
  }

  void start_stirring(int index) {
    play_effect("mixing.mp3");
    hand->Particle(above_bowl, 3);
    complete(tool(index));
  }

  void Tool7_Action() {
    if (!Contact_Dot->meets(bowl_area)) return;
    start_stirring(whisk);
    // The four separate pictures give way to the egg's, which runs through ten frames and stays on
    // as the batter.
    for (int index = flour; index <= oil; ++index) contents[index]->set_visible(false);
    contents[egg]->run(animate(numbered("CM_Bowl_Anim_%d.png", 1, 10), 0.2));
    thumb(whisk)->run(stir(whisk, above_bowl, "CM_Tool_Use_7_2.png"), [this] {
      // Armed this late so that the bowl cannot be carried off from under the whisk.
      thumb(bowl)->set_tag(armed);
      hand->OneWayMove(tool(bowl).slot, {54, 565.18}, 0, 1);
    });
  }

  void Tool1_Action() {
    // Tests the sprite and not the dot: the bowl itself has to cover the point.
    if (!thumb(bowl)->contains(set_aside_point)) return;
    put_down(tool(bowl), set_aside_point);
    // The bowl stays small until swap_bowls brings it back at full size.
    thumb(bowl)->set_scale(0.5);
    hand->Particle(set_aside_point, 0.5);
    character_happy_animation();
    Enter_Tool(knife, 1);
    Enter_Chop_Board();
    Left_Bowl_Enter();
  }

  // Twice over, a strawberry goes on the board and is cut, and its halves go into the fruit bowl.

  void Enter_Chop_Board() { board->run(slide({424.8, 265.01})); }

  void Left_Bowl_Enter() {
    // The delays build up the scene in turn: the berry bowl at 0.5 seconds, the berries at 1, the
    // fruit bowl at 1.5 and the hint at 2.
    for (Sprite* part : {berry_bowl_back, berry_bowl_front}) part->run(wait(0.5), slide({87.6, 288.45}));
    for (Sprite* berry : berries) berry->run(wait(1), scale_to(0.3, 1));
    thumb(fruit_bowl)->run(wait(1.5), slide({667.2, 382.2}));
    hand->OneWayMove(berry_homes[0], board_spot, 0, 2);
  }

  void tag_berries(int tag) {
    // All six are switched together. They wait while one berry is being cut, so that a second
    // cannot be put on the board too early.
    for (Sprite* berry : berries) berry->set_tag(tag);
  }

  void Strawberry_Set(Tool& berry) {
    if (!berry.thumb->contains(board_spot) && !finger_reached(board_spot)) return;
    // The carried berry is sent to the parking place and board_berry appears instead, so one
    // sprite on the board serves both rounds.
    put_down(berry, parked);
    hand->Particle(board_spot, 0.2);
    board_berry->set_visible(true);
    tag_berries(waiting);
    thumb(knife)->set_tag(armed);
    hand->OneWayMove(tool(knife).slot, board_spot, 0, 0.5);
  }

  void Tool8_Action() {
    if (!Contact_Dot->meets(board_berry) && !finger_reached(board_spot)) return;
    complete(tool(knife));
    // The halves come last, when the knife is home and has its own picture again.
    thumb(knife)->run(place({430.8, 292.06}), wait(0.2),
                      together(move_by(0.6, {0, -100}), SoundAction::create("HS_cut.mp3", 0.6)),
                      glide_home(tool(knife)), own_picture(knife), [this] { show_halves(); });
  }

  void show_halves() {
    board_berry->set_visible(false);
    log_line("counter %zu", halves_in_bowl / 2 + 1);
    // halves_in_bowl is 0 in the first round and 2 in the second, so this takes entries 0 and 1,
    // then 2 and 3. The log line above counts 0 / 2 + 1 = 1 and then 2 / 2 + 1 = 2.
    for (Sprite* half : {halves[halves_in_bowl], halves[halves_in_bowl + 1]}) {
      half->set_visible(true);
      half->set_tag(armed);
    }
    hand->OneWayMove({430.8, 303.77}, {669.6, 402.93}, 0, 0.3);
  }

  void Strawberry_GoTo_Bowl(Tool& half) {
    if (!half.thumb->meets(halves_area)) return;
    put_down(half);
    // Must come before set_position, whose spot is measured inside the bowl.
    half.thumb->move_into(*thumb(fruit_bowl), 1);
    // The count is used as the index first and raised afterwards: the third half takes entry 2 and
    // leaves the count at 3.
    half.thumb->set_position(fruit_bowl_spots[halves_in_bowl++]);
    hand->Particle({667.2, 398.42}, 0.2);
    log_line("bowl_strawberry %zu", halves_in_bowl);
    // After one or three halves nothing follows, as the other half of the pair is still on the
    // board. Two halves free the next berry, and four end the cutting.
    if (halves_in_bowl == 2) {
      tag_berries(armed);
      hand->OneWayMove(berry_homes[1], board_spot, 0, 2);
    }
    if (halves_in_bowl == halves.size()) clear_board();
  }

  void clear_board() {
    hand_over(knife, 0.5, 2);
    board->run(slide(board_away));
    berry_bowl_back->run(wait(0.5), slide(berry_bowl_away));
    berry_bowl_front->run(wait(0.5), move_to(0.5, berry_bowl_away, back_in));
    // The berries are not children of their bowl and would stay behind, so they vanish at the
    // moment it starts to leave.
    for (Sprite* berry : berries) berry->run(wait(0.5), scale_to(0, 0));
    thumb(fruit_bowl)->run(wait(2), together(slide({421.2, 298.37}), scale_to(0.5, 1)));
  }

  // The mixer mashes them. The mash is poured into the batter, and the batter into the tin.

  void Tool9_Action() {
    if (!Contact_Dot->meets(mash_area)) return;
    start_stirring(mixer);
    fruit_mash->run(scale_to(1.2, 1));
    // The halves shrink in the same 1.2 seconds in which the mash grows, so the one seems to turn
    // into the other.
    for (Sprite* half : halves) half->run(scale_to(1.2, 0));
    thumb(mixer)->run(stir(mixer, {463.2, 438.08}, "CM_Tool_9_2.png"), wait(0.5), [this] { swap_bowls(); });
  }

  // A bowl that was taken on its way would go on moving, and pour beside its target.
  void bring_to_pour(int index, int tag) {
    Sprite* moved = thumb(index);
    // The goal is the tool's own home, so a bowl that is dropped later returns to this same place.
    moved->run(move_to(0.5, tool(index).home), [moved, tag] { moved->set_tag(tag); });
  }

  void swap_bowls() {
    bring_to_pour(fruit_bowl, armed);
    thumb(bowl)->run(together(move_to(0.5, tool(bowl).slot + Point{40, 0}), scale_to(0.5, 1)));
    hand->OneWayMove({140.4, 324.51}, fruit_hint_end, 0, 0.6);
  }

  Action pour_out(int index, const Pour& pour, const Spots& emptied, Sprite* filled) {
    // Copies everything it needs. It runs after pour_out has returned, when the list that the
    // caller wrote in braces no longer exists, so a captured reference would dangle.
    const auto flow = [this, pour, emptied, filled] {
      add<Particles>(pour.stream, pour.stream_source, {.z = lifted_z});
      for (Sprite* content : emptied) content->run(scale_to(1, 0));
      filled->run(scale_to(1, 1));
    };
    // The flow starts when the bowl is fully tilted. At the end the bowl is upright and at home,
    // and the callers add its way out.
    return sequence(place(pour.at), rotate_to(0.2, pour.tilt), flow, SoundAction::create("RC_pour_liquid.mp3", 1),
                    rotate_to(0.2, 0), glide_home(tool(index)));
  }

  void Tool15_Action() {
    if (!Contact_Dot->meets(fruit_pour_area) && !finger_reached(fruit_hint_end)) return;
    complete(tool(fruit_bowl));
    hand->Particle({453.6, 305.58}, 2);
    thumb(fruit_bowl)
        ->run(pour_out(fruit_bowl, mash_pour, {fruit_mash}, bowl_mash), wait(0.1), move_by(0.5, {-500, 0}), [this] {
          Enter_Tool(tin, 0.5);
          // Gets pourable and not armed, because the same sprite still belongs to the number bowl
          // as well.
          bring_to_pour(full_bowl, pourable);
          hand->OneWayMove({610.8, 296.56}, {266.4, 292.96}, 0, 0.6);
        });
  }

  void Tool16_Action() {
    if (!Contact_Dot->meets(batter_pour_area)) return;
    complete(tool(full_bowl));
    hand->Particle({432, 292.06}, 1.5);
    // Both layers are emptied, the mash and the batter under it, while a single picture fills the
    // tin.
    thumb(full_bowl)->run(pour_out(full_bowl, batter_pour, {bowl_mash, contents[egg]}, tin_batter),
                          move_by(0.5, {500, 0}), [this] {
                            thumb(tin)->run(move_to(0.5, beside_oven));
                            Oven_Enter();
                          });
  }

  // The cake is baked.

  void Oven_Enter() {
    oven->run(swoop({536.4, 300.17}));
    hand->Arrow1Indi({506.4, 285.75}, 0.5, 0.7);
  }

  void swing_door_open() {
    door->set_picture("CM_Oven_Door_Open.png");
    play_effect("CM_door_open.mp3");
  }

  void open_door() {
    // Marked first, so that another touch does not open the door a second time.
    door->set_tag(used);
    hand->HideArrow1();
    input_guard.hold(0.5);
    swing_door_open();
    hand->Particle({508.8, 284.85}, 0.2);
    // From now on a tin dropped short of the oven returns to the oven's side and not to its old
    // slot.
    tool(tin).home = beside_oven;
    thumb(tin)->set_tag(armed);
    hand->OneWayMove(beside_oven, tin_hint_end, 0, 0.5);
  }

  void Tool10_Action() {
    if (!Contact_Dot->meets(oven_area) && !finger_reached(tin_hint_end)) return;
    complete(tool(tin));
    // The tin has to become a child of the oven first, since the position below is in the oven's
    // coordinates.
    thumb(tin)->move_into(*oven, 1);
    thumb(tin)->set_scale(0.5);
    thumb(tin)->set_position({211.8, 149.86});
    door->run(wait(0.2), swap_picture("CM_Oven_Door_Close.png"), [this] {
      hand->Particle(oven_window, 0.1);
      // The callback marks the end of the baking; the cake stays in the oven until the watch layer
      // makes this call.
      watch_layer->open_watch_layer([this] {
        close_watch_layer();
        take_cake_out();
      });
    });
  }

  void close_watch_layer() {
    watch_layer->shrink();
    hand->Particle(oven_window, 0.3);
  }

  void take_cake_out() {
    tin_batter->set_picture("CM_Tool_Use_10_2.png");
    swing_door_open();
    thumb(tin)->set_z(5);
    // The tin comes out from 2 to 2.3 seconds and is hidden at 3.3. The oven parts vanish at 2.5,
    // which leaves the cake in view without them for 0.8 seconds before the panel is called in.
    thumb(tin)->run(wait(2), together(move_to(0.3, {-90, 137.07}), scale_to(0.3, 1)), wait(1), hide(),
                    [this] { Panal_Enter(); });
    for (Sprite* part : oven_parts) part->run(wait(2.5), fade_out(0));
  }

  // Each decoration has its own mark on the cake.

  void Panal_Enter() {
    cake_tray->run(swoop({387.6, 286.65}));
    panel->run(wait(1), swoop({398.4, 70}));
    Seconds growth = 0;
    // growth is raised in each round, so the four items take 0.2, 0.4, 0.6 and 0.8 seconds and
    // reach full size one after the other.
    for (Sprite* item : items) item->run(wait(1.3), together(scale_to(growth += 0.2, 1), sound("Entry_SFX.mp3")));
    hand->OneWayMove(panel_spots[0], {537.6, 519.21}, 0, 2);
  }

  // Decoration 42 belongs to marks[42 - 40], the third mark.
  Sprite* mark_of(const Tool& item) const { return marks[item.number - first_item]; }

  void settle_mark(const Tool& item, int opacity) {
    Sprite* mark = mark_of(item);
    // Throbbing may be cut off at any size, so the scale has to be reset along with the opacity.
    mark->stop_actions();
    mark->set_scale(1);
    mark->set_opacity(opacity);
  }

  void Cake_Sticker_Set(Tool& item) {
    // The mark's position is measured inside the tray, while the item lies in the scene, so it is
    // converted before the two are compared.
    const Point target = cake_tray->to_parent()(mark_of(item)->position());
    if (!item.thumb->contains(target)) return;
    put_down(item);
    item.thumb->set_visible(false);
    settle_mark(item, 255);
    hand->Particle(target, 0.2);
    // A visible item is one still to be placed. The item just placed must be hidden before this
    // test, or the last one would keep the level from ending.
    if (first_of(items, &Sprite::visible)) return;
    end_level(2);
    panel->run(swoop({398.4, -500}));
  }

  Skeleton* rabbit = nullptr;

  std::map<int, Sprite*> contents;  // of the batter bowl, by ingredient; the egg's becomes the batter
  Particles* flour_puff = nullptr;
  Spots egg_holder;
  Egg egg_state = Egg::away;

  Sprite* board = nullptr;
  Sprite* board_berry = nullptr;
  Sprite* berry_bowl_back = nullptr;
  Sprite* berry_bowl_front = nullptr;
  Spots berries, halves;
  // Runs from 0 to 4. It is the count, the index of the next free spot and, when even, the start
  // of the next pair.
  std::size_t halves_in_bowl = 0;
  Sprite* fruit_mash = nullptr;
  Sprite* bowl_mash = nullptr;  // the same, once it lies on the batter

  Sprite* tin_batter = nullptr;
  Sprite* oven = nullptr;
  Sprite* door = nullptr;
  Spots oven_parts;
  Clock_Overlay* watch_layer = nullptr;

  Sprite* panel = nullptr;
  Sprite* cake_tray = nullptr;
  Spots marks, items;
};

}  // namespace

ScenePtr create_cake_making() { return std::make_unique<cake_making>(); }

}  // namespace newborn
