/*
 * Slides the bar between its start at the right and the place given by its source; `in_` keeps a
 * repeated entry from restarting the slide.
 */
#include "newborn/frame/step_bar.h"

#include "newborn/frame/effects.h"

namespace newborn {

Step_Bar::Step_Bar(const Source& source)
    : Sprite("RC_Down.png"),
      bar_(add<ProgressBar>({"RC_Progressbar.png", upward}, size().middle())),
      shown_at_(source.shown_at) {}

void Step_Bar::Enter_Progress_Bar() {
  if (in_) return;
  in_ = true;
  run(slide(shown_at_, back_out, 1));
}

void Step_Bar::Exit_Progress_Bar() {
  in_ = false;
  // It leaves at the height where it was shown, so the slide is level.
  run(slide({usual_start.x, shown_at_.y}, back_out, 1), [this] { set_percent(0); });
}

}  // namespace newborn
