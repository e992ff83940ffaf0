/*
 * Deals twelve cards as six pairs, lets the player peek at them, then turns up the cards that are
 * tapped. The first card of a try is kept in First_Pick; the second clears it and has both
 * compared in CheckBoth_Same, which parks a pair or covers the two again. Each path that switches
 * input off also schedules its return, and a new path must do the same or the game stays deaf.
 */
#include "newborn/play/card_game.h"

#include <algorithm>

#include "app/state.h"

namespace newborn {
namespace {

constexpr int pair_count = Card_Game::card_count / 2;
constexpr Point Card_Pos[Card_Game::card_count] = {{125, 680}, {296, 680}, {460, 680}, {620, 680},
                                                   {125, 495}, {296, 495}, {460, 495}, {620, 495},
                                                   {125, 310}, {296, 310}, {460, 310}, {620, 310}};
constexpr Scale edge_on{0, 1};
constexpr Seconds turn_up = 0.1;  // for each half of the turn
constexpr Seconds turn_down = 0.2;

// `from` narrows to its edge while `to` waits, then `to` widens. `to` must already be edge on, or
// both would show at once. The full turn takes twice `half`: 0.2 s up, 0.4 s down.
void turn(Sprite* from, Sprite* to, Seconds half) {
  from->run(scale_to(half, edge_on));
  to->run(wait(half), scale_to(half, 1));
}

// The extra 0.01 lets the turn finish first: input returns after 0.21 s for turn_up and 0.41 s for
// turn_down.
Action input_back_after(Seconds half_turn) { return sequence(wait(2 * half_turn + 0.01), Touch_Enable); }

}  // namespace

void Touch_Enable() { set_input_enabled(true); }

Card_Game::Card_Game(const Play_Room& play_room) : Toy_Layer(play_room, {board_centre.x, 450}) {
  for (int i = 0; i < card_count; ++i) {
    // Cards 0 and 6 both get object 1, cards 5 and 11 both get 6.
    const int object = i % pair_count + 1;
    // Slots 1 to 12 of the shuffle are read and must hold 1 to 12, each once, or two cards would
    // share a place. A 5 gives Card_Pos[4], the start of the second row.
    const Point place = Card_Pos[app::state.random_no.at(i + 1) - 1];
    auto* face = add<Sprite>("PV_back_card.png", place);
    face->add<Sprite>(formatted("PV_Card_Object_%d.png", object), face->size().middle());
    face->run(forever(rotate_to(0.1, 2), rotate_to(0.1, 0), rotate_to(0.1, -2), rotate_to(0.1, 0)));
    cards_.push_back({object, place, face, add<Sprite>("PV_front_card.png", place)});
  }
}

void Card_Game::start() {
  Done_Count = 0;
  First_Pick = nullptr;
  room.hand->Blink(Card_Pos[0], 0, 3.3);
  Front_Card_Show();
}

// Also brings back pairs that an earlier game parked. The faces turn up after 1 s and down again
// at 3 s, and input returns at 5 s.
void Card_Game::Front_Card_Show() {
  for (const Card& card : cards_) {
    card.Front_Card->set_scale(1);
    card.Front_Card->set_position(card.place);
    card.Back_Card->set_scale(edge_on);
    card.Back_Card->set_position(card.place);
  }
  set_input_enabled(false);
  run(
      wait(1), [this] { hint_action(); }, wait(2), [this] { hint_off(); }, wait(2), Touch_Enable);
}

void Card_Game::hint_action() {
  for (const Card& card : cards_) turn(card.Front_Card, card.Back_Card, turn_up);
}

void Card_Game::hint_off() {
  for (const Card& card : cards_) turn(card.Back_Card, card.Front_Card, turn_down);
}

void Card_Game::play(Point at) {
  const auto card = std::ranges::find_if(cards_, [=](const Card& each) { return each.Front_Card->contains(at); });
  if (card == cards_.end()) return;
  play_effect("tapbutton.mp3");
  room.Touch_Guard->hold(0.3);
  room.hand->HideHand();
  set_input_enabled(false);
  turn(card->Front_Card, card->Back_Card, turn_up);
  if (First_Pick) {
    // The 0.3 s outlast the 0.2 s turn, so the second face is seen before the verdict. `first` is
    // a copy because First_Pick is cleared right away.
    run(wait(0.3), [this, first = First_Pick, card] { CheckBoth_Same(*first, *card); });
    First_Pick = nullptr;
  } else {
    // This pointer stays valid because cards_ is filled in the constructor and does not grow
    // afterwards.
    First_Pick = &*card;
    run(input_back_after(turn_up));
  }
}

void Card_Game::CheckBoth_Same(const Card& first, const Card& second) {
  if (first.object != second.object) {
    play_effect("wrong_put_sfx.mp3");
    for (const Card& card : {first, second}) turn(card.Back_Card, card.Front_Card, turn_down);
    return run(input_back_after(turn_down));
  }
  room.hand->Particle(first.place);
  room.hand->Particle1(second.place);
  play_effect("Correct Put.mp3");
  for (const Card& card : {first, second}) {
    // The cover goes at once, since play looks for covers under the touch; the face stays to be
    // turned away.
    card.Front_Card->set_position(parked);
    card.Back_Card->run(wait(turn_up), scale_to(turn_up, edge_on), place(parked));
  }
  run(input_back_after(turn_up));
  if (++Done_Count == pair_count) room.celebrate(1);
}

}  // namespace newborn
