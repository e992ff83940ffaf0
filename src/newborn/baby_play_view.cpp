// Level 12: free play. A tray offers eight toys; five open on a board of their own, three travel through the room.
#include <array>

#include "newborn/frame/characters.h"
#include "newborn/frame/newborn_scene.h"
#include "newborn/play/card_game.h"
#include "newborn/play/instruments.h"
#include "newborn/play/puzzles.h"

namespace newborn {
namespace {

// The numbers do double duty: toy / toys_a_page gives the page, toy % toys_a_page the place on it,
// and toy + 1 the picture. Piano is 4, so it sits on the second page in the first place and shows
// PV_Thumb_5.png. toy_count must stay last.
enum Toy { shapes, ball, guitar, rings, piano, cards, helicopter, car, toy_count };  // in the order of the tray

constexpr int toys_a_page = 4;
constexpr Point Thumb_Pos[toys_a_page] = {{182, 57.69}, {324, 57.69}, {461, 57.69}, {595.2, 57.69}};
constexpr Point prev_arrow_spot{68, 60};
constexpr Point next_arrow_spot{700, 60};
// Besides the look, this opacity is the arrow's state: press_arrows refuses an arrow that has
// exactly this value.
constexpr int greyed = 150;  // an arrow that leads nowhere

constexpr Point Ball_Home{300, 215.44};
// The first point is not visited itself: the run starts run_up to the right of it, at x 984. Two
// legs then lead left and the last one leads right again.
constexpr Point Toy7_Path[] = {{684, 175.77}, {303.6, 804.06}, {102, 192.9}, {692.4, 350.65}};
constexpr Point Car_Stop{469.2, 182.08};
// Subtracted for a toy that comes in from the left, added for one that comes from the right. The
// ball starts at x 0 and the car at x 769.2.
constexpr Point run_up{300, 0};
constexpr Point way_out{600, 0};

void set_off(Sprite* toy, Point from) {
  toy->stop_actions();  // one that is still leaving would be hidden in the middle of its run
  toy->set_position(from);
  toy->set_visible(true);
}

class Baby_Play_View : public Newborn_Scene {
 public:
  Baby_Play_View() : Newborn_Scene("Baby_Play_View", {.icon_spot = 1, .hint_z = 1000}) {
    coin->Enter_Next_Btn();
    add<Sprite>("PV_Bg.png", canvas_centre);
    add_character();
    add_tray();
    add_toys();
    Thumb_Entry();
    // Touches wait two seconds for the entry. The next arrow is still on its way then, since it
    // sets off after two seconds itself, and the busy check in press_arrows covers the rest.
    set_input_enabled(false);
    schedule_once("Touch_Enable", 2, Touch_Enable);
  }

  // An open board takes the whole touch. The tray underneath reacts only while no board is open.
  bool touch_began(const Touch& touch) override {
    if (Toy_Layer* toy = open_layer()) {
      toy->press(touch);
    } else {
      press_arrows(touch.at);
      press_thumbs(touch.at);
    }
    return true;
  }

  void touch_moved(const Touch& touch) override {
    if (Toy_Layer* toy = open_layer()) toy->drag(touch);
  }

  void touch_ended(const Touch&) override {
    if (Toy_Layer* toy = open_layer()) toy->let_go();
  }

  // The next button may act while cards turn, and the switch outlasts the scene.
  void scene_left() override { Touch_Enable(); }

 private:
  void add_character() {
    auto* baby = add_rig(*this, {"Drevanu.json", "Drevanu.atlas"}, "happy_animation", {152, 821}, {.scale = 0.8});
    baby->add<Sprite>("LS_character_shadow.png", {267, -673}, {.z = -1, .scale = 1.4});
  }

  // The first four thumbnails start 500 below their places and are slid up by Thumb_Entry. The
  // other four already stand in their places, at scale 0 and invisible, until Next_Prev_Action
  // shows their page.
  void add_tray() {
    for (int toy = 0; toy < toy_count; ++toy) {
      const bool first_page = toy < toys_a_page;
      const Point start = Thumb_Pos[toy % toys_a_page] - Point{0, first_page ? 500 : 0};
      Thumb_Sprite[toy] = add<Sprite>(formatted("PV_Thumb_%d.png", toy + 1), start,
                                      {.scale = first_page ? 1 : 0, .visible = first_page});
    }
    Next_Page_Btn = add<Sprite>("PV_Next_Button.png", {next_arrow_spot.x, -500});
    Prev_Page_Btn = add<Sprite>("PV_Next_Button.png", {prev_arrow_spot.x, -500}, {.flipped = true, .opacity = greyed});
  }

  void add_toys() {
    // The boards share this scene's hand and input guard, and report success through the callback.
    // It captures this scene, so no board may call it once the scene is gone.
    const Play_Room room{hand, &input_guard, [this](Seconds delay) { celebrate(delay); }};
    const Look closed{.z = 1, .scale = 0};
    coin->generate_random(Card_Game::card_count);
    layers[shapes] = add<Shape_Sorter>(room, parked, closed);
    layers[guitar] = add<Guitar>(room, parked, closed);
    layers[rings] = add<Ring_Stand>(room, parked, closed);
    layers[piano] = add<Piano>(room, parked, closed);
    layers[cards] = add<Card_Game>(room, parked, closed);

    const Look waiting{.z = 1, .visible = false};
    Ball_Sprite = add<Sprite>("PV_Tool_2.png", parked, waiting);
    Toy7_Sprite = add<Sprite>("PV_Tool_7.png", parked, waiting);
    Car_Sprite = add<Sprite>("PV_Tool_8.png", parked, waiting);
  }

  // The entry is staggered: the first thumbnail waits 0.2 seconds and the fourth 0.8, so the last
  // slide ends after one second.
  void Thumb_Entry() {
    for (int toy = 0; toy < toys_a_page; ++toy) {
      Thumb_Sprite[toy]->run(wait(0.2 * (toy + 1)), slide(Thumb_Pos[toy], linear, 0.2), bounce());
    }
    Prev_Page_Btn->run(wait(1), move_to(0.5, prev_arrow_spot), bounce());
    Next_Page_Btn->run(wait(2), move_to(0.5, next_arrow_spot), bounce());
  }

  void press_arrows(Point at) {
    for (Sprite* arrow : {Next_Page_Btn, Prev_Page_Btn}) {
      if (!arrow->contains(at) || arrow->opacity() == greyed || arrow->busy()) continue;
      play_effect("tapbutton.mp3");
      arrow->run(pulse());
      // Returning here lets one touch turn at most one page. There are just two pages, so the next
      // arrow means page 1 and the other page 0.
      return Next_Prev_Action(arrow == Next_Page_Btn ? 1 : 0);
    }
  }

  void Next_Prev_Action(int Page_No) {
    for (int toy = 0; toy < toy_count; ++toy) {
      Sprite* thumb = Thumb_Sprite[toy];
      // A chosen thumbnail may still be pulsing endlessly. Its action has to go before the scale
      // is reset, or the two would fight over the scale.
      thumb->stop_actions();
      thumb->set_scale(0);
      thumb->set_visible(toy / toys_a_page == Page_No);
      if (thumb->visible()) thumb->run(scale_to(0.2, 1, back_out));
    }
    Prev_Page_Btn->set_opacity(Page_No == 0 ? greyed : 255);
    Next_Page_Btn->set_opacity(Page_No == 0 ? 255 : greyed);
  }

  void press_thumbs(Point at) {
    if (!input_guard.idle()) return;
    for (int toy = 0; toy < toy_count; ++toy) {
      const Sprite* thumb = Thumb_Sprite[toy];
      if (thumb->visible() && !thumb->busy() && thumb->contains(at)) return choose(toy);
    }
  }

  // Boards and travelling toys part ways here, on whether the slot in layers is null. The guard is
  // held for a second, during which press_thumbs ignores further choices.
  void choose(int toy) {
    play_effect("tapbutton.mp3");
    input_guard.hold(1);
    if (layers[toy]) {
      // This must come before open(), because it puts away every board, the chosen one included.
      Hide_All_Layer();
      return layers[toy]->open();
    }
    still_thumbs();
    // The endless pulse marks the toy as chosen and also keeps its thumbnail busy, so it can't be
    // chosen again until still_thumbs ends the pulse.
    Thumb_Sprite[toy]->run(forever(pulse()));
    if (toy == ball) show_Toy2();
    if (toy == helicopter) show_Toy7();
    if (toy == car) show_Toy8();
  }

  void show_Toy2() {
    set_off(Ball_Sprite, Ball_Home - run_up);
    Ball_Sprite->run(together(move_to(4, Ball_Home), rotate_by(4, 360)));
    // Run on the scene and not on the ball, so stopping the ball's actions doesn't touch it. The
    // car's sound, in contrast, is part of the car's own action.
    run(SoundAction::create("PV_Ball_Move_Sound.mp3", 4.49));
  }

  void show_Toy7() {
    set_off(Toy7_Sprite, Toy7_Path[0] + run_up);
    Toy7_Sprite->run(move_to(2, Toy7_Path[1]), move_to(2, Toy7_Path[2]), flip(true), move_to(2, Toy7_Path[3]));
  }

  void show_Toy8() {
    set_off(Car_Sprite, Car_Stop + run_up);
    Car_Sprite->run(together(move_to(4, Car_Stop), SoundAction::create("PV_car.mp3", 4)));
  }

  // The boards are cleared after the delay plus the 3.35 seconds of the cheer.
  void celebrate(Seconds delay) {
    run(wait(delay), SoundAction::create("RC_cheer.mp3", 3.35), [this] { Hide_All_Layer(); });
  }

  // The travelling toys are sent off even if they are not out. That does no harm, as they end
  // hidden and set_off gives them a fresh position before the next run.
  void Hide_All_Layer() {
    for (Toy_Layer* layer : layers) {
      if (layer) layer->put_away();
    }
    hand->HideHand();  // a cheer may end after the child has opened another toy
    still_thumbs();
    Ball_Sprite->run(together(move_by(1, way_out), rotate_by(1, 360)), hide());
    Toy7_Sprite->run(move_by(1, way_out), hide());
    Car_Sprite->run(move_by(1, way_out * -1), hide());
  }

  // Resets the thumbnails of both pages. Those of the other page stay invisible, so their scale
  // doesn't matter until Next_Prev_Action sets it to 0 and lets them grow.
  void still_thumbs() {
    for (Sprite* thumb : Thumb_Sprite) {
      thumb->stop_actions();
      thumb->set_scale(1);
    }
  }

  // Null means that the tray has the touch. The slots of the travelling toys are null themselves
  // and have to be skipped.
  Toy_Layer* open_layer() const {
    for (Toy_Layer* layer : layers) {
      if (layer && layer->is_open()) return layer;
    }
    return nullptr;
  }

  std::array<Sprite*, toy_count> Thumb_Sprite{};
  Sprite* Next_Page_Btn = nullptr;
  Sprite* Prev_Page_Btn = nullptr;
  std::array<Toy_Layer*, toy_count> layers{};  // null for the toys that travel
  Sprite* Ball_Sprite = nullptr;
  Sprite* Toy7_Sprite = nullptr;
  Sprite* Car_Sprite = nullptr;
};

}  // namespace

ScenePtr create_Baby_Play_View() { return std::make_unique<Baby_Play_View>(); }

}  // namespace newborn
