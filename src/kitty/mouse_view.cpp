// Activity 6: mice and bombs pop out of a big cheese. Bopping a mouse fills the bar, and a bomb drains it.
#include <algorithm>
#include <array>
#include <deque>

#include "kitty/frame/kitty_scene.h"

namespace kitty {
namespace {

// A mouse or bomb travels between its start and its top. hit_points are where the hole's two hit
// boxes wait while its mouse is up, and hand_spot is where the striking hand lands.
struct Hole {
  int z;  // of what comes out of it: just behind its row's frame
  Point mouse_start, mouse_top;
  std::array<Point, 2> hit_points;
  Point bomb_start, bomb_top;
  Point hand_spot;
};
constexpr int hole_count = 6;
// A hole's index here is also its index in taken and in Hit_Box. Entries 0 to 2 run down the left
// column and 3 to 5 down the right, so 0 and 3 share a row and a z of 2, behind the frame at z 3.
constexpr std::array<Hole, hole_count> holes{{
    {2, {169, 279}, {165, 453}, {{{172, 628}, {178, 717}}}, {158, 485}, {177, 678}, {147, 804}},
    {4, {158, 145}, {154, 319}, {{{160, 495}, {167, 560}}}, {140, 348}, {160, 556}, {145, 660}},
    {6, {123, -20}, {125, 164}, {{{120, 350}, {135, 433}}}, {110, 160}, {130, 401}, {125, 510}},
    {2, {430, 280}, {428, 454}, {{{440, 628}, {445, 717}}}, {428, 485}, {437, 678}, {412, 804}},
    {4, {401, 150}, {410, 325}, {{{417, 495}, {427, 566}}}, {406, 348}, {421, 556}, {395, 660}},
    {6, {383, -20}, {389, 164}, {{{395, 350}, {403, 433}}}, {388, 160}, {397, 401}, {380, 510}},
}};

constexpr Seconds rise = 0.3;  // sinking takes as long
constexpr Seconds stay = 0.5;
constexpr Seconds linger = 0.3;   // back down, out of sight
constexpr double aim_line = 800;  // above it lies the top bar
constexpr double score = 5;       // per cent of the bar
constexpr Point hand_away{1600, 804};
constexpr Point hit_box_away{2000, 20000};  // not where the tap box is parked, or the two would meet

enum Tag { spawned = 1 };

// What one of the two spawners has out that can still be struck, newest first.
struct Group {
  std::deque<Skeleton*> mice;
  std::deque<Sprite*> bombs;
};

class mouse_view : public Kitty_Scene {
 public:
  mouse_view() : Kitty_Scene("mouse_view", {450, 944}) {
    preload_effects({"P061_monster.mp3", "particals_sound2_FINAL.mp3", "button_touch.mp3", "p023_fly_click.mp3",
                     "Boing-sound-effect.mp3"});
    add<Sprite>("bg_mouse.png", canvas_centre);
    Normal_Hand = add<Sprite>("normal_hand.png", {633, 492}, {.z = 11});
    Attack_Hand = add<Sprite>("atteck_hand.png", {1500, 492}, {.z = 10, .anchor = Point{0.1, 0.3}});
    add<Sprite>("frame_front.png", {314, 683});
    add<Sprite>("frame_middle.png", {303, 561}, {.z = 3});
    add<Sprite>("frame_middle_2.png", {284, 416}, {.z = 5});
    add<Sprite>("bg_cut.png", canvas_centre, {.z = 7});
    add<Sprite>("frame_middle_back.png", {257, 219}, {.z = 7});
    add<Sprite>("progress_back.png", {230, 50}, {.z = 7});
    Progress_Bar =
        add<ProgressBar>({"progress_middle51.png", rightward}, {58, 49}, {.z = 7, .anchor = Point{0.1, 0.5}});
    add<Sprite>("progress_front90.png", {230, 50}, {.z = 7});
    Tap_Box = add_hit_box({230, 50}, 2.2);
    Top_Level_Btn = add<Sprite>("kitty_level.png", {60, 955});
    Top_More_Btn = add<Sprite>("kitty_more.png", {185, 955});
    for (auto& pair : Hit_Box) {
      for (Sprite*& box : pair) box = add_hit_box(hit_box_away);
    }
    next_wave_in(0.5);
  }

 private:
  void touched(Point at) override {
    if (is_aimed(at)) {
      // A withdrawal still pending from the last tap would otherwise take the hand away from this
      // one.
      Attack_Hand->stop_actions();
      Attack_Hand->set_position(at);
      Tap_Box->set_position(at);
      Normal_Hand->set_visible(false);
    }
    // Both searches test against Tap_Box, so it has to be moved first. Bombs get their turn only
    // when no mouse was hit.
    if (!strike_a_mouse(at)) blast_a_bomb();
  }

  void touch_ended(const Touch& touch) override {
    if (!is_aimed(touch.at)) return;
    Tap_Box->set_position(parked);
    withdraw_hand();
    // The 0.2 seconds match withdraw_hand, so the resting hand returns as the striking one goes.
    Normal_Hand->run(hide(), wait(0.2), show());
  }

  bool is_aimed(Point at) const { return !End_Flag && at.y < aim_line; }
  void withdraw_hand() { Attack_Hand->run(wait(0.2), place(hand_away)); }

  // The waves.

  void next_wave_in(Seconds delay) {
    schedule_once("random_objects_come", delay, [this] { random_objects_come(); });
  }

  // One turn of the wave loop: both groups spawn now, Mangae_Method frees the holes after 1 second
  // and asks for the next wave 0.3 later, so waves are 1.3 seconds apart. Leaving through
  // clear_board schedules no further wave, which ends the loop.
  void random_objects_come() {
    // Tested only as a wave starts, so a bomb struck after the bar is full can still take it back
    // to 95 and keep the game going. The equality relies on steps of 5, which a double holds
    // exactly.
    if (Progress_Bar->percent() == 100) return clear_board();
    spawn(group_a);
    spawn(group_b);
    schedule_once("Mangae_Method", 1, [this] { Mangae_Method(); });
  }

  void Mangae_Method() {
    taken = {};
    next_wave_in(0.3);
  }

  // A draw from 0 to 11 picks hole and kind together: 3 is a mouse in hole 3, 9 a bomb in the same
  // hole. If the other group has taken that hole in this wave, nothing comes out for this one.
  void spawn(Group& group) {
    const int draw = random_int(0, 2 * hole_count - 1);
    const int hole = draw % hole_count;
    if (taken[hole]) return;
    taken[hole] = true;
    if (draw < hole_count) {
      raise_mouse(group, hole);
    } else {
      raise_bomb(group, holes[hole]);
    }
  }

  Skeleton* add_mouse(Point at, int z) {
    auto* mouse = add<Skeleton>({"mouse_spine.json", "mouse_spine.atlas"}, at, {.z = z, .tag = spawned});
    mouse->set_time_scale(0.3);
    return mouse;
  }

  // The mouse lives 1.4 seconds: 0.3 up, 0.5 at the top, 0.3 down and 0.3 hidden. As waves are 1.3
  // apart, a group can briefly hold the old mouse beside a new one.
  void raise_mouse(Group& group, int index) {
    const Hole& hole = holes[index];
    Skeleton* mouse = add_mouse(hole.mouse_start, hole.z);
    group.mice.push_front(mouse);
    mouse->play("mouse_smile_animation", {.loop = false});
    const Action stop_smiling = [mouse] { mouse->clear_track(0); };
    // Runs before remove_self, so the group does not keep a pointer to a mouse that has left the
    // scene.
    const Action forget = [&group, mouse] { std::erase(group.mice, mouse); };
    mouse->run(move_to(rise, hole.mouse_top), sound("P061_monster.mp3"), wait(stay), stop_smiling,
               move_to(rise, hole.mouse_start), wait(linger), forget, remove_self());

    for (int i = 0; Sprite * box : Hit_Box[index]) {
      box->stop_actions();
      // The boxes are in place from 0.3 to 0.8 seconds, just while the mouse stands at its top, so
      // one that is still moving is not hit through them.
      box->run(wait(rise), place(hole.hit_points[i++]), wait(stay), place(hit_box_away));
    }
  }

  void raise_bomb(Group& group, const Hole& hole) {
    auto* bomb = add<Sprite>("bomb.png", hole.bomb_start, {.z = hole.z, .tag = spawned});
    group.bombs.push_front(bomb);
    const Action forget = [&group, bomb] { std::erase(group.bombs, bomb); };
    bomb->run(move_to(rise, hole.bomb_top), wait(stay), move_to(rise, hole.bomb_start), wait(linger), forget,
              remove_self());
  }

  // Striking. One touch hits one thing at the most.

  bool strike_a_mouse(Point at) {
    for (Group* group : {&group_b, &group_a}) {
      const auto mouse = std::ranges::find_if(group->mice, [at](const Node* one) { return one->contains(at); });
      if (mouse == group->mice.end()) continue;
      for (int hole = 0; hole < hole_count; ++hole) {
        // A group does not record which hole its mouse came from, so the hole is found by whose
        // hit boxes the tap box meets. The touch must lie on the mouse as well.
        if (std::ranges::none_of(Hit_Box[hole], [this](const Node* box) { return box->meets(Tap_Box); })) continue;
        strike(*mouse, hole);
        group->mice.erase(mouse);
        return true;
      }
    }
    return false;
  }

  void strike(Skeleton* mouse, int hole) {
    for (Sprite* box : Hit_Box[hole]) box->set_position(hit_box_away);
    play_effect("p023_fly_click.mp3");
    run(wait(0.2), sound("Boing-sound-effect.mp3"));
    // The dizzy mouse copies its place from the struck one, so it is made before that is removed.
    // It joins no group and cannot be struck again, but its spawned tag lets clear_board sweep it
    // up.
    Skeleton* dizzy = add_mouse(mouse->position(), mouse->z());
    dizzy->play("mouse_atteck animation");
    dizzy->run(wait(0.6), move_by(0.1, {0, -150}), remove_self());
    mouse->remove();
    Progress_Bar->add_percent(score);
    Attack_Hand->set_position(holes[hole].hand_spot);
    withdraw_hand();
  }

  void blast_a_bomb() {
    for (Group* group : {&group_a, &group_b}) {
      const auto bomb = std::ranges::find_if(group->bombs, [this](const Node* one) { return one->meets(Tap_Box); });
      if (bomb == group->bombs.end()) continue;
      blast(*bomb);
      group->bombs.erase(bomb);
      return;
    }
  }

  void blast(Sprite* bomb) {
    play_effect("No(1).mp3");
    // This also drops the pending forget, so the caller takes the bomb out of its group itself.
    bomb->stop_actions();
    bomb->run(animate({"bomb.png", "blast_1.png", "blast_2.png"}, 0.2));
    bomb->run(wait(0.5), remove_self());
    run(sound("bomb.mp3"), wait(1), [] { stop_all_effects(); });
    Progress_Bar->add_percent(-score);
  }

  // The end. There is no next activity, so the board stays until the player leaves.

  void clear_board() {
    End_Flag = true;
    // Emptied before the nodes go, so no group is left pointing at a removed one.
    group_a = group_b = {};
    while (Node* node = child_tagged(spawned)) node->remove();
    schedule_once("end_particle", 0.1, [this] { end_particle(); });
  }

  void end_particle() {
    add<Particles>("okicon.plist", {392, 512}, {.z = 10})->set_duration(5);
    add<Particles>("effect_juqing01_star01.plist", {512, 512}, {.z = 10})->set_duration(-1);
    add<Particles>("effect_juqing03_star01.plist", {377, 427}, {.z = 10})->set_duration(5);
    play_effect("Claping.mp3");
    play_effect("cheer.mp3");
  }

  bool End_Flag = false;
  std::array<bool, hole_count> taken{};  // in this wave
  Group group_a, group_b;

  Sprite *Normal_Hand{}, *Attack_Hand{}, *Tap_Box{};
  std::array<std::array<Sprite*, 2>, hole_count> Hit_Box{};
  ProgressBar* Progress_Bar{};
};

}  // namespace

ScenePtr create_mouse_view() { return std::make_unique<mouse_view>(); }

}  // namespace kitty
