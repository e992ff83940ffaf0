// The toilet of level 9: wait with a book, take away the juice, clean up what it spilt, and flush.
#include "newborn/frame/washroom_scene.h"

namespace newborn {
namespace {

// The puddle is listed among the tools but is never carried: it is the dirt that the spray rubs
// off in Tool5_Action.
enum { book = 1, alarm_clock, juice, puddle, spray, flush };

constexpr Tool_Plan tool_plans[] = {
    {book, "TV_Toilet_Thumb_1.png", nullptr, {398.4, 419.15}},
    {alarm_clock, "TV_Toilet_Thumb_2.png", nullptr, {105.6, 123.49}},
    {juice, "TV_Toilet_Thumb_3.png", nullptr, {381.6, 354.25}},
    {puddle, "TV_Toilet_Thumb_4.png", nullptr, {380.4, 146.93}},
    {spray, "TV_Toilet_Thumb_5.png", "TV_Toilet_Use_5.png", {128.4, 135.21}, {-50, 120}, {-110, -10}},
    {flush, "TV_Toilet_Thumb_6.png", nullptr, {728.4, 886.08}},
};

constexpr Point spray_target{415.2, 104.56};

class Toilet_View : public Washroom_Scene {
 public:
  Toilet_View()
      : Washroom_Scene("Toilet_View",
                       {.background = "TV_Toilet_Bg.png", .icon_spot = 3, .exit_x = -500, .thumb_z = 2}) {
    add_character({384, 554.37});
    Red_Hand = add<Sprite>("TV_Red_Hand.png", {388, 674}, {.z = 1, .opacity = 0});
    add<Sprite>("TV_Toilet_Tray.png", {-300, 55}, {.z = 1})->run(move_to(0.5, {152.4, 48.68}));

    add_tools(tool_plans);
    for (const int index : {book, alarm_clock}) tool(index).thumb->set_tag(waiting);  // only to be looked at
    for (const int index : {juice, puddle, flush}) install(index);
    // The juice and the puddle are in place but clear until show_juice and spill bring them out.
    for (const int index : {juice, puddle}) tool(index).thumb->set_opacity(0);
    tool(spray).in_hand->add<Sprite>("TV_spray_use.png", {-86.6, 27.49})->run(flashing(0.1, 0.2));

    Sprite* dial = tool(alarm_clock).thumb;
    auto* Clock_Hand_1 = dial->add<Sprite>("TV_Toilet_Thumb_2_1.png", {103.6, 88.19}, {.anchor = Point{0, 0}});
    // The anchor at a corner of the picture makes the hand turn about its end. Its two turns of 3
    // seconds are counted from the making of the scene, not from the clock's arrival.
    Clock_Hand_1->run(repeat(2, rotate_by(3, 360)));
    dial->add<Sprite>("TV_Toilet_Thumb_2_2.png", {95.2, 94.5}, {.anchor = Point{1, 0}});

    Enter_Tool(book, 1);
    Enter_Tool(alarm_clock, 2);
  }

 private:
  void show_hand_hint(int index) override {
    // The story hangs on this call: without it neither the juice nor anything after it would come,
    // for picking the book or the clock starts nothing.
    if (index == alarm_clock) Tool2_Action();  // it needs no hand: it starts as it arrives
    if (index == spray) hand->OneWayMove(tool(spray).slot, spray_target);
  }

  void show_arrow_hint() override {
    if (Current_Tool == spray) hand->Arrow1Indi(spray_target);
  }

  void tool_picked(Tool& picked) override {
    switch (picked.number) {
      case juice: return Tool3_Action();
      case spray: return start_spraying();
      case flush: return pull_chain();
    }
  }

  // The spray is the one tool here that is carried, so the argument is not looked at.
  void tool_moved(Tool&) override { Tool5_Action(); }

  // The clock ticks and rocks while the baby sits.

  void Tool2_Action() {
    tool_sound.loop("HS_Clock.mp3");
    // Swings to 10 degrees, then to -10, then back to 0, so that the six rocks do not add up to a
    // tilt. At 0.6 seconds each they last 3.6, and the juice comes half a second later.
    const Action rock = sequence(rotate_by(0.2, 10), rotate_by(0.2, -20), rotate_to(0.2, 0));
    const Action time_is_up = [this] {
      hand->Particle({380.4, 373.18}, 0.2);
      tool_sound.stop();
    };
    tool(alarm_clock).thumb->run(repeat(6, rock), time_is_up, wait(0.5), [this] { show_juice(); });
  }

  // Juice does not belong on the toilet.

  void show_juice() {
    Exit_Tool(book, 0);
    Exit_Tool(alarm_clock, 1);
    input_guard.hold(2);
    tool(juice).thumb->run(wait(1), flashing(0.1, 0.2));
    ask_for_tap(juice, tool(juice).slot, 1);
  }

  void Tool3_Action() {
    complete(tool(juice));
    Red_Hand->run(flashing(0.2, 0.3));
    run(repeat(5, SoundAction::create("DT_wrong_item.mp3", 0.41)), wait(0.1), [this] { spill(); });
  }

  void spill() {
    for (Sprite* sprite : {Red_Hand, tool(juice).thumb}) {
      // The flashing is stopped first, or it would go on changing the opacity that the next line
      // sets to 0.
      sprite->stop_actions();
      sprite->set_opacity(0);
    }
    tool(puddle).thumb->run(wait(1), fade_in(1));
    Character->Face->run(wait(1), swap_picture(Sitting_Baby::closed_mouth));
    hand->Particle({375.6, 344.34}, 0.5);
    Enter_Tool(spray, 2);
  }

  // The puddle is sprayed away.

  void start_spraying() {
    step_bar->Enter_Progress_Bar();
    tool_sound.loop("PC_Spray.mp3");
  }

  void Tool5_Action() {
    Sprite* dirt = tool(puddle).thumb;
    // Moves beside the puddle count for nothing, nor do moves once it is gone, so the ending below
    // runs once.
    if (!Contact_Dot->meets(dirt) || !is_dirty(dirt)) return;
    make_progress(0.39);
    log_line("counter %d", ++Rub_Count);
    // The puddle decides when the work is done, not the bar, which at 0.39 a move would need 257
    // moves to fill. Hence the bar is set to 100 at the end.
    if (!rub_off(dirt, 1, 5)) return;

    Character->Face->set_picture(Sitting_Baby::happy_mouth);
    step_bar->set_percent(100);
    hand->Particle({378, 121.69});
    complete(tool(spray));
    tool(spray).in_hand->run(glide_home(tool(spray)), wait(0.5), [this] {
      Exit_Tool(spray, 0.5);
      step_bar->Exit_Progress_Bar();
      // The hint points about 150 below the slot of the flush, at 735.55 instead of 886.08.
      ask_for_tap(flush, {720, 735.55}, 1);
    });
  }

  void pull_chain() {
    complete(tool(flush));
    play_effect("TV_water_flush.mp3");
    tool(flush).thumb->run(together(move_by(0.5, {0, -50}), SoundAction::create("wrong_put_sfx.mp3", 0.7)));
    return_to_hub(5, 6);
  }

  Sprite* Red_Hand = nullptr;
  int Rub_Count = 0;  // only logged
};

}  // namespace

ScenePtr create_Toilet_View() { return std::make_unique<Toilet_View>(); }

}  // namespace newborn
