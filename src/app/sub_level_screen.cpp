// The choice between the two games: a hopping board for each.
#include <array>

#include "app/screen.h"
#include "app/screens.h"
#include "app/state.h"
#include "engine/engine.h"
#include "widgets/banner.h"
#include "widgets/icon_advert.h"
#include "widgets/parking.h"

using namespace engine;

namespace app {
namespace {

struct Board {
  Game game;
  Point start;
  Point target;
  Seconds delay;
  ScenePtr (*create_map)();
};
constexpr std::array<Board, 2> boards{{
    {newborn_game, {-316, 739}, {384, 739}, 0.2, create_Level_Screen},
    {kitty_game, {1084, 241}, {384, 241}, 0.4, create_Kitty_Level_Screen},
}};
constexpr Point back_start{-300, 950};
constexpr Point back_spot{60, 950};
constexpr Point icon_spot{95, 107};

class Sub_Level_Screen : public Screen {
 public:
  Sub_Level_Screen() : Screen("Sub_Level_Screen") {
    log_line("L1---");
    Choice_Bg = add<Sprite>("SL_level_screen_bg.png", canvas_centre);
    for (std::size_t i = 0; i < boards.size(); ++i) Game_Board[i] = add_board(boards[i]);
    log_line("L2---");

    Choice_Back_Btn = add<Sprite>("kitty_next.png", back_start, {.flipped = true});
    // back_out runs about a tenth past the goal: on the 360 units from x -300 to 60 the button
    // swings out to roughly 96 before it settles.
    Choice_Back_Btn->run(wait(1), move_to(0.5, back_spot, back_out));
    Choice_Sparkle = add<Particles>("toolComplete.plist", widgets::parked, {.z = 40});
    // Nothing should sparkle until choose has put the effect on a board and restarted it.
    Choice_Sparkle->stop();

    widgets::viewScale(*this);
    widgets::add_icon_advert(*this, icon_spot);
    log_line("L3---");
    EnabledKeyBack();
  }

 private:
  Sprite* add_board(const Board& board) {
    auto* sprite = add<Sprite>(formatted("SL_Ls_Level_%d.png", board.game), board.start);
    // The two jumps leave the sprite 10 units higher, so the closing move_to brings it back to the
    // target. Without it every round of the loop would start higher than the last.
    const Action hop = sequence(jump_by(0.5, {0, 5}, 5), jump_by(0.5, {0, 5}, -5), move_to(0.5, board.target));
    // random_int is called once, while the actions are built, so a board keeps the same pause of
    // its own through all its hops.
    sprite->run(wait(board.delay), sound("Entry_SFX.mp3"), move_to(0.5, board.target),
                forever(wait(random_int(2, 3)), hop));
    return sprite;
  }

  bool touch_began(const Touch& touch) override {
    if (Choice_Back_Btn->contains(touch.at) && !Choice_Back_Btn->busy()) {
      play_effect("tapbutton.mp3");
      // Replace_Screen is handed over as the last step, not called, so the scene changes only
      // after the 0.4 s of scaling.
      Choice_Back_Btn->run(scale_to(0.2, 0.9), scale_to(0.2, 1), Replace_Screen);
    }
    for (std::size_t i = 0; i < boards.size(); ++i) {
      // The boards hop for ever, so the background stands in as the lock for both. Once choose has
      // set it, a later board in this same loop is refused too.
      if (Game_Board[i]->contains(touch.at) && !Choice_Bg->busy()) choose(boards[i], Game_Board[i]);
    }
    return true;
  }

  void choose(const Board& board, Sprite* sprite) {
    // The lock of 1 s must outlast the 0.4 s of scaling below, or a second tap could start another
    // choice before the scene is replaced.
    Choice_Bg->run(wait(1));
    play_effect("tool_particle.mp3");
    // Set before create_map runs at the end of the scaling, so the new scene can already read the
    // choice.
    state.sublevel_screen_no = board.game;
    Choice_Sparkle->set_position(sprite->position());
    Choice_Sparkle->restart();
    sprite->run(scale_to(0.2, 1.1, back_out), scale_to(0.2, 1, back_out),
                [board] { replace_scene(board.create_map()); });
  }

  void key_released(Key key) override {
    if (key == Key::back) Replace_Screen();
  }

  static void Replace_Screen() { replace_scene(create_Main_Screen()); }

  Sprite* Choice_Bg = nullptr;  // busy while the boards take no taps
  std::array<Sprite*, boards.size()> Game_Board{};
  Sprite* Choice_Back_Btn = nullptr;
  Particles* Choice_Sparkle = nullptr;
};

}  // namespace

ScenePtr create_Sub_Level_Screen() { return std::make_unique<Sub_Level_Screen>(); }

}  // namespace app
