// A memory game of six pairs. All input is off while cards turn.
#pragma once

#include <vector>

#include "newborn/play/toy_layer.h"

namespace newborn {

class Card_Game : public Toy_Layer {
 public:
  static constexpr int card_count = 12;

  explicit Card_Game(const Play_Room& play_room);  // lays the cards out by the shuffle in `random_no`

 private:
  struct Card {
    int object;
    Point place;
    Sprite* Back_Card;   // the face, with the object on it
    Sprite* Front_Card;  // the cover
  };

  void start() override;
  void Front_Card_Show();
  void hint_action();
  void hint_off();
  void play(Point at) override;
  void CheckBoth_Same(const Card& first, const Card& second);

  std::vector<Card> cards_;
  const Card* First_Pick = nullptr;
  int Done_Count = 0;
};

void Touch_Enable();

}  // namespace newborn
