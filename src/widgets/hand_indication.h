#pragma once

#include "engine/engine.h"

namespace widgets {

// The hints and rewards of a newborn scene: a pointing hand, a bouncing arrow, bursts of stars and words of praise.
// Points are the scene's. A count of -1 repeats a hint until it is hidden.
class Hand_Indication : public engine::Layer {
 public:
  explicit Hand_Indication(Source = {});

  // The hand slides, beside any hint that it is giving already.
  void OneWayMove(engine::Point from, engine::Point to, int rotation = 0, engine::Seconds delay = 0, double scale = 1,
                  int count = -1);
  // The hand blinks over a spot, in place of any other hint.
  void Blink(engine::Point position, int rotation = 0, engine::Seconds delay = 0, double scale = 1, int count = -1);
  void HideHand();

  void Arrow1Indi(engine::Point position, engine::Seconds delay = 0, double scale = 0.6, int count = -1);
  void HideArrow1();

  // A small burst with a word of praise, or a full-screen one with a fanfare. The two differ only in the fanfare.
  void Particle(engine::Point position, engine::Seconds delay = 0, bool fullScreen = false);
  void Particle1(engine::Point position, engine::Seconds delay = 0, bool fullScreen = false);

 private:
  void pose_hand(engine::Point position, int rotation, double scale);
  void small_burst(engine::Particles*& latest, engine::Point position, engine::Seconds delay);
  void full_burst(engine::Particles*& latest, engine::Point position, engine::Seconds delay, const char* fanfare);
  engine::Action add_burst(engine::Particles*& latest, const char* file, engine::Point position);
  void Appriciation();

  engine::Sprite* Praise_Guard;  // busy while a voice speaks
  engine::Sprite* Hand_Sprite;
  engine::Sprite* Arrow_Sprite;
  // The latest burst of each kind.
  engine::Particles* Tool_Burst = nullptr;
  engine::Particles* Full_Burst = nullptr;
  engine::Particles* Tool_Burst1 = nullptr;
  engine::Particles* Full_Burst1 = nullptr;
};

}  // namespace widgets
