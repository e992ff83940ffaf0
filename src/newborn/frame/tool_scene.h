// A newborn scene whose steps are done with tools. A tool slides into the tray, is picked up and carried, and glides
// home when it is let go; when its step is done it makes way for the next.
#pragma once

#include <functional>
#include <map>

#include "newborn/frame/newborn_scene.h"
#include "newborn/frame/spots.h"
#include "newborn/frame/step_bar.h"
#include "newborn/frame/tool_sound.h"

namespace newborn {

// A tool can be picked up only while its thumbnail's tag is `armed`. Scenes may give it further tags of their own.
enum Tool_Tag { armed = -1, used = 10 };

struct Tray {
  double exit_x;  // where tools wait and where they leave to
  int thumb_z = 2;
  int in_hand_z = 10;
};

// A row of a scene's table of tools.
struct Tool_Plan {
  int number;
  const char* thumb;
  const char* in_hand;  // null when the thumbnail itself is carried
  Point slot;
  Point finger_offset{};  // of the carried picture, from the finger
  Point dot_offset{};     // of the contact dot, from the carried picture
};

struct Tool {
  int number;
  Sprite* thumb;
  Sprite* in_hand;  // may be the thumbnail
  Point slot;
  Point home;  // where it glides when let go: its slot, unless the scene moves it
  Point finger_offset;
  Point dot_offset;
  Guard gliding;
};

class Tool_Scene : public Newborn_Scene {
 public:
  // A scene with things to tap overrides `touch_began` and calls `pick_up_at` at its place in the order.
  bool touch_began(const Touch& touch) override;
  void touch_moved(const Touch& touch) override;
  void touch_ended(const Touch& touch) override;
  void scene_left() override;

 protected:
  Tool_Scene(std::string class_name, const Frame& frame, const Tray& tray);

  // Setting up.
  void add_tools(std::span<const Tool_Plan> plans);
  // A loose thing that is carried like a tool, with the place where it stands now as its home.
  Tool& add_loose_tool(int number, Sprite* thing, Point finger_offset = {}, Point dot_offset = {});
  Tool& tool(int number) { return tools_.at(number); }

  // The tray. A scene whose tools come and go otherwise overrides these, and ends an entry with `arrival`.
  virtual void Enter_Tool(int index, Seconds delay);
  virtual void Exit_Tool(int index, Seconds delay);
  Action arrival(int index);  // gives the hand hint, unless the child has been quicker

  // What a scene says of its tools.
  virtual void show_hand_hint(int /*index*/) {}
  virtual void show_arrow_hint() {}   // at the next target of `Current_Tool`
  virtual void tool_picked(Tool&) {}  // it is in the hand now
  virtual void tool_moved(Tool&) = 0;
  virtual void tool_released(Tool&) {}  // let go with its step undone; it is about to glide home
  virtual void tool_returned(Tool&) {}  // and now it is there

  // Picking up.
  bool can_pick(const Tool& tool, Point at) const;
  Tool* pick_up_at(Point at);  // the first by number that can be picked, if any
  void pick_up(Tool& tool, Point at, Seconds guard_time = 0.5);
  Tool* carried() const { return carried_; }

  // Working.
  Sprite* spot_under_dot(const Spots& spots, const Spot_Test& test) const;  // the first that passes, or null
  void point_arrow_at(const Sprite* spot);                                  // does nothing for null
  // A hint shows the way of a tool's tip, but a child follows it with the finger. A drop that would then miss asks this
  // too.
  bool finger_reached(Point hint_end) const;

  // Ending a step. From `complete` on the tool is out of the hand and cannot be picked until it is armed again.
  void complete(Tool& tool, int tag = used);
  Action glide_home(Tool& tool);  // for its carried picture; shows the thumbnail again
  // The usual end of a rubbing step: the bar fills, the tool goes home, the bar leaves, and after `pause` comes `next`.
  void complete_rubbing(Tool& tool, Seconds pause, std::function<void()> next);
  void hand_over(int index, Seconds exit_delay, Seconds entry_delay);  // from that tool to the one after it

  Sprite* const Contact_Dot;  // the tool's working tip; never seen
  Tool_Sound tool_sound{*this};
  Step_Bar* step_bar = nullptr;  // added by the scenes that have one
  int Current_Tool = 0;          // the last one picked
  Point Touch_Pos;               // the last touch

 private:
  void release();
  void empty_hand();

  Tray tray_;
  std::map<int, Tool> tools_;
  Tool* carried_ = nullptr;
};

}  // namespace newborn
