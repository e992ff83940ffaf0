// The two toys whose pieces are dragged from a tray to their places.
#pragma once

#include <optional>

#include "newborn/frame/spots.h"
#include "newborn/play/toy_layer.h"

namespace newborn {

// Pieces and their places count from 0, their pictures from 1.
class Puzzle : public Toy_Layer {
 public:
  void drag(const Touch& touch) override;
  void let_go() override;

 protected:
  Puzzle(Play_Room play_room, Seconds cheer_delay);

  virtual void lay_out() = 0;
  virtual Point home(int piece) const = 0;
  virtual void picked(int piece) = 0;
  virtual void returned(int /*piece*/) {}
  virtual void placed(int piece) = 0;

  Spots pieces;
  Spots places;

 private:
  void start() override;
  void play(Point at) override;
  void put_in(int piece);
  void show_hand_hint();

  Sprite* panel_;
  Seconds cheer_delay_;
  std::optional<int> carried_;
  int Done_Count = 0;
};

// Five shapes go onto their shadows, in any order.
class Shape_Sorter : public Puzzle {
 public:
  explicit Shape_Sorter(const Play_Room& play_room);

 private:
  void lay_out() override;
  Point home(int piece) const override;
  void picked(int piece) override;
  void placed(int piece) override;
};

// Eight rings queue up for the stand, the largest first.
class Ring_Stand : public Puzzle {
 public:
  explicit Ring_Stand(const Play_Room& play_room);

 private:
  void lay_out() override;
  Point home(int piece) const override;
  void picked(int piece) override;
  void returned(int piece) override;
  void placed(int piece) override;
  void change_position(int front);
};

}  // namespace newborn
