// The end of level 13: four clothes are ironed, folded and laid on the pile, one after another.
#include "newborn/frame/newborn_scene.h"
#include "newborn/frame/spots.h"
#include "newborn/frame/step_bar.h"
#include "newborn/frame/tool_sound.h"

namespace newborn {
namespace {

constexpr Point Iron_Slot{55.2, 820};
constexpr Point off_screen{-500, 0};
constexpr Point pile_hint{38.4, 483.15};
constexpr int folds = 2;

struct Cloth_Plan {
  int number;
  Point on_board;
  Point on_pile;
  Point crease_points[3];
};
constexpr Cloth_Plan cloth_plans[] = {
    {1, {430.8, 425.46}, {37.2, 499.38}, {{369.6, 547.15}, {350.4, 390.31}, {528, 329.01}}},
    {2, {441.6, 403.83}, {25.2, 426.37}, {{343.2, 395.72}, {514.8, 402.93}, {416.4, 598.54}}},
    {3, {424.8, 418.25}, {3.6, 462.42}, {{384, 504.79}, {474, 402.93}, {378, 406.54}}},
    {4, {421.2, 403.83}, {8.4, 441.69}, {{385.2, 398.42}, {324, 535.44}, {520.8, 503.89}}},
};

struct Cloth : Cloth_Plan {
  Sprite* sprite;
  Spots creases;
};

enum class Stage { creased, ironed, folded, on_pile };  // of the current cloth
enum class Held { nothing, iron, cloth };

class cloth_iron_view : public Newborn_Scene {
 public:
  cloth_iron_view() : Newborn_Scene("cloth_iron_view", {.icon_spot = 1, .hint_z = 1000}) {
    add<Sprite>("CI_bg.png", canvas_centre);
    Iron = add<Sprite>("CI_Iron_thumb.png", Iron_Slot + off_screen, {.z = 10});
    Iron_Particle = Iron->add<Particles>("CI_Iron.plist", {108.4, 152.44}, {.z = -1});
    put_out(Iron_Particle);
    for (const Cloth_Plan& plan : cloth_plans) {
      const std::string crease = formatted("CI_Press_Dirt_%d.png", plan.number);
      clothes.push_back({plan, add<Sprite>(formatted("CI_Cloth_%d_1.png", plan.number), {-800, plan.on_board.y}),
                         add_spots(*this, crease.c_str(), plan.crease_points, {.opacity = 0})});
    }
    step_bar = add<Step_Bar>({}, Step_Bar::usual_start, {.z = 20});
    Contact_Dot = add<Sprite>("dummy_dot.png", {1200, 92}, {.z = -2, .scale = 5});

    Enter_Cloth();
    Enter_Iron();
  }

  bool touch_began(const Touch& touch) override {
    if (Held_Item != Held::nothing) return true;
    if (stage == Stage::creased && Iron->contains(touch.at)) pick_iron();
    if (!input_guard.idle() || stage == Stage::on_pile || !cloth().sprite->contains(touch.at)) return true;
    if (stage == Stage::ironed) {
      fold();
    } else if (stage == Stage::folded) {
      pick_cloth();
    }
    return true;
  }

  void touch_moved(const Touch& touch) override {
    if (Held_Item == Held::iron) move_iron(touch.at);
    if (Held_Item == Held::cloth) move_cloth(touch.at);
  }

  void touch_ended(const Touch&) override {
    if (Held_Item == Held::iron) put_iron_back();
    if (Held_Item == Held::cloth) put_cloth_back();
  }

  void scene_left() override { iron_sound.stop(); }

 private:
  const Cloth& cloth() const { return clothes[Cloth_No - 1]; }

  void Enter_Cloth() {
    stage = Stage::creased;
    cloth().sprite->run(wait(1), slide(cloth().on_board), [this] {
      for (Sprite* crease : cloth().creases) crease->set_opacity(255);
    });
    step_bar->Enter_Progress_Bar();
  }

  void Enter_Iron() {
    Iron->run(wait(0.5), slide(Iron_Slot));
    hand->OneWayMove(Iron_Slot, cloth().on_board, 0, 1);
  }

  // The iron smooths every crease that it touches.

  void pick_iron() {
    play_effect("tapbutton.mp3");
    Held_Item = Held::iron;
    Iron->stop_actions();  // caught on its way in, it would be pulled out of the hand
    Iron->set_picture("CI_Iron_Use.png");
    show_afresh(Iron_Particle);
    hand->HideHand();
  }

  void move_iron(Point finger) {
    Iron->set_position(finger + Point{0, 50});
    Contact_Dot->set_position(Iron->position());
    for (Sprite* crease : cloth().creases) {
      if (is_dirty(crease) && Contact_Dot->meets(crease)) smooth(crease);
    }
  }

  void smooth(Sprite* crease) {
    iron_sound.rub("CI_Iron_Sound.mp3", 6.71);
    log_line("progress_temp_counter %d", ++Rub_Count);
    step_bar->add_percent(0.66);
    if (!rub_off(crease, 5, 10)) return;
    log_line("counter %zu", ++Crease_Done);
    if (Crease_Done == cloth().creases.size()) end_ironing();
  }

  void put_iron_back() {
    Held_Item = Held::nothing;
    Iron->set_position(Iron_Slot);
    Iron->set_picture("CI_Iron_thumb.png");
    put_out(Iron_Particle);
    iron_sound.stop();
  }

  void end_ironing() {
    stage = Stage::ironed;
    Crease_Done = 0;
    step_bar->set_percent(100);
    step_bar->Exit_Progress_Bar();
    put_iron_back();
    Iron->run(wait(0.5), slide(Iron_Slot + off_screen));
    hand->Particle(cloth().on_board, 0.1);
    hand->Blink(cloth().on_board, 0, 0.5);
  }

  // Two taps fold the cloth.

  void fold() {
    play_effect("tapbutton.mp3");
    input_guard.hold(1);
    cloth().sprite->set_picture(formatted("CI_Cloth_%d_%d.png", cloth().number, ++Fold_Count + 1));
    hand->Particle(canvas_centre, 0.5);
    hand->HideHand();
    if (Fold_Count < folds) return hand->Blink(cloth().on_board, 0, 1);
    Fold_Count = 0;
    stage = Stage::folded;
    hand->OneWayMove(cloth().on_board, pile_hint, 0, 0.2);
  }

  // It is carried to the pile.

  void pick_cloth() {
    play_effect("tapbutton.mp3");
    Held_Item = Held::cloth;
    hand->HideHand();
    hand->HideArrow1();  // the arrow of an earlier try is still bouncing, and bounces add up
    hand->Arrow1Indi(pile_hint);
  }

  void put_cloth_back() {
    Held_Item = Held::nothing;
    cloth().sprite->set_position(cloth().on_board);
  }

  void move_cloth(Point finger) {
    Sprite* sprite = cloth().sprite;
    sprite->set_position(finger);
    if (!sprite->contains(cloth().on_pile)) return;
    hand->HideArrow1();
    play_effect("HS_Put_Sound.mp3");
    Held_Item = Held::nothing;
    stage = Stage::on_pile;
    sprite->set_scale(0.6);
    sprite->run(move_to(0.2, cloth().on_pile), wait(0.5), move_by(0.5, off_screen), [this] { next_cloth(); });
    hand->Particle({31.2, 480.45}, 0.2);
  }

  void next_cloth() {
    log_line("cloth_counter %zu", ++Cloth_No);
    if (Cloth_No <= clothes.size()) {
      Enter_Cloth();
      Enter_Iron();
    } else {  // the last level has no next button
      cheer();
      hand->Particle(canvas_centre, 1, true);
    }
  }

  Sprite* Iron = nullptr;
  Particles* Iron_Particle = nullptr;
  Sprite* Contact_Dot = nullptr;
  Step_Bar* step_bar = nullptr;
  Tool_Sound iron_sound{*this};
  std::vector<Cloth> clothes;
  std::size_t Cloth_No = 1;  // after the last cloth the stage stays `on_pile`, in which nothing looks at it
  Stage stage = Stage::creased;
  Held Held_Item = Held::nothing;
  std::size_t Crease_Done = 0;
  int Fold_Count = 0;
  int Rub_Count = 0;  // only logged
};

}  // namespace

ScenePtr create_cloth_iron_view() { return std::make_unique<cloth_iron_view>(); }

}  // namespace newborn
