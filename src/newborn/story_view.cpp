// Level 1 begins: the mother walks in, thinking of her baby. A tap on the thought leads on to the invitation card.
#include "newborn/frame/characters.h"
#include "newborn/frame/newborn_scene.h"

namespace newborn {
namespace {

// Two timed entrances run side by side: the mother starts to slide in after 1 second, and the
// thought grows after 1.5. From then on the scene waits for a touch inside the thought, which
// plays a short pulse and replaces the scene.
constexpr Point mother_waits{-500, 893};
constexpr Point mother_stands{30, 893};
constexpr Point thought_root{367.2, 582.31};
constexpr Point button_in_thought{157.9, 187.04};
constexpr Point burst_spot{493.2, 759.89};

class Story_View : public Newborn_Scene {
 public:
  Story_View() : Newborn_Scene("Story_View", {.icon_spot = 2}) {
    add<Sprite>("SV_Bg.png", canvas_centre);
    mother = add_rig(*this, {"rabbit.json", "rabbit.atlas"}, "normal_animation", mother_waits);
    // It starts at scale 0 and grows out of a point near its lower left corner, where the anchor
    // lies.
    thought = add<Sprite>("SV_Thinking_Popup.png", thought_root, {.scale = 0, .anchor = Point{0.1, 0.1}});
    later_button = thought->add<Sprite>("SV_Popup_later.png", button_in_thought);

    Enter_Mom();
    thought->run(wait(1.5), together(scale_to(0.5, 1), sound("Entry_SFX.mp3")));
  }

  bool touch_began(const Touch& touch) override {
    // While the button pulses it is busy, so a second tap cannot start another change of scene.
    if (thought->contains(touch.at) && !later_button->busy()) go_on();
    return true;
  }

 private:
  void Enter_Mom() { mother->run(wait(1), slide(mother_stands, linear)); }

  void go_on() {
    play_effect("tapbutton.mp3");
    hand->Particle(burst_spot, 0.1);
    later_button->run(pulse(), [] { replace_scene(create_Invitation_Card_View()); });
  }

  Skeleton* mother = nullptr;
  Sprite* thought = nullptr;
  Sprite* later_button = nullptr;
};

}  // namespace

ScenePtr create_Story_View() { return std::make_unique<Story_View>(); }

}  // namespace newborn
