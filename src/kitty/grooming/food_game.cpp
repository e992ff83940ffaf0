/*
 * Runs the meal as a state machine driven by touches and by callbacks on the scene. While
 * catching, one schedule drops a random piece every half second and another tests in each frame
 * whether one meets the catcher. A catch makes a morsel hop into the bowl, and the end of the hop
 * checks the bar; once it is full, the catching stops and the bowl can be dragged to the kitten.
 * The callbacks hold this, so the game must outlive them.
 */
#include "kitty/grooming/food_game.h"

#include <algorithm>
#include <utility>

#include "kitty/frame/kitty_scene.h"

namespace kitty {
namespace {

constexpr double catcher_y = 168;
constexpr Point bowl_rest{416.71, 107.2};
constexpr Point bowl_served{424.54, 378.13};
constexpr Point kitten_mouth{424.54, 440};
constexpr Point hand_start{466.71, 157.2};
constexpr Point hand_end{466.71, 507.2};

// Where caught food lies in the catcher.
struct Morsel {
  Point at;
  double rotation = 0;
};
// Entry n places bowl_food_n.png, counted from 1, in the coordinates of bowl_back, so the order
// matters.
constexpr Morsel morsels[] = {{{137, 97}},      {{79, 115}, -50}, {{54, 135}},       {{201, 113}, -50},
                              {{166, 119}, 30}, {{221, 128}},     {{66, 104}, 50},   {{56, 116}},
                              {{126, 145}},     {{136, 132}},     {{118, 112}, 100}, {{138, 102}, 240}};

// Each kind of food goes round its own morsels, numbered like their pictures.
struct Kind {
  // Numbers from 1; shorter lists are filled up with 0, which names no morsel, so count has to end
  // the round before them.
  int morsels[5];
  int count;
  // Praise comes on each round: kind 0 earns it at morsel 11, on its 4th catch, its 9th and so on.
  int praised;
};
constexpr Kind kinds[] = {{{1, 4, 7, 11, 12}, 5, 11}, {{2, 5, 8, 10}, 4, 8}, {{3, 6, 9}, 3, 6}};

}  // namespace

Food_Game::Food_Game(Node& scene_, ProgressBar& bar, Hooks hooks_)
    : scene(scene_), progress_bar(bar), hooks(std::move(hooks_)) {
  popup_food = scene.add<Sprite>("popup_frame.png", canvas_centre, {.scale = 0});
  popup_food->add<Sprite>("revozedu_part_text.png", {301, 376});
  play_button = scene.add<Sprite>("revozedu_part_play_button.png", {369, -200});

  bowl_back = scene.add<Sprite>("bowl_back.png", {-200, catcher_y}, {.z = 10});
  int number = 0;
  for (const auto& [at, rotation] : morsels) {
    bowl_food.push_back(
        bowl_back->add<Sprite>(formatted("bowl_food_%d.png", ++number), at, {.rotation = rotation, .visible = false}));
  }
  bowl_back->add<Sprite>("bowl_front.png", {131, 90});

  bowl_1 = scene.add<Sprite>("BOWL1.png", bowl_rest, {.z = 10, .visible = false});
  bowl_2 = scene.add<Sprite>("BOWL2.png", bowl_rest, {.z = 10, .visible = false});
  bowl_3 = scene.add<Sprite>("BOWL3.png", bowl_rest, {.z = 10, .visible = false});
  pointing_hand = scene.add<Sprite>("pointing_hand.png", hand_start, {.z = 10, .rotation = 40, .visible = false});
  bowl_target = scene.add<Sprite>("BOWL2.png", kitten_mouth, {.scale = 0.4, .visible = false});
  // Stays hidden: carry_bowl moves it with the finger and tests it against bowl_target, both at
  // 0.4 so that the bowl has to come close to the mouth.
  bowl_drag = scene.add<Sprite>("BOWL2.png", kitten_mouth, {.scale = 0.4, .visible = false});
}

void Food_Game::open(Seconds delay) {
  popup_food->run(wait(delay), sound("popup_open.mp3"), scale_to(0.7, 1));
  play_button->run(wait(delay), together(move_to(0.5, {369, 384}), rotate_by(0.5, 360)));
}

void Food_Game::touched(Point at) {
  if (state == State::waiting && popup_food->scale() == 1 && play_button->contains(at)) play();
  if (state == State::bowl_ready && bowl_2->contains(at)) take_bowl();
}

void Food_Game::moved(Point at) {
  // Keeps the catcher within bounds: x 700 becomes 629 and x 100 becomes 140, while 137 to 631
  // pass unchanged.
  if (state == State::catching) bowl_back->set_position({at.x > 631 ? 629 : at.x < 137 ? 140 : at.x, catcher_y});
  if (state == State::bowl_held) carry_bowl(at);
}

void Food_Game::released() {
  if (state != State::bowl_held) return;
  state = State::bowl_ready;
  play_effect("tool_fly_back.mp3");
  for (Sprite* part : {bowl_1, bowl_2, bowl_3}) part->run(move_to(0.5, bowl_rest));
}

// Catching.

void Food_Game::play() {
  state = State::catching;
  play_effect("category_change3.mp3");
  popup_food->set_visible(false);
  play_button->set_position(parked);
  bowl_back->set_position({316, catcher_y});
  progress_bar.set_percent(0);
  progress_bar.parent()->run(move_to(0.5, {381, 893}));
  scene.schedule("run_time_generator", {.interval = 0.5}, [this] { run_time_generator(); });
  scene.schedule_every_frame("intersection_check", [this](Seconds) { intersection_check(); });
}

void Food_Game::run_time_generator() {
  const int x = random_int(30, 750);
  const int kind = random_int(0, 2);
  auto* piece = scene.add<Sprite>(formatted("food_piece_%d.png", kind + 1), {x, 1000});
  falling.insert(falling.begin(), {piece, kind});
  piece->run(move_by(2, {0, -1500}), [=, this] {
    // Taken off the list before the sprite is removed, so that intersection_check does not test a
    // sprite that is gone.
    std::erase_if(falling, [=](const Piece& other) { return other.sprite == piece; });
    piece->remove();
  });
}

// One catch a frame at the most.
void Food_Game::intersection_check() {
  const auto caught = std::ranges::find_if(falling, [this](const Piece& it) { return bowl_back->meets(it.sprite); });
  if (caught == falling.end()) return;
  drop_into_bowl(caught->kind);
  caught->sprite->remove();
  // Comes last, as erasing invalidates the iterator that the lines above read.
  falling.erase(caught);
}

void Food_Game::drop_into_bowl(int kind) {
  // The remainder starts the round again: the fifth catch of kind 2 finds a count of 4, 4 % 3 is
  // 1, and that is morsel 6.
  const int number = kinds[kind].morsels[catch_count[kind]++ % kinds[kind].count];
  bowl_food[number - 1]->run(show(), jump_to(0.5, morsels[number - 1].at, 50), sound("p38_jump4.mp3"),
                             [this] { progress_check(); });
  // Twenty catches fill the bar. It grows at the catch, but progress_check waits for the hop to
  // end, so the morsel that fills it lands before the game is won.
  progress_bar.add_percent(5);
  if (number == kinds[kind].praised) hooks.praise();
}

void Food_Game::progress_check() {
  if (state != State::catching || progress_bar.percent() < 100) return;  // several hops may end on a full bar
  state = State::won;
  scene.unschedule("run_time_generator");
  scene.unschedule("intersection_check");
  // Until this runs the state is won, which no touch handler answers, so the bowl cannot be taken
  // while it is still being swapped in.
  scene.run(wait(2), [this] { state = State::bowl_ready; });
  progress_bar.parent()->run(move_by(0.5, {0, 1000}));
  bowl_back->run(wait(0.5), hide(), hooks.won);
  for (Sprite* part : {bowl_1, bowl_2, bowl_3}) part->run(wait(0.5), show());
  pointing_hand->run(forever(wait(0.5), show(), move_to(1, hand_end), hide(), move_to(0.5, hand_start), show()));
}

// Feeding.

void Food_Game::take_bowl() {
  state = State::bowl_held;
  stop_hint(pointing_hand);
  play_effect("button_touch.mp3");
  for (Sprite* part : {bowl_1, bowl_2, bowl_3}) part->stop_actions();  // it may still be on its way back
}

void Food_Game::carry_bowl(Point to) {
  bowl_drag->set_position(to);
  const bool arrived = bowl_drag->meets(bowl_target);
  for (Sprite* part : {bowl_1, bowl_2, bowl_3}) part->set_position(arrived ? bowl_served : to);
  if (!arrived) return;
  // Ends the drag: moved and released no longer act, so the fade and the sounds run once and
  // letting go leaves the bowl with the kitten.
  state = State::fed;
  bowl_3->run(wait(0.5), fade_out(1));
  scene.run(wait(0.5), sound("eating.mp3"), wait(1), sound("cheer.mp3"));
}

}  // namespace kitty
