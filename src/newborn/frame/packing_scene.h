// A level in which a bag is packed: a bubble asks for the things one at a time, in an order shuffled for each visit.
#pragma once

#include "newborn/frame/tool_scene.h"

namespace newborn {

struct Packing_Plan {
  const char* picture;           // with a %d for the item's number, from 1
  std::span<const Point> homes;  // by number
  int item_z;
  int carried_z;
  Point finger_offset;
  Point bubble_tip;
  int bubble_z;
};

class Packing_Scene : public Tool_Scene {
 protected:
  Packing_Scene(std::string class_name, const Frame& frame, const Tray& tray, const Packing_Plan& plan);

  // The items are loose tools, and only the one that the bubble asks for is armed.
  void add_items_and_bubble();
  Tool& item(int number) { return tool(item_base + number); }
  static bool is_item(int tool_number) { return tool_number > item_base; }
  void tool_picked(Tool& picked) override;
  void tool_returned(Tool& returned) override;

  int request() const { return request_; }  // counts from 1
  bool all_packed() const { return request_ > std::ssize(plan_.homes); }
  int wanted() const;  // the item's number; 0 once all are packed

  static bool take_tap(Tool& tool, Point at);  // uses up an armed thing that is tapped, like the closed bag

  void Popup_Open();
  virtual void popup_opened() {}  // the bubble has grown to its full size
  void accept();                  // closes the bubble and moves on to the next request, which is not shown yet

 private:
  static constexpr int item_base = 100;

  Packing_Plan plan_;
  Sprite* Popup_Bg = nullptr;
  Sprite* Popup_Item = nullptr;
  int request_ = 1;
};

}  // namespace newborn
