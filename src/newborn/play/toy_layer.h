// A toy that is played on a board over the dimmed play room.
#pragma once

#include <functional>

#include "newborn/frame/newborn_scene.h"

namespace newborn {

// What the room lends its toys.
struct Play_Room {
  widgets::Hand_Indication* hand;
  Guard* Touch_Guard;
  std::function<void(Seconds delay)> celebrate;  // cheers, then puts the toy away
};

class Toy_Layer : public Layer {
 public:
  using Source = Play_Room;

  void open();
  void put_away();  // at once
  bool is_open() const { return open_; }

  // The room hands on the touches while the toy is open.
  void press(const Touch& touch);
  virtual void drag(const Touch&) {}
  virtual void let_go() {}

 protected:
  static constexpr Point board_centre{393.6, 513.8};

  explicit Toy_Layer(Play_Room play_room, Point board = board_centre);

  virtual void start() = 0;         // from the beginning, with a hint
  virtual void play(Point at) = 0;  // a touch that the guard has let through
  virtual void closed_by_hand() {}

  const Play_Room room;

 private:
  void close();
  void park();

  Sprite* Close_Btn = nullptr;
  bool open_ = false;
};

}  // namespace newborn
