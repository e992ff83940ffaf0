// What the birth and the care of the baby share: a tray that slides in from the left with each tool, something that is
// dipped in a bowl, the heart monitor and the injection.
#pragma once

#include "newborn/frame/tool_scene.h"

namespace newborn {

struct Dipping {
  int tool;
  const char* dry_thumb;
  const char* wet;
  Rect liquid;
  Point hint_end;
  Point above;   // where the tool starts from, and then waits to be picked up again
  Point bottom;  // how deep it goes
};

// Which of a scene's tools are the shared ones, and where they are used.
struct Ward {
  double tray_x;
  Dipping dipping;
  int probe;
  Point ring;
  int injection;
  Point injection_home;  // beside its thumbnail
};

constexpr Tool_Plan probe_plan(int number, Point slot) {
  return {number, "BB_Thumb_Tool_1.png", "BB_Use_Tool_1.png", slot, {0, -30}, {-40, 244}};
}
constexpr Tool_Plan injection_plan(int number, Point slot) {
  return {number, "BB_Thumb_Tool_3.png", "BB_Use_Tool_3.png", slot, {0, 50}, {-120, -70}};
}

class Ward_Scene : public Tool_Scene {
 protected:
  Ward_Scene(std::string class_name, const Frame& frame, const Tray& tray, const Ward& ward);

  // Setting up. `add_tray` brings the tools, the ring and the step bar too.
  void add_tray(std::span<const Tool_Plan> plans);
  void add_monitor(Point at, const Look& look, Point screen);
  void add_bowl(const char* back, const char* front, Point at, const Look& front_look);

  // A scene that overrides one of these calls it as well.
  void Enter_Tool(int index, Seconds delay) override;
  void Exit_Tool(int index, Seconds delay) override;
  void tool_picked(Tool& picked) override;
  void tool_released(Tool& released) override;
  void tool_returned(Tool& returned) override;
  virtual void tool_arrived(int /*index*/) {}

  // Steps, for each move of their tool.
  void lay_probe(Point at, Seconds listening);
  void dip();
  void inject(Sprite* spot, Point from);

  virtual void tool_dipped() {}  // it rests above the bowl, wet
  void dry_off();
  void hide_ring();
  void end_rubbing(Tool& rubbed);  // here the bar stays until the tool leaves

  Sprite* Red_Ring = nullptr;
  Sprite* Monitor = nullptr;
  Sprite* Bowl_Back = nullptr;
  Sprite* Bowl_Front = nullptr;
  bool Is_Dipped = false;

 private:
  Ward ward_;
  double exit_x_;
  Sprite* tray_picture_ = nullptr;
  Sprite* Monitor_Anim = nullptr;
};

}  // namespace newborn
