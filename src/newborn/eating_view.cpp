// Level 11: the baby in its high chair gets a napkin, then asks for eleven dishes in turn, round and round.
#include <array>

#include "newborn/frame/tool_scene.h"

namespace newborn {
namespace {

// Requests 1 to 7 are served from the plate.
enum Request { drink = 6, melon, milk, mash, cornflakes, juice };

// The values run from 20 for the napkin to 28 for the glass, so plate items start at 29. With 19
// slots they end at 47, and first_plate_item must stay last for the comparisons with it to hold.
enum { napkin = 20, knife, carton, bottle, pestle, whisk, spoon, packet, glass, first_plate_item };

// Neither tag is armed, so a sealed packet can be tapped open but not carried, and a vessel being
// emptied can't be picked again.
enum { sealed = 1, drunk = 100 };  // further tags: of the packet, and of the bottle and the glass
// For one bottle the state goes to_open, fixed, to_close, fixed. It is fixed during each move of
// the cap and during the pouring.
enum class Cap { fixed, to_open, to_close };

constexpr Seconds guard_time = 1;
constexpr int carried_z = 100;

constexpr Point Nepkin_Home{187.2, 156.85};
// Serves as the end of the hint, the point the napkin has to cover and the place where it stays.
constexpr Point Nepkin_Target{403, 324};
constexpr Point Plate_Home{393.6, 141.52};
constexpr Point Knife_Home{108, 152.34};
constexpr Point Milk_Home{631.2, 213.63};
constexpr Point Bottle_Home{408, 246.99};
constexpr Point Potato_Bowl_Home{382.8, 149.63};
constexpr Point Pillar_Home{129.6, 184.79};
constexpr Point Mix_Bowl_Home{404.4, 174.87};
constexpr Point Mix_Tool_Home{120, 224.45};
constexpr Point Spoon_Home{633.6, 177.58};
constexpr Point Cornflex_Bowl_Home{378, 196.51};
constexpr Point Packet_Home{603.6, 221.75};
constexpr Point Juice_Glass_Home{322.8, 200.11};
constexpr Point Mixer_Home{494.4, 237.97};

// Where things wait, off the screen.
constexpr Point left_of(Point home) { return home - Point{500, 0}; }
constexpr Point right_of(Point home) { return home + Point{500, 0}; }
constexpr Point below(Point home) { return home - Point{0, 500}; }
// Goes to a fixed depth, unlike below(): the mixer's home at y 237.97 gives -262.03 there and
// would give -1000 here.
constexpr Point far_below(Point home) { return {home.x, -1000}; }

// The zones are compared with the contact dot of the carried thing, not with its whole picture.
constexpr Rect mouth_for_food{374.4, 417.35, 70, 50};
constexpr Rect mouth_for_drinks{373.2, 425.46, 80, 30};
constexpr Rect bottle_neck{358, 230, 70, 20};
constexpr Rect inside_bowl{337, 186, 100, 50};
constexpr Rect above_bowl{305, 206, 100, 30};

constexpr Point carton_hint_end{396, 237.07};
constexpr Point mouth_burst{415.2, 446.2};

// The group is the request that the item belongs to, 1 to 7, and indexes Plate_Item directly.
struct Slot {
  int group;
  Point at;
  double rotation = 0;
};
// clang-format off
constexpr Slot Plate_Item_Pos[] = {
    {1, {427.2, 135.21}}, {1, {357.6, 146.93}}, {1, {367.2, 183.89}, 20},
    {2, {430, 155}, 10}, {2, {386, 127.1}}, {2, {363.6, 159.55}},
    {3, {432, 155.94}, 10}, {3, {361.2, 158.65}},
    {4, {345.6, 186.59}}, {4, {444, 181.18}}, {4, {397.2, 211.83}},
    {5, {394.8, 141.52}}, {5, {342, 171.27}}, {5, {433.2, 172.17}},
    {6, {402, 212.73}},
    {7, {343.2, 159.55}}, {7, {397.2, 142.42}}, {7, {382.8, 174.87}}, {7, {452.4, 145.13}},
};
// clang-format on

constexpr int knife_strokes = 3;
// Sizes the two tables below. Each strike also shows its own bowl picture, so another strike needs
// two more points and a picture.
constexpr int pestle_strikes = 4;
constexpr int stirs = 4;
constexpr int spoonfuls = 4;
constexpr Point Pillar_Strike_From[pestle_strikes] = {{376.8, 151.44}, {380.4, 126.2}, {396, 120.79}, {381.6, 154.14}};
constexpr Point Pillar_Strike_To[pestle_strikes] = {{543.6, 155.94}, {536.4, 128.9}, {532.8, 112.68}, {543.6, 143.32}};
constexpr Point Orange_Pos[] = {{39.5, 187.28}, {71.9, 182.78}, {40.7, 208.02}, {70.7, 207.11}, {57.5, 225.14}};

Action slide_after(Seconds delay, Point to) { return sequence(wait(delay), slide(to, linear)); }

// Grows whatever was left at scale 0; the sound comes with the growth, not with the start of the
// wait.
Action grow_after(Seconds delay, Seconds time) {
  return sequence(wait(delay), together(scale_to(time, 1), sound("Entry_SFX.mp3")));
}

// Stage 1 is the single piece, as in EV_Plate_Item_2_1.png for request 2. The drink and the melon
// have further stages: the glass around the drink, and the melon whole and partly cut.
std::string plate_picture(int group, int stage = 1) { return formatted("EV_Plate_Item_%d_%d.png", group, stage); }

class Eating_View : public Tool_Scene {
 public:
  Eating_View() : Tool_Scene("Eating_View", {.icon_spot = 1, .hint_z = 1000}, {}) {
    coin->Enter_Next_Btn();  // the meal has no end, so the child may move on at any time
    // Doubles the reach of the dot for every tool, which makes the mouth and bowl zones easier to
    // hit.
    Contact_Dot->set_scale(2);

    add<Sprite>("EV_Bg.png", canvas_centre);
    seat_baby();
    Nepkin_Sprite = add_tool(napkin, "EV_Tool_1.png", Nepkin_Home, left_of, {0, 50});
    lay_plate();
    lay_milk();
    lay_mash();
    lay_cornflakes();
    lay_juice();
    // Starts at scale 0, which is how the bubble is hidden between requests. The anchor near its
    // lower right corner makes it grow out from there.
    Popup_Sprite = add<Sprite>("EV_Thinking_Popup_1.png", {466.8, 787.83}, {.scale = 0, .anchor = Point{0.9, 0.1}});

    Enter_Nepkin();
  }

  bool touch_began(const Touch& touch) override {
    log_line("Orange_Juice_Glass Tag %d", Juice_Glass->tag());
    if (pick_up_at(touch.at)) return true;
    // Stands before the guard test, so the mixer answers even right after something was picked up.
    // The button is parked except while it may be pressed.
    if (Mixer_Button->contains(touch.at)) start_mixer();
    if (!input_guard.idle()) return true;
    if (Packet_Sprite->tag() == sealed && Packet_Sprite->contains(touch.at)) open_packet();
    // The cap is a child of the bottle, so the touch is converted to the bottle's own coordinates
    // first.
    if (Bottle_Cap->contains(Bottle_Sprite->from_screen(touch.on_screen))) {
      // Taking the cap off sets the state to fixed, so the test below can't put it back on with
      // the same touch.
      if (cap == Cap::to_open) take_cap_off();
      if (cap == Cap::to_close) put_cap_on();
    }
    return true;
  }

 private:
  // Setting the table.

  Sprite* add_tool(int number, const char* picture, Point home, Point (*waiting_place)(Point), Point finger_offset,
                   Point dot_offset = {}) {
    // The home isn't passed to add_loose_tool(), so the sprite is registered while it stands there
    // and sent off the screen afterwards. The used tag keeps it from being picked until offer()
    // arms it.
    auto* sprite = add<Sprite>(picture, home, {.tag = used});
    add_loose_tool(number, sprite, finger_offset, dot_offset);
    sprite->set_position(waiting_place(home));
    return sprite;
  }

  void seat_baby() {
    // The order of adding is the order of drawing: the chair's back, the baby with its face, then
    // the front of the chair.
    add<Sprite>("EV_Chair_Back.png", {382.8, 384});
    auto* baby = add<Sprite>("EV_Character.png", {405, 488});
    auto* eyelids = baby->add<Sprite>("EV_Eye_Blink.png", {363, 604}, {.visible = false});
    eyelids->run(blinking());
    Mouth_Sprite = baby->add<Sprite>("EV_Happy_Mouth.png", {372.8, 480});
    add<Sprite>("EV_Chair_Front.png", {378, 127.1});
  }

  void lay_plate() {
    Plate_Sprite = add<Sprite>("EV_Plate.png", Plate_Home - Point{700, 0});
    int number = first_plate_item;
    for (const auto& [group, at, rotation] : Plate_Item_Pos) {
      // The first item of a group gets z 4 and each later one 1 less, so the four melon pieces
      // have 4, 3, 2 and 1 and earlier slots lie on top.
      const int z = 4 - static_cast<int>(Plate_Item[group].size());
      auto* item = add<Sprite>(plate_picture(group), at, {.z = z, .scale = 0, .rotation = rotation, .tag = used});
      // Numbers run on without gaps inside a group, which eat() uses to work out an item's place
      // in it.
      Plate_Item[group].push_back(&add_loose_tool(number++, item, {0, 70}, {0, 40}));
    }
    Eat_Particle = add_stopped(*this, "EV_eating_1.plist", {420, 457.01}, {.z = 2});
    // The large glass held to the mouth. The small one on the plate is an ordinary plate item, and
    // sip() swaps the two.
    Drink_Glass = add<Sprite>(plate_picture(drink, 2), {411.6, 360}, {.visible = false});
    Drink_Level = Drink_Glass->add<ProgressBar>({plate_picture(drink), upward}, Drink_Glass->size().middle());
    Drink_Level->set_percent(100);
    Whole_Item = add<Sprite>(plate_picture(melon, 2), {409.2, 192.9}, {.scale = 0});
    Knife_Sprite = add_tool(knife, "EV_Knife.png", Knife_Home, left_of, {0, 50});
  }

  void lay_milk() {
    Milk_Sprite = add_tool(carton, "EV_Milk_Thumb.png", Milk_Home, right_of, {0, 50}, {0, 40});
    Bottle_Sprite = add_tool(bottle, "EV_Milk_Bottle_Front.png", Bottle_Home, far_below, {0, 50}, {0, 100});
    const Point middle = Bottle_Sprite->size().middle();
    // The bottle's front is the parent, so negative depths put the milk behind it and the back
    // wall behind the milk. The cap, at the default depth, is in front.
    Bottle_Milk = Bottle_Sprite->add<ProgressBar>({"EV_Milk_Bottle_Milk.png", upward}, middle, {.z = -1});
    Bottle_Sprite->add<Sprite>("EV_Milk_Bottle_Back.png", middle, {.z = -2});
    Bottle_Cap = Bottle_Sprite->add<Sprite>("EV_Milk_Bottle_Cap.png", middle);
  }

  void lay_mash() {
    Potato_Bowl = add<Sprite>("EV_pototo_ani_1_1.png", far_below(Potato_Bowl_Home));
    Pillar_Sprite = add_tool(pestle, "EV_pillar.png", Pillar_Home, left_of, {0, 50}, {-60, 0});
    Mix_Bowl = add<Sprite>("EV_Bowl_ani_2_1.png", far_below(Mix_Bowl_Home));
    Mix_Tool = add_tool(whisk, "EV_Mix_tool_thumb.png", Mix_Tool_Home, left_of, {0, 120}, {0, -50});
    Spoon_Sprite = add_tool(spoon, "EV_Spoon.png", Spoon_Home, right_of, {0, 120}, {-65, 20});
    Spoon_Sprite->set_z(3);
    Spoon_Food = Spoon_Sprite->add<Sprite>("EV_Spoon_Potato.png", {28.5, 73.64}, {.scale = 0});
  }

  void lay_cornflakes() {
    Cornflex_Bowl = add<Sprite>("EV_Bowel_back.png", below(Cornflex_Bowl_Home));
    const Point middle = Cornflex_Bowl->size().middle();
    Cornflex_Fill = Cornflex_Bowl->add<Sprite>("EV_Bowl_Cornflex_1.png", middle, {.scale = 0});
    Cornflex_Bowl->add<Sprite>("EV_Bowel_front.png", middle);
    Packet_Sprite = add_tool(packet, "EV_packet_1.png", Packet_Home, right_of, {0, 120}, {-30, 60});
    // The packet tips by -70 when it pours, and this turn of 70 cancels it, so the flakes fall
    // straight.
    Pour_Particle = add_stopped(*Packet_Sprite, "EV_Drop.plist", {9.21, 161.61}, {.rotation = 70});
  }

  void lay_juice() {
    Juice_Glass = add_tool(glass, "EV_Orange_Glass.png", Juice_Glass_Home, left_of, {0, 120}, {0, 60});
    Juice_Level =
        Juice_Glass->add<ProgressBar>({"EV_Orange_Juice.png", upward}, Juice_Glass->size().middle(), {.z = -1});
    Mixer_Sprite = add<Sprite>("EV_mixer_down.png", below(Mixer_Home));
    Mixer_Sprite->add<Sprite>("EV_Jar_Back.png", {41.9, 211.54});
    // Added between the back and the front of the jar, so the oranges appear to be inside it.
    Orange_Sprite = add_spots(*Mixer_Sprite, "EV_Orange.png", Orange_Pos);
    Mixer_Sprite->add<Sprite>("EV_Jar_Front.png", {39.5, 212.44});
    Mixer_Sprite->add<Sprite>("EV_Top.png", {77.9, 221.45});
    // Has no look of its own to speak of: it is a touch area for the mixer's switch, stretched to
    // 1.5 by 3.
    Mixer_Button = add<Sprite>("dummy_dot.png", parked, {.z = -1, .scale = {1.5, 3}});
    Juice_Particle = add_stopped(*this, "EV_Orage_Juice.plist", {339.6, 273.13});
  }

  // Carrying.

  void show_arrow_hint() override {
    // Tools without a case here, such as the knife or the carton, get no arrow.
    switch (Current_Tool) {
      case napkin: return hand->Arrow1Indi({396, 282.14});
      case bottle: return hand->Arrow1Indi({416.4, 454.31});
      case pestle: return hand->Arrow1Indi(Potato_Bowl_Home);
      case whisk:
      case spoon: return hand->Arrow1Indi(Mix_Bowl_Home);
    }
  }

  void tool_picked(Tool& picked) override {
    input_guard.hold(guard_time);
    // Caught on its way in, it has arrived: the rest of its entry would undo a quick drop.
    picked.thumb->stop_actions();
    // An item caught while still growing would otherwise stay at the size it had when its actions
    // were stopped.
    picked.thumb->set_scale(1);
    // Has to be read before the next line raises the item to 100, or the old depth would be lost.
    if (picked.number >= first_plate_item) Selected_Item_Z = picked.thumb->z();
    if (picked.number >= first_plate_item || picked.number == carton) picked.thumb->set_z(carried_z);
  }

  void tool_moved(Tool& moved) override {
    switch (moved.number) {
      case napkin: return Nepkin_Action();
      case knife: return Knife_Action();
      case carton: return Milk_Bottle_Action();
      case bottle: return Baby_Milk_Bottle_Action();
      case pestle: return Pillar_Action();
      case whisk: return Potato_Mix_Action();
      case spoon: return Spoon_Action();
      case packet: return Cornflex_Action();
      case glass: return Orange_Juice_Glass_Action();
      default: return Plate_Item_Eat_Action(moved);
    }
  }

  void tool_released(Tool& released) override {
    // A tool let go before its action took it returns to its home, and a plate item also gets back
    // its place in the stack.
    released.jump_home();
    if (released.number >= first_plate_item) released.thumb->set_z(Selected_Item_Z);
    hand->HideHand();
  }

  // Lets a tool be picked, and shows where it goes.
  void offer(int number, Point target, Seconds hint_delay = 0) {
    // Arms the tool at once, even if the hint comes later, so it can be caught while it is still
    // sliding in; tool_picked() stops that slide.
    tool(number).thumb->set_tag(armed);
    hand->OneWayMove(tool(number).home, target, 0, hint_delay);
  }

  // The mouth changes after the delay and goes back to smiling by itself when the time is over.
  void open_mouth(Seconds time, Seconds delay = 0) {
    Mouth_Sprite->run(wait(delay), swap_picture("EV_Normal_Mouth.png"), wait(time), swap_picture("EV_Happy_Mouth.png"));
  }

  // The napkin.

  void Enter_Nepkin() {
    Nepkin_Sprite->run(wait(1), slide(Nepkin_Home, back_out));
    offer(napkin, Nepkin_Target, 1.6);
  }

  void Nepkin_Action() {
    if (!Nepkin_Sprite->contains(Nepkin_Target)) return;
    // Once the napkin is on, the first request follows, and from then on each request starts the
    // next.
    put_down(tool(napkin), Nepkin_Target);
    hand->Particle(Nepkin_Target, 0.5);
    Popup_Open(1.5);
  }

  // The round of requests.

  void Popup_Open(Seconds delay) {
    // Steps from 0 to 1 the first time, from 10 to 11, and from 11 back to 1, since 11 % 11 + 1 is
    // 1.
    Request_No = Request_No % juice + 1;
    // The counter is shared by all requests, so it starts afresh here, and again within a request
    // wherever a new kind of step begins.
    Step_Counter = 0;
    Popup_Sprite->set_picture(formatted("EV_Thinking_Popup_%d.png", Request_No));
    Popup_Sprite->run(grow_after(delay, 0.5));
    switch (Request_No) {
      case melon: bring_melon(delay); break;
      case milk: bring_milk(delay); break;
      case mash: bring_potatoes(delay); break;
      case cornflakes: bring_cornflakes(delay); break;
      case juice: bring_mixer(delay); break;
      default: bring_plate_items(delay);
    }
    log_line("item_count %d", Request_No);
  }

  void close_popup() { Popup_Sprite->set_scale(0); }

  // Requests 1 to 6: whatever is on the plate goes to the mouth.

  void Enter_Plate() { Plate_Sprite->run(slide(Plate_Home, back_out)); }

  // Makes an item ready for another round: eating left it at the mouth, shrunk to nothing and no
  // longer armed.
  static void put_on_plate(const Tool& item) {
    item.thumb->set_tag(armed);
    item.thumb->set_position(item.home);
  }

  // Brings in the plate as well, which is still there when the melon follows and leaves during the
  // mash. Sliding to where it already stands changes nothing.
  void bring_plate_items(Seconds delay) {
    Enter_Plate();
    int place_in_line = 0;
    for (const Tool* item : Plate_Item[Request_No]) {
      put_on_plate(*item);
      // The items pop up 0.2 seconds apart. Three of them start at 0.2, 0.4 and 0.6 after the
      // delay and are done at 0.8, before the hand moves at 1.
      item->thumb->run(grow_after(delay + 0.2 * ++place_in_line, 0.2));
    }
    hand->OneWayMove(Plate_Home, {422.4, 460}, 0, delay + 1);
  }

  void Plate_Item_Eat_Action(Tool& item) {
    if (!Contact_Dot->meets(mouth_for_food)) return;
    complete(item);
    // If the raised depth stayed, the next pick in a later round would save 100 as the item's own
    // depth.
    item.thumb->set_z(Selected_Item_Z);
    Request_No == drink ? sip(item) : eat(item);
  }

  // Each bite shrinks one item at the mouth. When as many have been eaten as the group holds, the
  // bubble closes and the next request follows.
  void eat(const Tool& item) {
    const std::vector<Tool*>& group = Plate_Item[Request_No];
    Eat_Particle->set_picture(plate_picture(Request_No));
    Eat_Particle->restart();
    open_mouth(1);
    play_effect("DT_Eat.mp3");
    item.thumb->set_position({415.2, 456.2});
    item.thumb->run(scale_to(1, 0));
    // Gives the place in the group from 1: the second item of request 2 has number 33 and the
    // first 32, so 33 - 32 + 1 = 2.
    log_line("item_count,Plate_Item_No %d %d", Request_No, item.number - group.front()->number + 1);
    hand->Particle(mouth_burst, 1.1);
    if (++Step_Counter < std::ssize(group)) return;
    close_popup();
    log_line("counter %d", Step_Counter);
    Popup_Open(1);
  }

  // This request has a single item, so there is nothing to count. The level, the burst and the
  // glass all follow the same 2.18 seconds.
  void sip(const Tool& item) {
    constexpr Seconds time = 2.18;
    item.thumb->set_scale(0);
    const auto next = [this] {
      Popup_Open(0);
      // Refilled after the glass has been hidden, so the child doesn't see it fill up again.
      Drink_Level->set_percent(100);
    };
    Drink_Glass->run(
        show(), wait(time), move_to(0.2, item.home), wait(1), hide(), [this] { close_popup(); }, wait(1), next,
        place({411.6, 345.32}));
    play_effect("BP_Girl_Drink.mp3");
    Drink_Level->run(fill_to(time, 0));
    hand->Particle(mouth_burst, time);
  }

  // Request 7: a melon is cut up first.

  void bring_melon(Seconds delay) {
    Whole_Item->run(grow_after(delay, 0.5));
    // The knife starts half a second after the melon and the hint another half later, so each
    // thing is noticed in turn.
    Knife_Sprite->run(slide_after(delay + 0.5, Knife_Home));
    offer(knife, Whole_Item->position(), delay + 1);
  }

  // Shared by the knife and the pestle: the sound runs for the 0.6 seconds of the stroke.
  static Action stroke_to(Point end) { return together(move_to(0.6, end), SoundAction::create("HS_cut.mp3", 0.6)); }

  // Each drop on the melon makes one stroke. The knife then goes home by itself and is offered
  // again until three strokes are done.
  void Knife_Action() {
    if (!Contact_Dot->meets(Whole_Item)) return;
    put_down(tool(knife), {331.2, 179.38});
    ++Step_Counter;
    Knife_Sprite->run(wait(0.1), stroke_to({314, 62.2}), move_to(0.2, Knife_Home), [this] { after_stroke(); });
  }

  void after_stroke() {
    // Picture 2 is the whole melon, so strokes 1 and 2 lead to pictures 3 and 4. After the third
    // the loose pieces take its place.
    Whole_Item->set_picture(plate_picture(melon, Step_Counter + 2));
    hand->Particle({392.4, 167.66}, 0.1);
    if (Step_Counter < knife_strokes) return offer(knife, Whole_Item->position());
    for (const Tool* piece : Plate_Item[melon]) {
      put_on_plate(*piece);
      // Shown at full size at once, because they replace the cut melon in the same spot rather
      // than arriving anew.
      piece->thumb->set_scale(1);
    }
    // Prepares the next round: the melon is whole again but hidden at scale 0, and the knife waits
    // off the screen.
    Whole_Item->set_picture(plate_picture(melon, 2));
    Whole_Item->set_scale(0);
    Knife_Sprite->set_position(left_of(Knife_Home));
    // Strokes are over and bites begin; eat() compares this same counter with the number of
    // pieces.
    Step_Counter = 0;
    hand->OneWayMove(Plate_Home, {422.4, 441.69});
  }

  // Request 8: the bottle is opened, filled, closed and drunk.

  void bring_milk(Seconds delay) {
    Milk_Sprite->run(slide_after(delay, Milk_Home));
    Bottle_Sprite->run(slide_after(delay + 0.5, Bottle_Home));
    // Set before the bottle has arrived, so an early tap on the cap is accepted too.
    cap = Cap::to_open;
    hand->Blink({420, 331.72}, 0, delay + 1);
  }

  // Both ways of moving the cap go through here. It is fixed at once, so a tap on the moving cap
  // does nothing, and the follow-up runs when it has landed.
  void move_cap(Point to, const char* picture, Action then) {
    accept_tap(guard_time);
    cap = Cap::fixed;
    Bottle_Cap->run(together(move_to(0.5, to), SoundAction::create("EV_Bottle_Open.mp3", 0.21)), swap_picture(picture),
                    sound("HS_Put_Sound.mp3"), std::move(then));
  }

  void take_cap_off() {
    // The carton is offered when the cap is off, so no milk can be poured into a closed bottle.
    // The target lies beside the bottle, in the bottle's coordinates.
    move_cap({-100, 54}, "EV_Milk_Bottle_Cap_Thumb.png", [this] { offer(carton, carton_hint_end, 1); });
  }

  void Milk_Bottle_Action() {
    // Either the dot is at the neck or the finger has come to the end of the hint, so following
    // the hand exactly is enough.
    if (!Contact_Dot->meets(bottle_neck) && !finger_reached(carton_hint_end)) return;
    put_down(tool(carton), {506, 346});
    open_mouth(4);
    hand->Particle({415.2, 312.79}, 4);
    // Runs side by side with the sequence below. The seven rounds are over before that one, after
    // 3.5 seconds, puts back the picture of the upright carton.
    Milk_Sprite->run(repeat(7, animate(numbered("EV_Milk_Use_1_%d.png", 1, 2), 0.2)));
    Bottle_Milk->run(fill_to(4, 100));
    play_effect("pour_water.mp3");
    // The cap may be put on after 3.5 + 0.2 + 0.5 + 0.5 = 4.7 seconds, when the carton has left.
    // The filling takes 4, so the bottle is full by then.
    Milk_Sprite->run(wait(3.5), swap_picture("EV_Milk_Thumb.png"), move_to(0.2, Milk_Home), wait(0.5),
                     move_by(0.5, {700, 0}), [this] {
                       cap = Cap::to_close;
                       hand->Blink({208.8, 164.06});
                     });
  }

  void put_cap_on() {
    // The bottle can be carried once the cap is back in its place, not from the tap on.
    move_cap(Bottle_Sprite->size().middle(), "EV_Milk_Bottle_Cap.png", [this] { Bottle_Sprite->set_tag(armed); });
    hand->OneWayMove({398.4, 217.24}, {417.6, 442.59}, 0, 1);
  }

  void Baby_Milk_Bottle_Action() {
    if (Contact_Dot->meets(mouth_for_drinks)) drink_up(tool(bottle), {422.4, 318.2}, Bottle_Milk);
  }

  // The bottle or the glass is emptied, put down and cleared away, which ends its request.
  void drink_up(Tool& vessel, Point held_at, ProgressBar* level) {
    // The drunk tag, unlike armed, keeps the vessel from being picked while its level falls.
    put_down(vessel, held_at, drunk);
    // Leaves the level at 0, which is also where the filling of the next round has to start.
    level->run(fill_to(3, 0));
    play_effect("pour_water.mp3");
    // The level is down after 3 seconds. The vessel is home at 4, when the bubble closes, and the
    // next request starts at 6.5.
    vessel.thumb->run(
        wait(3.5), move_to(0.5, vessel.home), [this] { close_popup(); }, wait(1), move_to(0.5, far_below(Bottle_Home)),
        wait(1), [this] { Popup_Open(0); });
    hand->Particle({417.6, 413.75}, 5);
  }

  // Request 9: potatoes are mashed, stirred and spooned.

  void bring_potatoes(Seconds delay) {
    // The bowl still shows the mash of the round before, so its first picture is put back before
    // it slides in.
    Potato_Bowl->set_picture("EV_pototo_ani_1_1.png");
    Potato_Bowl->run(slide_after(delay, Potato_Bowl_Home));
    Pillar_Sprite->run(slide_after(delay + 0.5, Pillar_Home));
    offer(pestle, Potato_Bowl_Home, delay + 1);
  }

  void Pillar_Action() {
    if (!Contact_Dot->meets(Potato_Bowl)) return;
    complete(tool(pestle));
    input_guard.hold(guard_time);
    // The old value picks the path and the raised one the picture: the first strike uses row 0 and
    // picture 2, the fourth row 3 and picture 5.
    const int strike = Step_Counter++;
    Potato_Bowl->run(wait(0.3), swap_picture(formatted("EV_pototo_ani_1_%d.png", Step_Counter + 1)));
    Pillar_Sprite->set_position(Pillar_Strike_From[strike]);
    Pillar_Sprite->run(stroke_to(Pillar_Strike_To[strike]), move_to(0.5, Pillar_Home), [this] { after_strike(); });
  }

  void after_strike() {
    // While strikes are left the pestle is offered again, having been disarmed by its drop.
    if (Step_Counter < pestle_strikes) return offer(pestle, Potato_Bowl_Home);
    Plate_Sprite->run(slide(far_below(Plate_Home), linear));
    Potato_Bowl->run(slide(far_below(Potato_Bowl_Home), linear));
    Pillar_Sprite->run(slide_after(0.5, left_of(Pillar_Home)));
    // Cleared for the stirring, which counts with it to choose the pictures of the second bowl.
    Step_Counter = 0;
    Mix_Bowl->set_picture("EV_Bowl_ani_2_1.png");
    Mix_Bowl->run(slide_after(1, Mix_Bowl_Home));
    Mix_Tool->run(slide_after(2, Mix_Tool_Home));
    offer(whisk, Mix_Bowl_Home, 2.5);
  }

  // Unlike the pestle, the whisk needs one drop for all its work: the four stirs then run by
  // themselves.
  void Potato_Mix_Action() {
    if (!Contact_Dot->meets(inside_bowl)) return;
    complete(tool(whisk));
    Mix_Tool->set_picture("EV_Mix_tool_use.png");
    Mix_Tool->set_position({404.4, 287.55});
    // The counter rises while the action runs, once in each stir, so the bowl goes through
    // pictures 2 to 5.
    const Action stir = sequence(
        together(move_by(0.2, {-30, 0}), SoundAction::create("DT_snd_liquidsuck.mp3", 0.44)),
        [this] { Mix_Bowl->set_picture(formatted("EV_Bowl_ani_2_%d.png", ++Step_Counter + 1)); },
        move_by(0.2, {30, 0}));
    Mix_Tool->run(repeat(stirs, stir), wait(1), swap_picture("EV_Mix_tool_thumb.png"), move_to(0.5, Mix_Tool_Home),
                  move_to(0.2, left_of(Mix_Tool_Home)), [this] { bring_spoon("EV_Spoon_Potato.png", Mix_Bowl_Home); });
    hand->Particle(Mix_Bowl_Home, 3);
  }

  // The spoon serves the mash and the cornflakes alike.

  void bring_spoon(const char* load, Point bowl) {
    // The stirring left this at 4, which would end the spoonfuls after the first one.
    Step_Counter = 0;
    Spoon_Food->set_picture(load);
    Spoon_Sprite->run(move_to(0.5, Spoon_Home));
    offer(spoon, bowl, 0.6);
  }

  void Spoon_Action() {
    // The arrow stays over the mash's place, even when the hand leads to the cornflakes.
    const bool as_hinted =
        finger_reached(Mix_Bowl_Home) || (Request_No == cornflakes && finger_reached(Cornflex_Bowl_Home));
    if (!Contact_Dot->meets(inside_bowl) && !as_hinted) return;
    put_down(tool(spoon));
    // The mouth is open from 0.2 to 2.2 seconds. The spoon starts to be emptied at 0.8 and takes a
    // second, so the bite falls within that time.
    open_mouth(2, 0.2);
    ++Step_Counter;
    // The food has its own action, so it grows or shrinks on the spoon while the spoon's sequence
    // goes on.
    const auto load = [this] { Spoon_Food->run(scale_to(0.2, 1)); };
    const auto swallow = [this] { Spoon_Food->run(sound("DT_Eat.mp3"), scale_to(1, 0)); };
    Spoon_Sprite->run(move_to(0.2, {472.8, 160}), load, wait(0.2), move_to(0.2, {472.8, 423.83}), wait(0.2), swallow,
                      wait(1), move_to(0.2, Spoon_Home), [this] { after_spoonful(); });
  }

  void after_spoonful() {
    // Armed again without a new hint, since the child has just made the same move. After the
    // fourth spoonful the spoon and the bowl leave.
    if (Step_Counter < spoonfuls) return Spoon_Sprite->set_tag(armed);
    Spoon_Sprite->run(slide_after(0.5, right_of(Spoon_Home)));
    (Request_No == mash ? Mix_Bowl : Cornflex_Bowl)->run(slide(far_below(Mix_Bowl_Home), linear));
    close_popup();
    Popup_Open(1);
  }

  // Request 10: the packet is opened and poured.

  void bring_cornflakes(Seconds delay) {
    // Empties the bowl from the round before; the pouring fills it again.
    Cornflex_Fill->set_scale(0);
    Cornflex_Bowl->run(slide_after(delay, Cornflex_Bowl_Home));
    Packet_Sprite->set_picture("EV_packet_1.png");
    // This tag is what touch_began() looks for, so the packet must be opened before it can be
    // carried.
    Packet_Sprite->set_tag(sealed);
    Packet_Sprite->run(slide_after(delay + 0.5, Packet_Home));
    hand->Blink(Packet_Home, 0, delay + 1);
  }

  void open_packet() {
    accept_tap(guard_time);
    // For the next second the packet is neither sealed nor armed, so it can't be opened twice or
    // picked before its hint.
    Packet_Sprite->set_tag(used);
    Packet_Sprite->set_picture("EV_packet_2.png");
    Packet_Sprite->run(wait(1), [this] { offer(packet, Mix_Bowl_Home); });
    hand->Particle(Packet_Home, 1);
  }

  void Cornflex_Action() {
    // The hint for the packet ends at the mash bowl's place, so the finger is compared with that
    // point and not with the cornflakes' own.
    if (!Contact_Dot->meets(above_bowl) && !finger_reached(Mix_Bowl_Home)) return;
    put_down(tool(packet));
    const auto pour = [this] {
      play_effect("EV_Fall.mp3");
      Pour_Particle->restart();
      Cornflex_Fill->run(scale_to(1, 1));
    };
    // The pouring starts at 0.5 and the packet stays tipped for 2 seconds, longer than the 1 that
    // the bowl takes to fill. The spoon comes when the packet has left.
    Packet_Sprite->run(together(move_to(0.5, {471.6, 288.45}), rotate_to(0.5, -70)), pour, wait(2), rotate_to(0.5, 0),
                       move_to(0.5, Packet_Home), wait(1), move_to(0.5, right_of(Packet_Home)),
                       [this] { bring_spoon("EV_Spoon_corn_flax.png", Cornflex_Bowl_Home); });
    hand->Particle(Mix_Bowl_Home, 2);
  }

  // Request 11: the mixer turns five oranges into juice.

  void bring_mixer(Seconds delay) {
    Mixer_Sprite->run(slide_after(delay, Mixer_Home));
    Juice_Glass->run(slide_after(delay + 0.5, Juice_Glass_Home));
    Mixer_Button->set_position({430.8, 163.16});
    // The mixer shrank them to nothing in the round before.
    for (Sprite* orange : Orange_Sprite) orange->set_scale(1);
    hand->Blink(Mixer_Button->position(), 0, delay + 1);
  }

  void start_mixer() {
    play_effect("EV_mixure_start.mp3");
    hand->HideHand();
    // Parking the button prevents a second start while the mixer runs; bring_mixer() puts it back.
    Mixer_Button->set_position(parked);
    int k = 0;
    for (Sprite* orange : Orange_Sprite) {
      ++k;
      // Orange k waits 0.2k, makes one full turn in 2 seconds and shrinks for 0.4k. The first is
      // gone at 2.6 seconds and the fifth at 5, so they vanish one by one.
      orange->run(wait(0.2 * k), repeat(2, rotate_by(1, 180)), scale_to(0.4 * k, 0));
    }
    // The glass has stood on the table since the start but is armed here, so it can't be taken
    // while the juice is still rising.
    const auto juice_ready = [this] {
      offer(glass, {421.2, 445.38}, 0.1);
      Mixer_Sprite->run(slide_after(0.5, below(Mixer_Home)));
    };
    Juice_Level->run(
        wait(0.1), SoundAction::create("EV_Mixer_run.mp3", 2.25), [this] { Juice_Particle->restart(); },
        together(fill_to(3, 100), SoundAction::create("RC_pour_liquid.mp3", 4.26)), juice_ready);
  }

  void Orange_Juice_Glass_Action() {
    if (Contact_Dot->meets(mouth_for_drinks)) drink_up(tool(glass), {422.4, 390}, Juice_Level);
  }

  Sprite *Mouth_Sprite{}, *Popup_Sprite{}, *Nepkin_Sprite{};
  Sprite *Plate_Sprite{}, *Drink_Glass{}, *Whole_Item{}, *Knife_Sprite{};
  Sprite *Milk_Sprite{}, *Bottle_Sprite{}, *Bottle_Cap{};
  Sprite *Potato_Bowl{}, *Pillar_Sprite{}, *Mix_Bowl{}, *Mix_Tool{}, *Spoon_Sprite{}, *Spoon_Food{};
  Sprite *Cornflex_Bowl{}, *Cornflex_Fill{}, *Packet_Sprite{};
  Sprite *Juice_Glass{}, *Mixer_Sprite{}, *Mixer_Button{};  // the button is parked unless it may be pressed
  ProgressBar *Drink_Level{}, *Bottle_Milk{}, *Juice_Level{};
  Particles *Eat_Particle{}, *Pour_Particle{}, *Juice_Particle{};
  // One more than the last plate request, so that a request number is the index; entry 0 stays
  // empty.
  std::array<std::vector<Tool*>, melon + 1> Plate_Item;  // by request
  Spots Orange_Sprite;

  int Request_No = 0;       // 0 until the napkin is on
  int Step_Counter = 0;     // bites, strokes, strikes, stirs or spoonfuls so far
  int Selected_Item_Z = 0;  // of the carried plate item, before it was lifted
  Cap cap = Cap::fixed;     // what a tap on it does
};

}  // namespace

ScenePtr create_Eating_View() { return std::make_unique<Eating_View>(); }

}  // namespace newborn
