// The close-up of the kitten's head: six germs jump out of the fur, and each that is tapped fills the bar a little.
#pragma once

#include <functional>
#include <vector>

#include "kitty/treatment/kit.h"

namespace kitty::treatment {

class Head_Popup : public Layer {
 public:
  explicit Head_Popup(Source);

  void open(Bar_Frame* bar, std::function<void()> when_clean);
  void touched(Point at);

 private:
  void start_jumping(int germ, Seconds period);
  void setRandomJums(int germ);
  void squash(int germ);
  void respawn(int germ);
  void close();

  std::vector<Skeleton*> germs;
  Bar_Frame* bar_frame = nullptr;
  std::function<void()> on_clean;
};

}  // namespace kitty::treatment
