// The balloons of level 2: pump up three of them, then tie each to its own string.
#include "newborn/frame/newborn_scene.h"

namespace newborn {
namespace {

enum Balloon_Tag { loose = -1, tied = 10 };

constexpr int balloon_count = 3;
constexpr int full_stage = 5;
constexpr Point big_balloon_point{369.6, 638.2};
constexpr Point above_finger{0, 100};

struct Small_Balloon {
  Point home;
  Point target;
  int z;
  Sprite* sprite = nullptr;
};
constexpr Small_Balloon small_balloon_plans[balloon_count] = {
    {{184.8, 607.55}, {459.6, 566.99}, 1},
    {{267.6, 494.87}, {558, 602.14}, 2},
    {{148.8, 486.76}, {656.4, 541.75}, 3},
};

std::string big_picture(int number, int stage) { return formatted("RC_Ballon_%d_%d.png", number, stage); }

class Room_Ballon_Glow : public Newborn_Scene {
 public:
  Room_Ballon_Glow() : Newborn_Scene("Room_Ballon_Glow", {.icon_spot = 3, .buttons = Buttons::bottom}) {
    for (const char* picture : {"RC_Bg.png", "RC_Black.png", "RC_Popup.png"}) add<Sprite>(picture, canvas_centre);
    tank = add<Sprite>("RC_Air_tank_1.png", {171.6, 502.99});
    strings = add<Sprite>("RC_popup_dori.png", {541.2, 425.46}, {.visible = false});
    big_balloon = add<Sprite>(big_picture(balloon_number, stage), big_balloon_point);
    for (Small_Balloon balloon : small_balloon_plans) {
      const std::string picture = formatted("RC_small_balloon_%zu.png", small_balloons.size() + 1);
      balloon.sprite = add<Sprite>(picture, balloon.home, {.z = balloon.z, .visible = false});
      small_balloons.push_back(balloon);
    }
    hand->Blink({184.8, 610}, 0, 1);
  }

  bool touch_began(const Touch& touch) override {
    if (balloon_number <= balloon_count && !tank->busy() && tank->contains(touch.at)) pump();
    for (Small_Balloon& balloon : small_balloons) {
      const Sprite* sprite = balloon.sprite;
      if (!in_hand && sprite->visible() && sprite->tag() == loose && sprite->contains(touch.at))
        pick(balloon, touch.at);
    }
    return true;
  }

  void touch_moved(const Touch& touch) override {
    if (!in_hand) return;
    in_hand->sprite->set_position(touch.at + above_finger);
    if (in_hand->sprite->contains(in_hand->target)) tie(*in_hand);
  }

  void touch_ended(const Touch&) override {
    if (!in_hand) return;
    in_hand->sprite->set_position(in_hand->home);
    in_hand->sprite->set_z(in_hand->z);
    empty_hand();
  }

 private:
  // Four strokes of the pump fill a balloon.

  void pump() {
    accept_tap();
    play_effect("RC_Air_ballon_fill.mp3");
    log_line("counter %d", ++stage);
    tank->run(
        repeat(2, animate({"RC_Air_tank_2.png", "RC_Air_tank_1.png"}, 0.1)), [this] { show_stage(); }, wait(1),
        [this] { check_stage(); });
  }

  void show_stage() { big_balloon->set_picture(big_picture(balloon_number, stage)); }

  void check_stage() {
    if (stage < full_stage) return;
    hand->Particle(tank->position());
    stage = 1;
    log_line("ballon_counter %d", balloon_number);
    log_line("ballon_counter %d", ++balloon_number);
    if (balloon_number <= balloon_count) return show_stage();
    big_balloon->set_visible(false);
    tank->run(together(move_by(0.5, {-500, 0}), SoundAction::create("Entry_SFX.mp3", 0.26)));
    strings->run(wait(0.5), show());
    for (const Small_Balloon& balloon : small_balloons) balloon.sprite->run(wait(0.5), show());
    hand->OneWayMove(small_balloons.front().home, small_balloons.front().target, 0, 0.6);
  }

  // Each balloon fits only its own string.

  void pick(Small_Balloon& balloon, Point at) {
    accept_tap();
    in_hand = &balloon;
    balloon.sprite->set_position(at);
    balloon.sprite->set_z(100);
    hand->Arrow1Indi(balloon.target);
  }

  void empty_hand() {
    in_hand = nullptr;
    hand->HideArrow1();
  }

  void tie(Small_Balloon& balloon) {
    empty_hand();
    play_effect("HS_Put_Sound.mp3");
    balloon.sprite->set_tag(tied);
    balloon.sprite->set_position(balloon.target);
    balloon.sprite->run(pulse());
    hand->Particle(balloon.target, 0.3);
    if (++tied_count == balloon_count) change_scene(2);
  }

  Sprite* tank = nullptr;
  Sprite* strings = nullptr;
  Sprite* big_balloon = nullptr;
  std::vector<Small_Balloon> small_balloons;
  Small_Balloon* in_hand = nullptr;
  int balloon_number = 1;  // the one on the pump; past the last when all are full
  int stage = 1;
  int tied_count = 0;
};

}  // namespace

ScenePtr create_Room_Ballon_Glow() { return std::make_unique<Room_Ballon_Glow>(); }

}  // namespace newborn
