// Level 9, the bathroom: the baby, the toilet and the basin each open a scene of their own, in that order.
#include "newborn/frame/characters.h"
#include "newborn/frame/newborn_scene.h"
#include "widgets/icon_advert.h"

namespace newborn {
namespace {

constexpr int icon_spot = 1;
constexpr double character_scale = 0.6;

constexpr Point Brush_Spot{512.4, 296.56};
constexpr Point Toilet_Spot{270.8, 516.51};
constexpr Point Basin_Spot{645, 484.06};

struct Object {
  Node* node;
  Point spot;  // of its arrow and its burst
  Action pulse;
  ScenePtr (*create_scene)();
};

class Toilet_Main_View : public Newborn_Scene {
 public:
  Toilet_Main_View() : Newborn_Scene("Toilet_Main_View", {.icon_spot = icon_spot, .hint_z = 1000}) {
    add<Sprite>("TV_Main_Bg.png", canvas_centre);
    auto* Small_Toilet = add<Sprite>("TV_Small_Toilet.png", Toilet_Spot);
    auto* Wash_Basin = add<Sprite>("TV_WashBasin.png", Basin_Spot);
    auto* Character_Skeleton =
        add_rig(*this, {"Drevanu.json", "Drevanu.atlas"}, "happy_animation", {354, 503}, {.scale = character_scale});

    objects = {
        {Character_Skeleton, Brush_Spot, pulse(0.65, character_scale), create_Toilet_Brush_View},
        {Small_Toilet, Toilet_Spot, pulse(1.03), create_Toilet_View},
        {Wash_Basin, Basin_Spot, pulse(1.03), create_Toilet_Hand_Wash_View},
    };
    show_indication();
  }

  bool touch_began(const Touch& touch) override {
    const Object* object = armed_object();
    if (object && input_guard.idle() && object->node->contains(touch.at)) Open_Toilet_Subview(*object);
    return true;
  }

 private:
  const Object* armed_object() const { return opened < objects.size() ? &objects[opened] : nullptr; }

  void show_indication() { hand->Arrow1Indi(armed_object()->spot); }

  void Open_Toilet_Subview(const Object& object) {
    play_effect("tapbutton.mp3");
    hand->HideArrow1();
    input_guard.hold(1);
    ++opened;
    object.node->run(object.pulse, wait(0.1), [this, &object] {
      push_scene(object.create_scene());
      prepare_return(object);
    });
  }

  // The room's time stands still while it is covered, so all this is seen only when the child comes back.
  void prepare_return(const Object& finished) {
    widgets::place_newborn_icon_advert(icon_spot);
    if (!armed_object()) return end_level(0.5, 3);
    hand->Particle(finished.spot, 0.5);
    show_indication();
  }

  std::vector<Object> objects;  // in the order of play
  std::size_t opened = 0;
};

}  // namespace

ScenePtr create_Toilet_Main_View() { return std::make_unique<Toilet_Main_View>(); }

}  // namespace newborn
