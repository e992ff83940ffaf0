#pragma once

#include "engine/engine.h"

namespace newborn {

// The upright bar that slides in from the right and shows how far a rubbing step has come.
class Step_Bar : public engine::Sprite {
 public:
  struct Source {
    engine::Point shown_at{730, 450};
  };
  static constexpr engine::Point usual_start{1200, 393.288};

  explicit Step_Bar(const Source& source);

  void Enter_Progress_Bar();  // does nothing while the bar is in
  void Exit_Progress_Bar();   // and empties it once it is out of sight

  void add_percent(double amount) { bar_->add_percent(amount); }
  void set_percent(double percent) { bar_->set_percent(percent); }

 private:
  engine::ProgressBar* bar_;
  engine::Point shown_at_;
  bool in_ = false;
};

}  // namespace newborn
