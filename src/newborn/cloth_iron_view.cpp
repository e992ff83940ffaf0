// The end of level 13: four clothes are ironed, folded and laid on the pile, one after another.
#include "newborn/frame/laundry_scene.h"

namespace newborn {
namespace {

// Lies below the clothes' numbers, which start at 1, so the three tool handlers can tell iron and
// cloth apart.
constexpr int iron = 0;  // as a tool; the clothes go by their numbers
constexpr Point Iron_Slot{55.2, 820};
constexpr Point off_screen{-500, 0};
// Used for hints only; whether a cloth has arrived is judged by its own on_pile point.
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

// Decides what a touch may do: take the iron while creased, fold while ironed, carry while folded,
// and nothing once on the pile.
enum class Stage { creased, ironed, folded, on_pile };  // of the current cloth

// Takes the clothes through the same round one at a time, with Cloth_No naming the current one and
// stage the part of the round. Ironing ends when the last crease is gone, two taps fold the cloth,
// and dragging it to the pile leads to next_cloth(), which starts the round again or applauds.
class cloth_iron_view : public Laundry_Scene {
 public:
  cloth_iron_view() : Laundry_Scene("cloth_iron_view", 1) {
    add<Sprite>("CI_bg.png", canvas_centre);
    Iron = add<Sprite>("CI_Iron_thumb.png", Iron_Slot + off_screen, {.z = 10});
    add_loose_tool(iron, Iron, {0, 50}).home = Iron_Slot;
    Iron_Particle = add_stopped(*Iron, "CI_Iron.plist", {108.4, 152.44}, {.z = -1});
    for (const Cloth_Plan& plan : cloth_plans) {
      const std::string crease = formatted("CI_Press_Dirt_%d.png", plan.number);
      // The creases are placed at their final points and not on the moving cloth, so they stay
      // invisible until Enter_Cloth() has brought it to the board.
      clothes.push_back({plan, add<Sprite>(formatted("CI_Cloth_%d_1.png", plan.number), {-800, plan.on_board.y}),
                         add_spots(*this, crease.c_str(), plan.crease_points, {.opacity = 0})});
      add_loose_tool(plan.number, clothes.back().sprite).home = plan.on_board;
    }
    add_step_bar(20);
    Contact_Dot->set_scale(5);

    Enter_Cloth();
    Enter_Iron();
  }

  bool touch_began(const Touch& touch) override {
    if (stage == Stage::creased) grab(tool(iron), touch.at);
    if (!input_guard.idle()) return true;
    // Tested before the ironed stage, so that the touch which makes the second fold, and sets the
    // stage to folded, cannot also pick the cloth up.
    if (stage == Stage::folded && grab(tool(cloth().number), touch.at)) input_guard.hold(1);
    if (stage == Stage::ironed && cloth().sprite->contains(touch.at)) fold();
    return true;
  }

 private:
  const Cloth& cloth() const { return clothes[Cloth_No - 1]; }

  void tool_picked(Tool& picked) override { picked.number == iron ? heat_iron() : point_at_pile(); }
  void tool_moved(Tool& moved) override { moved.number == iron ? move_iron() : move_cloth(moved); }
  void tool_released(Tool& released) override { released.number == iron ? put_iron_back() : put_cloth_back(); }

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

  void heat_iron() {
    Iron->set_picture("CI_Iron_Use.png");
    show_afresh(Iron_Particle);
  }

  void move_iron() {
    // One movement may rub several creases. Those already gone are skipped, so Crease_Done counts
    // each of them once.
    for (Sprite* crease : cloth().creases) {
      if (is_dirty(crease) && Contact_Dot->meets(crease)) smooth(crease);
    }
  }

  void smooth(Sprite* crease) {
    tool_sound.rub("CI_Iron_Sound.mp3", 6.71);
    log_line("progress_temp_counter %d", ++Rub_Count);
    // These small steps need not add up to 100, as end_ironing() fills the bar.
    step_bar->add_percent(0.66);
    if (!rub_off(crease, 5, 10)) return;
    log_line("counter %zu", ++Crease_Done);
    if (Crease_Done == cloth().creases.size()) end_ironing();
  }

  void put_iron_back() {
    tool(iron).jump_home();
    Iron->set_picture("CI_Iron_thumb.png");
    put_out(Iron_Particle);
  }

  // The crease count goes back to 0 for the next cloth. The iron is first put back in its slot,
  // cold, and then slides out from there to x = 55.2 - 500 = -444.8.
  void end_ironing() {
    complete(tool(iron));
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
    accept_tap(1);
    // Picture 1 is the unfolded cloth, so the first tap shows picture 2 and the second picture 3.
    cloth().sprite->set_picture(formatted("CI_Cloth_%d_%d.png", cloth().number, ++Fold_Count + 1));
    hand->Particle(canvas_centre, 0.5);
    if (Fold_Count < folds) return hand->Blink(cloth().on_board, 0, 1);
    // Reset here, or the next cloth would start with picture 4.
    Fold_Count = 0;
    stage = Stage::folded;
    hand->OneWayMove(cloth().on_board, pile_hint, 0, 0.2);
  }

  // It is carried to the pile.

  void point_at_pile() {
    hand->HideArrow1();  // the arrow of an earlier try is still bouncing, and bounces add up
    hand->Arrow1Indi(pile_hint);
  }

  void put_cloth_back() {
    tool(cloth().number).jump_home();
    point_at_pile();  // the only hint that is left
  }

  void move_cloth(Tool& folded) {
    Sprite* sprite = folded.thumb;
    // The cloth's picture has to cover the point; the finger's position does not count.
    if (!sprite->contains(cloth().on_pile)) return;
    put_down(folded);
    // Set before the movement starts, so no touch can take the cloth while it shrinks, lands and
    // slides away.
    stage = Stage::on_pile;
    sprite->set_scale(0.6);
    sprite->run(move_to(0.2, cloth().on_pile), wait(0.5), move_by(0.5, off_screen), [this] { next_cloth(); });
    hand->Particle({31.2, 480.45}, 0.2);
  }

  void next_cloth() {
    log_line("cloth_counter %zu", ++Cloth_No);
    // Cloth_No has already been raised: 2 to 4 bring the next cloth, 5 ends the level.
    if (Cloth_No <= clothes.size()) {
      Enter_Cloth();
      Enter_Iron();
    } else {  // the last level has no next button
      applaud(1);
    }
  }

  Sprite* Iron = nullptr;
  Particles* Iron_Particle = nullptr;
  std::vector<Cloth> clothes;
  std::size_t Cloth_No = 1;  // after the last cloth the stage stays `on_pile`, in which nothing looks at it
  Stage stage = Stage::creased;
  std::size_t Crease_Done = 0;
  int Fold_Count = 0;
  int Rub_Count = 0;  // only logged
};

}  // namespace

ScenePtr create_cloth_iron_view() { return std::make_unique<cloth_iron_view>(); }

}  // namespace newborn
