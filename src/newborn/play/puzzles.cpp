/*
 * Runs a drag game in which pieces[i] belongs at places[i]. Puzzle::play picks a piece up, drag
 * moves it and hands it to put_in when it meets its place, and let_go sends it home if it did not.
 * `carried_` links these calls: it is set from pick-up until the piece is placed or dropped.
 * Shape_Sorter and Ring_Stand fill the two lists, which must be equally long, and supply the
 * layout and the hooks for each stage.
 */
#include "newborn/play/puzzles.h"

#include <utility>

namespace newborn {
namespace {

constexpr Point panel_spot{384, 125.3};
constexpr Point above_finger{0, 100};
constexpr double catch_size = 30;
constexpr int faint = 150;

constexpr Point Shape_Home[] = {{526.8, 134.31}, {123.6, 134.31}, {640.8, 136.11}, {248.4, 134.31}, {402, 135.21}};
constexpr Point Shadow_Pos[] = {{162, 745.46}, {177.6, 372.28}, {577.2, 365.97}, {378, 544.45}, {568.8, 722.03}};

constexpr Point Ring_Queue_Pos[] = {{229.2, 137.92}, {528, 137.92}};
constexpr Point Stand_Pos[] = {{366, 347.04},   {370.8, 418.25}, {372, 486.76}, {369.6, 548.06},
                               {367.2, 599.44}, {368.4, 646.31}, {372, 687.77}, {375.6, 777.01}};

}  // namespace

Puzzle::Puzzle(Play_Room play_room, Seconds cheer_delay)
    : Toy_Layer(std::move(play_room)),
      panel_(add<Sprite>("PV_Thumb_Panal.png", panel_spot)),
      cheer_delay_(cheer_delay) {}

// Undoes a finished game, which left the pieces hidden and the panel 400 lower. The pieces must be
// visible before the hint looks for one.
void Puzzle::start() {
  Done_Count = 0;
  panel_->set_position(panel_spot);
  for (Sprite* piece : pieces) piece->set_visible(true);
  lay_out();
  show_hand_hint();
}

void Puzzle::show_hand_hint() {
  for (int i = 0; i < std::ssize(pieces); ++i) {
    if (pieces[i]->visible()) return room.hand->OneWayMove(home(i), places[i]->position(), 0, 1);
  }
}

void Puzzle::play(Point at) {
  // Testing carried_ in the loop ends it after a pick-up and also keeps a second finger from
  // taking another piece.
  for (int i = 0; i < std::ssize(pieces) && !carried_; ++i) {
    const bool waits_its_turn = pieces[i]->opacity() < 255;
    if (waits_its_turn || !pieces[i]->contains(at)) continue;
    carried_ = i;
    play_effect("tapbutton.mp3");
    room.Touch_Guard->hold(1);
    pieces[i]->set_z(99);
    room.hand->HideHand();
    picked(i);
  }
}

void Puzzle::drag(const Touch& touch) {
  if (!carried_) return;
  Sprite* piece = pieces[*carried_];
  // The piece rides 100 above the touch: a finger at {500, 200} holds it at {500, 300}.
  piece->set_position(from_screen(touch.on_screen) + above_finger);
  const Point goal = places[*carried_]->position();
  // play does not ask whether a piece is visible, so this test keeps one that is already placed
  // from being counted twice.
  if (piece->visible() && piece->meets(Rect{goal.x, goal.y, catch_size, catch_size})) put_in(*carried_);
}

void Puzzle::let_go() {
  // Often there is nothing to drop: put_in has cleared carried_ before the finger lifts, and
  // closing the toy calls this too.
  if (!carried_) return;
  const int piece = *std::exchange(carried_, std::nullopt);
  pieces[piece]->set_z(0);
  pieces[piece]->set_position(home(piece));
  room.hand->HideArrow1();
  returned(piece);
}

void Puzzle::put_in(int piece) {
  carried_.reset();
  pieces[piece]->set_visible(false);
  room.hand->HideArrow1();
  play_effect("HS_Put_Sound.mp3");
  room.hand->Particle(places[piece]->position(), 0.3);
  placed(piece);
  show_hand_hint();
  // With five shapes, the fifth makes the count 5 and the game is won. No piece is visible by
  // then, so the hint above finds none.
  if (++Done_Count < std::ssize(pieces)) return;
  room.celebrate(cheer_delay_);
  panel_->run(move_by(0.5, {0, -400}));
}

Shape_Sorter::Shape_Sorter(const Play_Room& play_room) : Puzzle(play_room, 0.5) {
  pieces = add_spots(*this, "PV_Thumb_Shape_%d.png", Shape_Home);
  places = add_spots(*this, "PV_Shape_Shadow_%d.png", Shadow_Pos);
}

void Shape_Sorter::lay_out() {
  for (int i = 0; i < std::ssize(pieces); ++i) {
    pieces[i]->set_position(Shape_Home[i]);
    pieces[i]->set_scale(0);
    pieces[i]->run(bounce());
    // placed() swaps this picture, so a new game needs the shadow back.
    places[i]->set_picture(formatted("PV_Shape_Shadow_%d.png", i + 1));
  }
}

Point Shape_Sorter::home(int piece) const { return Shape_Home[piece]; }

void Shape_Sorter::picked(int piece) { room.hand->Arrow1Indi(Shadow_Pos[piece]); }

void Shape_Sorter::placed(int piece) {
  places[piece]->set_picture(formatted("PV_Shape_Use_%d.png", piece + 1));
  places[piece]->run(pulse());
}

Ring_Stand::Ring_Stand(const Play_Room& play_room) : Puzzle(play_room, 1) {
  add<Sprite>("PV_Ring_Stand.png", {379.2, 536.34});
  pieces = add_spots(*this, "PV_Toy_Thumb_4_%d.png", Stand_Pos);  // queued up when the toy opens
  places = add_spots(*this, "PV_Toy_Use_4_%d.png", Stand_Pos);
}

void Ring_Stand::lay_out() {
  for (Sprite* place : places) place->set_opacity(0);
  change_position(0);
  for (int i = 0; i < std::ssize(Ring_Queue_Pos); ++i) {
    pieces[i]->set_scale(0);
    pieces[i]->run(wait(0.5), together(scale_to(0.3 * (i + 1), 1, back_out), sound("EntrySFX.mp3")));
  }
}

// Only the ring at the front is ever carried or pointed at.
Point Ring_Stand::home(int) const { return Ring_Queue_Pos[0]; }

// A ring's place has three looks: 0 while it is empty, 150 while its ring is carried, 255 once it
// is filled.
void Ring_Stand::picked(int piece) { places[piece]->set_opacity(faint); }

void Ring_Stand::returned(int piece) { places[piece]->set_opacity(0); }

void Ring_Stand::placed(int piece) {
  places[piece]->set_opacity(255);
  pieces[piece]->set_opacity(0);
  change_position(piece + 1);
}

// Lines up the rings from `front` on: the first is opaque, the second faint beside it, the rest
// parked. Since play refuses anything below 255, this alone enforces the order. After ring 0 is
// placed, ring 1 takes the front spot and ring 2 the second; after ring 7 the loop has nothing to
// do.
void Ring_Stand::change_position(int front) {
  for (int i = front; i < std::ssize(pieces); ++i) {
    const int turn = i - front;
    pieces[i]->set_position(turn < std::ssize(Ring_Queue_Pos) ? Ring_Queue_Pos[turn] : parked);
    pieces[i]->set_opacity(turn == 0 ? 255 : faint);
  }
}

}  // namespace newborn
