// Level 5: pack the mother's bag, ring the doctor, and look after her for the minute that it takes him to come.
#include "newborn/frame/characters.h"
#include "newborn/frame/packing_scene.h"

namespace newborn {
namespace {

// The numbers match the digits in the picture names, and they are what tool() takes.
enum { bag = 1, phone, drink, heart };

constexpr Point above_finger{0, 100};
constexpr Tool_Plan tool_plans[] = {
    {bag, "BP_Thumb_Tool_1.png", "BP_Thumb_Tool_1_1.png", {681.6, 251.49}},  // the second picture is its front
    {phone, "BP_Thumb_Tool_2.png", nullptr, {280.8, 402.03}},
    {drink, "BP_Thumb_Tool_3.png", "BP_Use_Tool_3.png", {390, 393.01}, above_finger},
    {heart, "BP_Thumb_Tool_4.png", "BP_Use_Tool_4.png", {482.4, 360.56}, above_finger},
};

constexpr Point object_homes[] = {{104.4, 549.86}, {49.2, 221.75},  {31.2, 379.49}, {61.2, 919.44}, {97.2, 437.18},
                                  {441.6, 373.18}, {340.8, 656.23}, {49.2, 436.28}, {219.6, 469.63}};
constexpr Packing_Plan packing{.picture = "BP_Object_%d.png",
                               .homes = object_homes,
                               .item_z = 1,
                               .carried_z = 10,
                               .finger_offset = above_finger,
                               .bubble_tip = {543.6, 709.41},
                               .bubble_z = 0};
constexpr Rect bag_opening{603.6, 218.14, 170, 120};
constexpr Point bag_front_spot{682.8, 251.49};
constexpr int inside_bag_z = 3;

struct Bar_Plan {
  int icon;
  int style;
  Point place;
};
constexpr Bar_Plan time_bar_plan{1, 1, {214.8, 920.34}};
constexpr Bar_Plan heart_bar_plan{2, 2, {121.2, 863.55}};
constexpr Bar_Plan drink_bar_plan{3, 2, {307.2, 865.35}};
// add_bar builds each bar this far to the left of its place, and Enter_Ch_Progress adds the same
// distance back.
constexpr Point bar_entry{500, 0};

// What the mother needs, turn and turn about.
struct Need {
  // One need ties a tool to the point its picture must cover to count as given, the end of its
  // hint, its sound and the spot of the burst.
  int tool;
  Point target;
  Point hint_end;
  const char* sound;
  Seconds sound_length;
  int sound_count;
  Point burst;
};
// The sounds run slightly longer than giving_time: twice 2.18 makes 4.36 seconds here, and four
// times 1.07 makes 4.28 for the heart.
constexpr Need thirst{drink, {622.8, 630}, {627.6, 661.63}, "BP_Girl_Drink.mp3", 2.18, 2, {622.8, 640.9}};
constexpr Need heartbeat{heart, {721.6, 490.37}, {721.6, 490.37}, "BP_heart_beat.mp3", 1.07, 4, {624, 667.04}};

constexpr Seconds waiting_time = 60;
// Half the waiting time, so a need that is ignored empties its bar well before the time bar is
// full.
constexpr Seconds drain_time = 30;
constexpr Seconds giving_time = 4;

class Bag_Packing : public Packing_Scene {
 public:
  Bag_Packing()
      : Packing_Scene("Bag_Packing", {.icon_spot = 2, .buttons = Buttons::bottom}, {.exit_x = 1500}, packing) {
    add<Sprite>("BP_Bg.png", canvas_centre);
    add_items_and_bubble();
    add_rig(*this, {"mommy_room_animation.json", "mommy_room_animation.atlas"}, "normal_animation", {430, 855});
    add<Sprite>("BP_Table.png", {344.4, 304.68});

    add_tools(tool_plans);
    install(phone);
    // These two are held back until Decrese_Life arms them, one at a time, as the need for them
    // arises.
    for (const int index : {drink, heart}) tool(index).thumb->set_tag(waiting);

    time_bar = add_bar(time_bar_plan);
    heart_bar = add_bar(heart_bar_plan);
    drink_bar = add_bar(drink_bar_plan);

    Enter_Tool(bag, 1);
  }

  // The chain lets one touch do one thing: tap the bag, tap the phone, or else pick something up.
  bool touch_began(const Touch& touch) override {
    if (take_tap(tool(bag), touch.at)) {
      open_bag();
    } else if (take_tap(tool(phone), touch.at)) {
      ring_doctor();
    } else {
      pick_up_at(touch.at);
    }
    return true;
  }

 private:
  // Returns the filling and not the frame. The frame is its parent, which is how Enter_Ch_Progress
  // finds what to slide in.
  ProgressBar* add_bar(const Bar_Plan& plan) {
    auto* frame = add<Sprite>(formatted("BP_Progressbar_Back_%d.png", plan.style), plan.place - bar_entry, {.z = 1});
    const Point middle = frame->size().middle();
    frame->add<Sprite>(formatted("BP_Progress_Img_%d.png", plan.icon), middle, {.z = 1});
    return frame->add<ProgressBar>({formatted("BP_Progressbar_Front_%d.png", plan.style), rightward}, middle);
  }

  // Only the bag is hinted at from here. The things to pack, the phone, the drink and the heart
  // get their hints where their turn begins.
  void show_hand_hint(int index) override {
    if (index == bag) hand->Blink(tool(bag).slot);
  }

  void show_arrow_hint() override {
    if (is_item(Current_Tool)) hand->Arrow1Indi({686.4, 302.87});
  }

  void tool_moved(Tool& moved) override {
    if (is_item(moved.number)) return Tool1_Action(moved);
    // Whatever is neither an item nor the drink is taken for the heart, so a further tool that can
    // be carried would need a case of its own.
    give(moved.number == drink ? thirst : heartbeat);
  }

  // The bag is opened and packed.

  void open_bag() {
    hand->HideHand();
    tool(bag).thumb->set_picture("BP_Use_Tool_1.png");
    // The bag's picture for the hand is not carried. It serves as the front of the open bag until
    // send_bag_off hides it.
    tool(bag).in_hand->set_position(bag_front_spot);
    hand->Particle(tool(bag).slot, 0.5);
    next_request();
  }

  // Packing is a loop through callbacks: a request is shown, Tool1_Action drops the object in, and
  // the end of that drop calls this again until everything is packed.
  void next_request() {
    if (all_packed()) return send_bag_off();
    Popup_Open();
    hand->OneWayMove(item(wanted()).home, {680.4, 300.17}, 0, 0.6);
  }

  void Tool1_Action(Tool& object) {
    // Runs on each move of the object, and does nothing until its picture touches the opening.
    if (!object.thumb->meets(bag_opening)) return;
    accept();
    drop_in(object, {685, 299.27}, inside_bag_z, [this] { next_request(); });
    hand->Particle({698.4, 226.25}, 1);
  }

  void send_bag_off() {
    hand->HideHand();
    tool(bag).in_hand->set_visible(false);
    Exit_Tool(bag, 0);
    hand->Arrow1Indi(tool(phone).slot);
    // The phone is armed only now, with the bag packed and on its way out.
    tool(phone).thumb->set_tag(armed);
  }

  // The phone has a scene of its own. Time stands still here meanwhile, so the wait ends just after the return.

  void ring_doctor() {
    hand->HideArrow1();
    tool(phone).thumb->run([] { push_scene(create_Phone_Clean()); }, wait(0.1), [this] { back_from_phone(); });
  }

  void back_from_phone() {
    tool(phone).thumb->set_picture("BP_Use_Tool_2.png");
    hand->Particle1(tool(phone).slot, 0.2);
    Enter_Tool(drink, 0.5);
    Enter_Tool(heart, 1.5);
    Enter_Ch_Progress();
  }

  // The wait for the doctor: the time bar must fill before a life bar runs empty.

  void Enter_Ch_Progress() {
    Seconds delay = 0;
    // The delay adds up over the loop, so the bars set off after 0.3, 0.6 and 0.9 seconds.
    for (ProgressBar* bar : {time_bar, heart_bar, drink_bar}) {
      Node* frame = bar->parent();
      frame->run(wait(delay += 0.3), swoop(frame->position() + bar_entry));
    }
    // The wait starts a quarter done, and the remaining 75 percent take the full minute, which is
    // 1.25 percent a second.
    time_bar->set_percent(25);
    time_bar->run(fill_to(waiting_time, 100));
    fill_life_bars();
    Decrese_Life(thirst);
    // Scheduled last, because update judges the level by these percentages and must not see a life
    // bar before it is filled.
    schedule_every_frame("update", [this](Seconds) { update(); });
  }

  void fill_life_bars() {
    heart_bar->set_percent(100);
    drink_bar->set_percent(100);
  }

  ProgressBar* bar_of(const Need& need) const { return need.tool == drink ? drink_bar : heart_bar; }

  // Starts one need: its bar drains from full in 30 seconds, about 3.3 percent a second, and its
  // tool is armed. The other life bar stands still meanwhile.
  void Decrese_Life(const Need& need) {
    bar_of(need)->set_percent(100);
    bar_of(need)->run(fill_to(drain_time, 0));
    tool(need.tool).thumb->set_tag(armed);
    hand->OneWayMove(tool(need.tool).slot, need.hint_end, 0, 2);
  }

  // Meets a need and starts the other one. The bar freezes where it is, say at 40, while the tool
  // is used and glides home. Then it refills in half a second, and two or three seconds later the
  // other need begins. The action keeps a reference to the need, which is sound for the constants
  // above but would not be for a temporary.
  void give(const Need& need) {
    Tool& given = tool(need.tool);
    const bool needed = given.thumb->tag() == armed;  // the level may have been won with the tool in the hand
    if (!needed || !given.in_hand->contains(need.target)) return;
    complete(given);
    ProgressBar* bar = bar_of(need);
    bar->stop_actions();
    run(repeat(need.sound_count, SoundAction::create(need.sound, need.sound_length)));
    given.in_hand->run(
        place(need.target), wait(giving_time), glide_home(given), [bar] { bar->run(fill_to(0.5, 100)); },
        wait(random_int(2, 3)), [this, &need] { Decrese_Life(need.tool == drink ? heartbeat : thirst); });
    hand->Particle(need.burst, giving_time);
  }

  void update() {
    log_line("%.2f,%.2f", time_bar->percent(), heart_bar->percent());
    // Failure is tested first, so a bar that runs empty in the very frame in which the time bar
    // fills still loses the level.
    if (heart_bar->percent() <= 0 || drink_bar->percent() <= 0) {
      stop_the_clock();
      show_message("Fail", "Level Fail");
    } else if (time_bar->percent() >= 100) {
      stop_the_clock();
      end_level(2);
      fill_life_bars();
      // Takes away the armed tag, so that give refuses a tool still in the hand after the win.
      for (const int done : {drink, heart}) tool(done).thumb->set_tag(used);
    }
  }

  void stop_the_clock() {
    unschedule("update");
    hand->HideHand();
    for (ProgressBar* bar : {time_bar, heart_bar, drink_bar}) bar->stop_actions();
    // The action on a tool in use ends by starting the next need. Stopping it keeps a bar from
    // draining again after the level is decided.
    for (const int index : {drink, heart}) tool(index).in_hand->stop_actions();
  }

  ProgressBar* time_bar = nullptr;
  ProgressBar* heart_bar = nullptr;
  ProgressBar* drink_bar = nullptr;
};

}  // namespace

ScenePtr create_Bag_Packing() { return std::make_unique<Bag_Packing>(); }

}  // namespace newborn
