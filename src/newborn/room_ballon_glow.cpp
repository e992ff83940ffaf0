// The balloons of level 2: pump up three of them, then tie each to its own string.
#include "newborn/frame/tool_scene.h"

namespace newborn {
namespace {

// Taps on the pump raise a stage counter until a balloon is full, then balloon_number moves on to
// the next one. When it passes the last, the pump leaves and the same scene turns into a matching
// game. The small balloons exist from the start, but hidden and tagged waiting; arming them opens
// the second half, and the scene is left once none is armed. Both halves share touch_began, where
// the number and the tags decide what a touch can do.
constexpr int balloon_count = 3;
constexpr int full_stage = 5;
constexpr Point big_balloon_point{369.6, 638.2};
constexpr Point above_finger{0, 100};

// The balloon appears at home and has to cover target; z is the layer it returns to after being
// carried at 100.
struct Small_Balloon {
  Point home;
  Point target;
  int z;
};
constexpr Small_Balloon small_balloons[balloon_count] = {
    {{184.8, 607.55}, {459.6, 566.99}, 1},
    {{267.6, 494.87}, {558, 602.14}, 2},
    {{148.8, 486.76}, {656.4, 541.75}, 3},
};

std::string big_picture(int number, int stage) { return formatted("RC_Ballon_%d_%d.png", number, stage); }

class Room_Ballon_Glow : public Tool_Scene {
 public:
  Room_Ballon_Glow() : Tool_Scene("Room_Ballon_Glow", {.icon_spot = 3, .buttons = Buttons::bottom}, {}) {
    for (const char* picture : {"RC_Bg.png", "RC_Black.png", "RC_Popup.png"}) add<Sprite>(picture, canvas_centre);
    tank = add<Sprite>("RC_Air_tank_1.png", {171.6, 502.99});
    strings = add<Sprite>("RC_popup_dori.png", {541.2, 425.46}, {.visible = false});
    big_balloon = add<Sprite>(big_picture(balloon_number, stage), big_balloon_point);
    for (int i = 0; i < balloon_count; ++i) {
      const Look unseen{.z = small_balloons[i].z, .visible = false, .tag = waiting};
      add_loose_tool(i, add<Sprite>(formatted("RC_small_balloon_%d.png", i + 1), small_balloons[i].home, unseen),
                     above_finger);
    }
    hand->Blink({184.8, 610}, 0, 1);
  }

  bool touch_began(const Touch& touch) override {
    if (balloon_number <= balloon_count && !tank->busy() && tank->contains(touch.at)) pump();
    for (int i = 0; i < balloon_count; ++i) try_pick(tool(i), touch.at, 0);
    return true;
  }

 private:
  // Four strokes of the pump fill a balloon.

  void pump() {
    accept_tap();
    play_effect("RC_Air_ballon_fill.mp3");
    // The stage is raised inside the log call, so dropping that line would stop the filling. The
    // sequence started below keeps the tank busy, and touch_began ignores the pump until it ends.
    log_line("counter %d", ++stage);
    tank->run(
        repeat(2, animate({"RC_Air_tank_2.png", "RC_Air_tank_1.png"}, 0.1)), [this] { show_stage(); }, wait(1),
        [this] { check_stage(); });
  }

  void show_stage() { big_balloon->set_picture(big_picture(balloon_number, stage)); }

  void check_stage() {
    if (stage < full_stage) return;
    hand->Particle(tank->position());
    // The stage must be back at 1 before show_stage builds the next name: after RC_Ballon_1_5.png
    // comes RC_Ballon_2_1.png.
    stage = 1;
    log_line("ballon_counter %d", balloon_number);
    log_line("ballon_counter %d", ++balloon_number);
    if (balloon_number <= balloon_count) return show_stage();
    big_balloon->set_visible(false);
    tank->run(together(move_by(0.5, {-500, 0}), SoundAction::create("Entry_SFX.mp3", 0.26)));
    strings->run(wait(0.5), show());
    for (int i = 0; i < balloon_count; ++i) {
      Sprite* balloon = tool(i).thumb;
      // Arming follows the show in one sequence, so a balloon keeps its waiting tag for as long as
      // it is unseen.
      balloon->run(wait(0.5), show(), [balloon] { balloon->set_tag(armed); });
    }
    hand->OneWayMove(small_balloons[0].home, small_balloons[0].target, 0, 0.6);
  }

  // Each balloon fits only its own string.

  void show_arrow_hint() override { hand->Arrow1Indi(small_balloons[Current_Tool].target); }

  void tool_picked(Tool& balloon) override {
    balloon.thumb->set_position(Touch_Pos);
    balloon.thumb->set_z(100);
  }

  void tool_released(Tool& balloon) override {
    balloon.jump_home();
    balloon.thumb->set_z(small_balloons[balloon.number].z);
  }

  void tool_moved(Tool& balloon) override {
    const Point target = small_balloons[balloon.number].target;
    if (!balloon.thumb->contains(target)) return;
    put_down(balloon, target);
    balloon.thumb->run(pulse());
    hand->Particle(target, 0.3);
    // put_down comes first, so that the balloon just placed no longer counts as armed here.
    if (!first_armed(0, balloon_count - 1)) change_scene(2);
  }

  Sprite* tank = nullptr;
  Sprite* strings = nullptr;
  Sprite* big_balloon = nullptr;
  int balloon_number = 1;  // the one on the pump; past the last when all are full
  int stage = 1;
};

}  // namespace

ScenePtr create_Room_Ballon_Glow() { return std::make_unique<Room_Ballon_Glow>(); }

}  // namespace newborn
