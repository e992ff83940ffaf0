// The garden of level 13: each coloured cloth is hung on its own outline on the clothesline.
#include "newborn/frame/laundry_scene.h"

namespace newborn {
namespace {

constexpr Point hung_white_points[] = {{735.6, 506.59}, {680.4, 506.59}, {614.4, 531.83}, {556.8, 524.62}};
constexpr Point Basket_Pos{180, 325};
constexpr Point off_screen{-500, 0};
constexpr const char* basket_picture = "CC_Color_cloth_clean_%d.png";
constexpr const char* spread_picture = "CD_Cloth_Use_%d.png";

struct Cloth_Plan {
  int number;
  Point in_basket;
  Point on_line;
};
// Must stay in the order of the numbers from 1, since outline_of() finds an outline at index
// number - 1.
constexpr Cloth_Plan cloth_plans[] = {
    {1, {151.2, 387.61}, {685.2, 801.35}}, {2, {289.2, 384}, {549.6, 813.07}},    {3, {224.4, 381.3}, {421.2, 795.94}},
    {4, {148.8, 367.77}, {90, 798.65}},    {5, {241.2, 346.14}, {247.2, 799.55}},
};

// The five clothes are tools that may be hung in whatever order the child likes. Picking one
// spreads it out and points at its outline; reaching that outline hides the cloth and gives the
// outline the cloth's picture, while letting go earlier undoes the picking. Hung_Count brings on
// the next button and the applause.
class cloth_dry_view : public Laundry_Scene {
 public:
  cloth_dry_view() : Laundry_Scene("cloth_dry_view", 3) {
    add<Sprite>("CD_Bg.png", canvas_centre);
    for (int n = 4; n >= 1; --n) add<Sprite>(formatted("CD_White_Cloth_%d.png", n), hung_white_points[n - 1]);
    Basket = add<Sprite>("CC_Basket_2.png", Basket_Pos + off_screen, {.z = 2, .flipped = true});
    Basket_Up = add<Sprite>("CC_Basket_Up_2.png", Basket_Pos + off_screen, {.z = 4, .flipped = true});
    for (const Cloth_Plan& plan : cloth_plans) {
      auto* cloth = add<Sprite>(formatted(basket_picture, plan.number), plan.in_basket + off_screen, {.z = basket_z});
      // The sprite starts 500 units to the left, so its home is set to the place in the basket:
      // cloth 1 is created at x = -348.8 but returns to 151.2.
      add_loose_tool(plan.number, cloth, hanging).home = plan.in_basket;
      Cloth_Shadow.push_back(add<Sprite>(formatted("CD_Cloth_Shadow_%d.png", plan.number), plan.on_line, {.z = 2}));
    }
    add<Sprite>("CD_Clip.png", {393.6, 892.39}, {.z = 5});
    add_onward_button({708, 960}, create_cloth_iron_view);

    hand->OneWayMove(cloth_plans[0].in_basket, cloth_plans[0].on_line, 0, 2);
    run(wait(1), [this] { Enter_Basket(); });
  }

  bool touch_began(const Touch& touch) override {
    for (const Cloth_Plan& plan : cloth_plans) {
      if (tool(plan.number).thumb->tag() == armed) grab(tool(plan.number), touch.at);
    }
    tap_onward_button(touch.at);
    return true;
  }

 private:
  void Enter_Basket() {
    Basket->run(slide(Basket_Pos));
    Basket_Up->run(move_to(0.5, Basket_Pos, back_in));
    // Same distance, time and easing as the basket's front, so the clothes stay behind it while
    // moving.
    for (const Cloth_Plan& plan : cloth_plans) tool(plan.number).thumb->run(move_to(0.5, plan.in_basket, back_in));
  }

  Sprite* outline_of(const Tool& cloth) const { return Cloth_Shadow[cloth.number - 1]; }

  void tool_picked(Tool& cloth) override {
    cloth.thumb->set_z(held_z);
    cloth.thumb->set_picture(formatted(spread_picture, cloth.number));
    point_arrow_at(outline_of(cloth));
  }

  // Takes back the height and picture that tool_picked() gave the cloth, then returns it to the
  // basket.
  void tool_released(Tool& cloth) override {
    cloth.thumb->set_z(basket_z);
    cloth.thumb->set_picture(formatted(basket_picture, cloth.number));
    cloth.jump_home();
  }

  void tool_moved(Tool& cloth) override {
    Sprite* outline = outline_of(cloth);
    // Only the cloth's own outline is tested, so passing over another one does nothing.
    if (!contact_of(cloth.thumb).meets(contact_of(outline)) && !finger_reached(outline->position())) return;
    put_down(cloth);
    cloth.thumb->set_visible(false);  // its outline shows it from now on
    outline->set_picture(formatted(spread_picture, cloth.number));
    outline->run(pulse());
    hand->Particle(outline->position(), 0.5);
    // The count includes the cloth just hung: the first four return here, the fifth goes on to the
    // finish.
    if (++Hung_Count < Cloth_Shadow.size()) return;
    View_Enter_Next_Btn();
    applaud(1);
  }

  Sprite* Basket = nullptr;
  Sprite* Basket_Up = nullptr;
  Spots Cloth_Shadow;
  std::size_t Hung_Count = 0;
};

}  // namespace

ScenePtr create_cloth_dry_view() { return std::make_unique<cloth_dry_view>(); }

}  // namespace newborn
