// What the washing and the drying scene share.
#pragma once

#include <utility>

#include "newborn/frame/newborn_scene.h"

namespace newborn {

// The cloth that the finger holds, if any. It hangs above the finger and in front of everything else.
class Held_Cloth {
 public:
  static constexpr Size contact_size{35, 35};
  static Rect contact_at(Point corner) { return {corner.x, corner.y, contact_size.width, contact_size.height}; }

  explicit operator bool() const { return cloth_ != nullptr; }

  void take(Sprite* cloth) {
    play_effect("tapbutton.mp3");
    cloth_ = cloth;
    Saved_Z = cloth->z();
    cloth->set_z(100);
    cloth->stop_actions();  // caught on its way in, it would be pulled out of the hand
  }

  void follow(Point finger) { cloth_->set_position(finger + Point{0, 100}); }
  bool meets(const Rect& target) const { return contact_at(cloth_->position()).meets(target); }

  void put_back(Point at) { put_down(at, Saved_Z); }
  void put_down(Point at, int z) {
    cloth_->set_position(at);
    std::exchange(cloth_, nullptr)->set_z(z);
  }

 private:
  Sprite* cloth_ = nullptr;
  int Saved_Z = 0;
};

// The button that comes down from above the screen and pushes the next part of the level.
class Onward_Button : public Sprite {
 public:
  struct Source {
    Point shown_at;
    ScenePtr (*next_scene)();
  };

  static Onward_Button* add_to(Node& scene, const Source& source) {
    return scene.add<Onward_Button>(source, {source.shown_at.x, 1300}, {.z = 300});
  }
  explicit Onward_Button(const Source& source) : Sprite("NB_Next.png"), source_(source) {}

  void View_Enter_Next_Btn() { run(move_to(0.5, source_.shown_at, back_out)); }

  void take_tap(Point at) {
    if (tapped_ || !contains(at)) return;
    tapped_ = true;
    play_effect("tapbutton.mp3");
    run(pulse(), [this] { push_scene(source_.next_scene()); });
  }

 private:
  Source source_;
  bool tapped_ = false;
};

}  // namespace newborn
