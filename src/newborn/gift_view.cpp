// Level 4: eleven gifts lie about the room. Each one that is tapped comes up as a box, with a present under its lid.
#include "newborn/frame/newborn_scene.h"
#include "newborn/frame/spots.h"

namespace newborn {
namespace {

constexpr Point gift_points[] = {{738, 154.31}, {94.8, 302.87},  {440.4, 698.59}, {436.8, 827.49},
                                 {126, 431.77}, {121.2, 624.68}, {387.6, 457.01}, {442.8, 345.24},
                                 {564, 704},    {130.8, 750.87}, {166.91, 119.75}};
constexpr Point object_points[] = {{57.6, 434.48}, {465.6, 313.69}, {403.2, 705.8}, {402, 816.68},
                                   {69.6, 283.04}, {591.6, 687.77}, {174, 723.83},  {739.2, 42.28},
                                   {81.6, 612.96}, {96, 72.11},     {70.8, 750.87}, {303.6, 486.76}};
constexpr Point first_hint = gift_points[1];

constexpr Point box_waits{1000, canvas_centre.y};
constexpr Point present_in_box{144.5, 149.46};
constexpr Point lid_on_box{131.3, 205.35};
constexpr Point particle_point{378, 543.55};

Action popup_scale_to(double scale) {
  return together(scale_to(0.3, scale), SoundAction::create("GV_Popup_Sound.mp3", 0.29));
}

// Goes round between two states told apart by `unwrapping`: a tap either chooses a gift or opens
// the box that has come up. `choose` leads to `Gift_Popup_Open`, the next tap to `open_box`, and
// the lid's actions to `show_present` and `Gift_Popup_Close`, which lets another gift be chosen or
// ends the level.
class Gift_View : public Newborn_Scene {
 public:
  Gift_View() : Newborn_Scene("Gift_View", {.icon_spot = 2}) {
    add<Sprite>("GV_Bg.png", canvas_centre);
    add_spots(*this, "GV_Bg_Object_%d.png", object_points, {.z = 2});
    Gift = add_spots(*this, "GV_Bg_Gift_%d.png", gift_points);
    for (Sprite* gift : Gift) {
      // The wait is drawn once for each gift, when its action is built, so neighbours can bounce
      // in different rhythms.
      gift->run(forever(wait(random_int(1, 2)), bounce()));
    }

    Gift_Popup = add<Layer>({}, {}, {.z = 5, .scale = 0});
    Gift_Popup->add<Sprite>("GV_Popup.png", canvas_centre);
    Gift_Box_Back = Gift_Popup->add<Sprite>("GV_gift_box_back.png", box_waits, {.visible = false});
    Gift_Box_Rays = Gift_Box_Back->add<Sprite>("GV_Rays.png", {}, {.visible = false});
    Gift_Box_Content = Gift_Box_Back->add<Sprite>("GV_Main_Gift_8.png", present_in_box);
    Gift_Box_Back->add<Sprite>("GV_gift_box_front.png", Gift_Box_Back->size().middle());
    Gift_Box_Lid = Gift_Box_Back->add<Sprite>("GV_gift_box_up.png", lid_on_box);
    Gift_Box_Rays->set_position(Gift_Box_Content->size().middle() + Point{20, 20});
    Gift_Box_Rays->run(forever(rotate_by(1, 360)));

    Gift_Shine_Particle = add_stopped(*this, "GV_Shine_Star.plist", particle_point, {.z = 20});
    Gift_Ribbon_Particle = add_stopped(*this, "GV_Levelup_Ribben.plist", particle_point, {.z = 20});

    hand->Blink(first_hint, 0, 1);
  }

  bool touch_began(const Touch& touch) override {
    if (!input_guard.idle()) return true;
    if (unwrapping) {
      // The box is a child of the popup, so the touch has to be brought into the popup's space
      // before it is compared.
      if (Gift_Box_Back->contains(Gift_Popup->from_screen(touch.on_screen))) open_box();
    } else if (Sprite* gift = first_of(Gift, [&](const Sprite* each) { return each->contains(touch.at); })) {
      choose(gift);
    }
    return true;
  }

 private:
  void choose(Sprite* gift) {
    accept_tap(2);
    unwrapping = true;
    gift->stop_actions();
    // The bounce may have been stopped halfway, so the size is put right before the pulse starts
    // from it.
    gift->set_scale(1);
    gift->run(pulse(), [this, gift] {
      gift->set_scale(0);  // gone, for touches too
      Gift_Popup_Open();
    });
  }

  void Gift_Popup_Open() {
    Gift_Popup->run(popup_scale_to(1));
    // `show_present` shrank the last present to nothing; without this the next one would stay
    // invisible.
    Gift_Box_Content->set_scale(1);
    // The wait matches the 0.3 seconds in which the popup grows, so the box slides in once that is
    // full size.
    Gift_Box_Back->run(wait(0.3), show(), slide(canvas_centre, back_in, 0.3),
                       [this] { Gift_Shine_Particle->restart(); });
    hand->Blink(canvas_centre, 0, 1);
  }

  // The presents come in their own order, whichever gift was chosen.
  void open_box() {
    // Another tap on the open box would count one more present. The lid's moves and wait, 0.4 + 3
    // + 0.4, and the closing, 0.3, take 4.1 seconds, so 6 covers them all.
    accept_tap(6);
    // The count itself goes up inside this call. It picks the present's picture and ends the
    // level, so the line cannot be dropped as mere logging.
    log_line("counter %d", ++Gifts_Opened);
    Gift_Box_Content->set_picture(formatted("GV_Main_Gift_%d.png", Gifts_Opened));
    hand->Particle(canvas_centre, 3);
    const Action scrape = sound("entry_Sound.mp3");
    // The lid sets the pace for the rest: the present appears when it is off, and the popup closes
    // when it is back. It returns to a fixed point, so no error builds up from box to box.
    Gift_Box_Lid->run(
        together(move_by(0.4, {300, 0}, back_in), scrape), [this] { show_present(); }, wait(3),
        together(move_to(0.4, lid_on_box, back_in), scrape), [this] { Gift_Popup_Close(); });
  }

  void show_present() {
    Gift_Ribbon_Particle->restart();
    Gift_Box_Rays->set_visible(true);
    play_effect("GV_Gift_Open.mp3");
    const Action wobble = sequence(scale_to(0.3, {1.1, 0.9}), scale_to(0.3, 1));
    // This takes 0.3 + 3 × 0.6 + 0.1 + 0.3 = 2.5 seconds, less than the 3 that the lid waits, so
    // the present is gone before the lid comes back.
    Gift_Box_Content->run(move_by(0.3, {0, 50}), repeat(3, wobble), move_to(0.1, present_in_box), scale_to(0.3, 0));
  }

  void Gift_Popup_Close() {
    Gift_Popup->run(popup_scale_to(0), [this] {
      unwrapping = false;
      // Moved back only after the popup has shrunk away, so that the jump is not seen and the next
      // box can slide in again.
      Gift_Box_Back->set_position(box_waits);
      Gift_Box_Back->set_visible(false);
      log_line("counter gift value %d", Gifts_Opened);
      // There is one gift for each of the eleven points, so the eleventh present ends the level.
      if (Gifts_Opened == std::ssize(Gift)) end_level(3, 2);
    });
  }

  Spots Gift;
  Layer* Gift_Popup = nullptr;
  Sprite* Gift_Box_Back = nullptr;
  Sprite* Gift_Box_Rays = nullptr;
  Sprite* Gift_Box_Content = nullptr;
  Sprite* Gift_Box_Lid = nullptr;
  Particles* Gift_Shine_Particle = nullptr;
  Particles* Gift_Ribbon_Particle = nullptr;
  int Gifts_Opened = 0;
  bool unwrapping = false;  // until the popup has closed; another gift chosen meanwhile would go uncounted
};

}  // namespace

ScenePtr create_Gift_View() { return std::make_unique<Gift_View>(); }

}  // namespace newborn
