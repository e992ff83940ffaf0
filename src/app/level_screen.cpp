// The newborn game's map: thirteen levels round the little rabbit, all of them open.
#include <array>

#include "ads/trovada.h"
#include "app/levels.h"
#include "app/screen.h"
#include "app/screens.h"
#include "app/state.h"
#include "engine/engine.h"
#include "widgets/banner.h"
#include "widgets/parking.h"

using namespace engine;

namespace app {
namespace {

// Clockwise from the top.
constexpr std::array<Point, 13> Level_Pos{{
    {391.2, 829.3},
    {584.4, 767.1},
    {668.4, 605.75},
    {673.2, 448},
    {667.2, 282.14},
    {619.2, 102.76},
    {441.6, 94.65},
    {259.2, 90.14},
    {97.2, 188.39},
    {91.2, 348.85},
    {86.4, 519.21},
    {94.8, 685.97},
    {202.8, 829.3},
}};
// The back button waits off the canvas here and slides to its spot.
constexpr Point back_start{1500, 940};
constexpr Point back_spot{645, 940};

// Every tap on a button passes through accept_tap(), which uses an action on the background as its
// timer. A chosen level is kept in the shared state and opened a second later.
class Level_Screen : public Screen {
 public:
  Level_Screen() : Screen("Level_Screen") {
    log_line("L1---");
    Map_Bg = add<Sprite>("LS_Bg.png", canvas_centre);

    auto* Map_Character = add<Skeleton>({"Drevanu.json", "Drevanu.atlas"}, {225, 700}, {.scale = 0.6});
    Map_Character->queue("happy_animation");
    Map_Character->set_time_scale(0.2);
    Map_Character->add<Sprite>("LS_character_shadow.png", {267, -673}, {.z = -1, .scale = 1.4});

    // Levels count from 1 and the array from 0, hence the `level - 1` wherever a position is
    // looked up.
    for (int level = 1; level <= std::ssize(Level_Pos); ++level) add_level_button(level);

    auto* Map_Back_Btn = add<Button>("level_button.png", back_start);
    // The button arrives 2.5 seconds in, a second after the back key starts to be heard.
    Map_Back_Btn->run(wait(2), move_to(0.5, back_spot, back_out));
    Map_Back_Btn->on_release([this] { go_back(); });

    // One burst serves all thirteen buttons: it stays parked and stopped until choose() moves it
    // to the tapped level and restarts it.
    Click_Particle = add<Particles>("LS_Click.plist", widgets::parked, {.z = 2});
    Click_Particle->stop();

    log_line("L3---");
    EnabledKeyBack();
    ads::Trovada::hideIconAd();
    widgets::viewScale(*this);
  }

 private:
  void add_level_button(int level) {
    auto* button = add<Button>(formatted("Ls_Level_%d.png", level), Level_Pos[level - 1], {.z = 1, .scale = 0});
    // The buttons pop up in turn: level 1 starts to grow at 0.3 seconds, and level 13 at 3.9,
    // reaching its full 0.7 at 4.2.
    button->run(wait(level * 0.3), scale_to(0.3, 0.7));
    button->on_release([this, level] { choose(level); });
  }

  // One tap a second counts, on whichever button.
  bool accept_tap() {
    // The background runs no other action, so it is busy just while the wait from the last
    // accepted tap lasts.
    if (Map_Bg->busy()) return false;
    Map_Bg->run(wait(1));
    return true;
  }

  void choose(int level) {
    if (!accept_tap()) return;
    // The loading screen also reads `which_level` when it opens a newborn level, so the choice
    // must be kept beyond this map.
    state.Which_Level_Select = state.which_level = level;
    play_effect("tool_particle.mp3");
    Click_Particle->set_position(Level_Pos[level - 1]);
    Click_Particle->restart();
    // The second's delay lets the burst be seen. The level is read from the state when the delay
    // ends, not captured at the tap.
    schedule_once("Change_Scene", 1, [] { open_level(newborn_game, state.which_level); });
  }

  // Shares the tap timer with the levels, so a back tap within a second of an accepted choice is
  // ignored.
  void go_back() {
    if (!accept_tap()) return;
    play_effect("tapbutton.mp3");
    replace_scene(create_Sub_Level_Screen());
  }

  void key_released(Key key) override {
    // The key goes straight back without asking accept_tap(), and keys other than back are
    // ignored.
    if (key == Key::back) replace_scene(create_Sub_Level_Screen());
  }

  Sprite* Map_Bg = nullptr;
  Particles* Click_Particle = nullptr;
};

}  // namespace

ScenePtr create_Level_Screen() { return std::make_unique<Level_Screen>(); }

}  // namespace app
