// A newborn scene whose steps are done with tools. A tool slides into the tray, is picked up and carried, and glides
// home when it is let go; when its step is done it makes way for the next.
#pragma once

#include <map>

#include "newborn/frame/newborn_scene.h"
#include "newborn/frame/spots.h"
#include "newborn/frame/step_bar.h"
#include "newborn/frame/tool_sound.h"

namespace newborn {

// A tool can be picked up only while its thumbnail's tag is `armed`. Scenes may give it further tags of their own.
enum Tool_Tag { armed = -1, used = 10, waiting = 20 };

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

  void jump_home() const { in_hand->set_position(home); }  // of a loose thing: in `tool_released`, it spares the glide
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
  void add_loose_tools(int first_number, const Spots& things, Point finger_offset);
  void install(int index);  // a fixture: in its place from the start, and waiting for its turn
  void add_step_bar(int z);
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
  bool try_pick(Tool& tool, Point at, Seconds guard_time = 0.5);
  bool pick_up_at(Point at);  // tries them all, by number
  void pick_up(Tool& tool, Point at, Seconds guard_time = 0.5);
  Tool* carried() const { return carried_; }

  // Things that may be done in any order, numbered from `first` to `last`.
  Tool* first_armed(int first, int last);  // null when all are done
  void hint_first_armed(int first, int last, Point target);

  // Working.
  Sprite* spot_under_dot(const Spots& spots, const Spot_Test& test) const;  // the first that passes, or null
  void point_arrow_at(const Sprite* spot);                                  // does nothing for null
  // A hint shows the way of a tool's tip, but a child follows it with the finger. Drops that would then miss ask this.
  bool finger_reached(Point hint_end) const;
  void make_progress(double percent);  // a move did some good: the arrow goes and the bar rises
  void count_stroke(double percent);   // the same, logged with the scene's count of strokes
  // Like `rub_off`. A spot that is gone gets a burst, and the arrow moves on.
  bool wear_away(Sprite* spot, int step, int gone_below, Seconds burst_delay);

  // Ending a step. From `complete` on the tool is out of the hand and cannot be picked until it is armed again.
  void complete(Tool& tool, int tag = used);
  void put_down(Tool& tool, int tag = used);  // completes it with the sound of being set down
  void put_down(Tool& tool, Point at, int tag = used);
  // A thing hops up at the mouth of a bag or bin and spins down into it; `inside_z` lies behind the front.
  void drop_in(Tool& thing, Point mouth, int inside_z, Action then);
  static Action glide_home(Tool& tool);    // for its carried picture; shows the thumbnail again
  void put_away(Tool& tool, Action then);  // completes it; it goes home, and the bar leaves
  // The usual end of a rubbing step: the bar fills, the tool is put away, and after `pause` comes `next`, which is
  // otherwise the hand-over to the next tool.
  void complete_rubbing(Tool& tool, Seconds pause);
  void complete_rubbing(Tool& tool, Seconds pause, Action next);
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
  int temp_cnt = 0;  // strokes; only logged
};

}  // namespace newborn
