// What the treatment and its two close-ups share: tools, the bar, hints and praise.
#pragma once

#include <vector>

#include "kitty/frame/kitty_scene.h"

namespace kitty::treatment {

inline constexpr double waiting_x = 1200;  // off the screen, where tools come from and go to
inline constexpr const char* tray_picture = "plucker_and_injury_part_plate.png";
inline constexpr Pace hint_pace{.out = 0.5, .stay = 0.3, .back = 0.5};

// A tool's state is its opacity; all of these look alike.
enum Tool_State { ready = 255, held = 254, in_use = 253, finished = 250 };
inline bool is(const Node* tool, int state) { return tool->opacity() == state; }
bool pick_up(Sprite* tool, Point at);  // true if it was ready and under the finger; it is then held
void put_down(Sprite* tool, Point at, Tool_State state);

Action throb(double scale, Seconds each_way, Seconds pause);
Action slow_pulse();
Action quick_pulse();

void setRandom_Sound();                          // a word of praise
void celebrate(Node& scene, Seconds delay = 0);  // a burst, and praise
void mark_done(Node& scene, Point spot);         // a small burst where one spot has come clean

// The upright bar at the right edge.
class Bar_Frame : public Sprite {
 public:
  struct Source {};
  static constexpr Point in_view{732, 445.3};
  static constexpr Point out_of_view{waiting_x, in_view.y};

  explicit Bar_Frame(Source);

  bool rubbed_enough() const { return progress->percent() > 85; }
  void fill_and_leave(Seconds delay, Seconds duration = 0.9);

  ProgressBar* progress;
};

// Grips one thorn at a time and lets go of it over the tray. A lifted finger leaves both where they are.
class Tweezers : public Sprite {
 public:
  struct Source {
    std::vector<Sprite*> thorns;
    Sprite* contact_box;  // is carried at the tip
    Sprite* drop_box;
    Point jaw_at;
    Point carried_at;  // a gripped thorn, from the finger
    Point heap;        // where the thorns come to lie
    Rect drop_zone{};  // a finger in here drops the thorn too
  };
  static constexpr Point tip{-190, 40};
  static constexpr Look look{.anchor = Point{0.7, 0.8}, .rotation = 25};

  explicit Tweezers(Source source);

  bool follow(Point finger);  // true if it carried a thorn; does nothing unless it is in the hand
  bool all_out() const { return thorns_removed == job.thorns.size(); }
  void send_thorns_off(Seconds duration, Point to);  // when the tray leaves
  void put_away();                                   // hides it and its thorns

 private:
  void grip();
  void carry();

  Source job;
  Sprite* tweezers_jaw;
  Sprite* gripped_thorn = nullptr;
  std::size_t thorns_removed = 0;
};

}  // namespace kitty::treatment
