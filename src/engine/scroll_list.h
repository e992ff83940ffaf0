#pragma once

#include <optional>

#include "engine/node.h"

namespace engine {

// A window, placed by its corner, onto a row of things that the finger drags sideways. It bounces at its ends.
class ScrollList : public Node {
 public:
  struct Source {
    Size window;
    double content_width;
  };
  explicit ScrollList(const Source& source);

  Node* content() const { return content_; }   // add the items to this
  bool reaches(Point on_screen) const;         // the list is shown and its window holds the point
  bool scrolled() const { return scrolled_; }  // the latest touch has become a drag
  void scroll_to_right_end(Seconds time);      // a touch stops it where it is

  // A button in the list passes its touches on to these.
  bool touch_began(const Touch& touch) override;
  void touch_moved(const Touch& touch) override;
  void touch_ended(const Touch& touch) override;

  bool clips_children() const override { return true; }
  void advance(Seconds time) override;

 private:
  double overshoot() const;

  Node* content_;
  double leftmost_;
  std::optional<int> finger_;
  double grab_x_ = 0;
  double last_x_ = 0;
  double dragged_ = 0;  // since the last frame
  double speed_ = 0;
  bool scrolled_ = false;
};

}  // namespace engine
